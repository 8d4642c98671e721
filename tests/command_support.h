// Runs a command-line companion (gradebook-csv, -report, -history) in this
// process, its standard output and error caught.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace command_test {

struct CommandRun {
    int status;
    std::string out, err;
};

inline std::string contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int ch; (ch = std::fgetc(file)) != EOF;) text += static_cast<char>(ch);
    std::fclose(file);
    return text;
}

// command: any int(const std::vector<std::string_view>&, FILE* out, FILE* err).
template <typename Command>
CommandRun run_command(Command command, const std::vector<std::string_view>& args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int status = command(args, out, err);
    return {status, contents(out), contents(err)};
}

}  // namespace command_test
