#include "app/program.h"
#include "screen/terminal.h"

int main() {
    if (!open_terminal_screen()) return 1;
    run_program();
    close_terminal_screen();
    return 0;
}
