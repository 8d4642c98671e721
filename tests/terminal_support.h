// Runs the terminal back end on a pipe for its keys and a file for its
// output, so tests and benchmarks see the very bytes a terminal would get.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "screen/terminal.h"

using namespace screen;

struct PipeTerminal {
    int key_fd = -1;     // write end of the key pipe
    FILE* keys = nullptr;
    FILE* out = nullptr;
};

// TERM names the terminal type; a UTF-8 locale unless ascii is set.
inline bool open_pipe_terminal(PipeTerminal& terminal, const char* term, bool ascii = false) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    setenv("LINES", "25", 1);  // a file has no size of its own
    setenv("COLUMNS", "80", 1);
    std::setlocale(LC_ALL, ascii ? "C" : "C.UTF-8");
    terminal.key_fd = fds[1];
    terminal.keys = fdopen(fds[0], "r");
    terminal.out = std::tmpfile();
    return open_terminal_on(term, terminal.out, terminal.keys);
}

inline void send_bytes(const PipeTerminal& terminal, std::string_view bytes) {
    if (write(terminal.key_fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::perror("key pipe");
}

inline long output_size(const PipeTerminal& terminal) {
    std::fflush(terminal.out);
    struct stat info {};
    return fstat(fileno(terminal.out), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// Everything the back end has sent from byte offset on.
inline std::string output_from(const PipeTerminal& terminal, long offset) {
    std::fflush(terminal.out);
    std::string text;
    char buffer[4096];
    // pread leaves the file position, where the back end goes on writing, alone.
    for (ssize_t got; (got = pread(fileno(terminal.out), buffer, sizeof buffer, offset)) > 0; offset += got)
        text.append(buffer, static_cast<size_t>(got));
    return text;
}

inline void close_pipe_terminal(PipeTerminal& terminal) {
    close_terminal_screen();
    if (terminal.key_fd >= 0) close(terminal.key_fd);
    if (terminal.keys != nullptr) std::fclose(terminal.keys);
    if (terminal.out != nullptr) std::fclose(terminal.out);
    terminal = PipeTerminal{};
    std::setlocale(LC_ALL, "C");
}
