#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

#include "export/history.h"

int main(int argc, char** argv) {
    // A closed pipe is a write error with status 1, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return exporter::history_command(args, stdout, stderr);
}
