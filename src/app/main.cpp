#include <cstdio>
#include <exception>

#include "app/program.h"
#include "screen/terminal.h"

int main() {
    if (!open_terminal_screen()) return 1;
    try {
        run_program();
    } catch (const std::exception& failure) {
        // Whatever went wrong, the teacher gets the terminal back.
        close_terminal_screen();
        std::fprintf(stderr, "gradebook: %s\n", failure.what());
        return 1;
    }
    close_terminal_screen();
    return 0;
}
