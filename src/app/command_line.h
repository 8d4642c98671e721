// The grade book's command line: --help, --version, or the gradesheet to
// retrieve at start-up, with or without --screen-reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/result.h"

namespace app {

struct CommandLine {
    enum class Action { RUN, HELP, VERSION, WRONG };
    // What to do; WRONG (a usage mistake, no failure of the system) with
    // what was wrong in words, for standard error.
    files::FileResult<Action> action{Action::RUN, ""};
    std::string file;            // RUN: the gradesheet to retrieve, empty for none
    bool screen_reader = false;  // RUN: --screen-reader
};

// The arguments without the program name. "--" ends the options.
CommandLine parse_command_line(const std::vector<std::string_view>& args);

// The --help text, and its first lines (the usage), which follow a wrong
// command line on standard error.
extern const std::string_view GRADEBOOK_USAGE;
extern const std::string_view GRADEBOOK_SYNOPSIS;

// Exit status of a wrong command line.
constexpr int EXIT_WRONG_USAGE = 2;

}  // namespace app
