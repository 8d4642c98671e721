#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program_end.h"
#include "screen/screen_reader.h"
#include "screen/terminal.h"

using app::CommandLine;
using app::EXIT_WRONG_USAGE;
using app::GRADEBOOK_SYNOPSIS;
using app::GRADEBOOK_USAGE;

namespace {

// --help, --version and a wrong command line answer before the terminal is
// touched, so they work on any terminal or none.
int answer_without_terminal(const CommandLine& line) {
    switch (line.action.outcome) {
        case CommandLine::Action::HELP:
            std::fwrite(GRADEBOOK_USAGE.data(), 1, GRADEBOOK_USAGE.size(), stdout);
            break;
        case CommandLine::Action::VERSION: std::printf("gradebook %s\n", GRADEBOOK_VERSION); break;
        case CommandLine::Action::WRONG:
            std::fprintf(stderr, "gradebook: %s\n", line.action.reason.c_str());
            std::fwrite(GRADEBOOK_SYNOPSIS.data(), 1, GRADEBOOK_SYNOPSIS.size(), stderr);
            return EXIT_WRONG_USAGE;
        case CommandLine::Action::RUN: break;
    }
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

// The screen-reader mode from the option or GRADEBOOK_SCREEN_READER=1; no
// colour when NO_COLOR holds any text (the common convention of terminal
// programs), or in the screen-reader mode.
void choose_screen_modes(const CommandLine& line) {
    const char* reader = std::getenv("GRADEBOOK_SCREEN_READER");
    const char* no_colour = std::getenv("NO_COLOR");
    screen::set_screen_reader(line.screen_reader || (reader != nullptr && std::strcmp(reader, "1") == 0));
    screen::set_no_colour(no_colour != nullptr && no_colour[0] != '\0');
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line = app::parse_command_line(std::vector<std::string_view>(argv + 1, argv + argc));
    if (line.action != CommandLine::Action::RUN) return answer_without_terminal(line);
    choose_screen_modes(line);
    app::prepare_for_out_of_memory();
    if (!screen::open_terminal_screen()) return 1;
    return app::run_to_the_end(line.file);
}
