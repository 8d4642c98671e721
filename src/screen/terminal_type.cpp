#include "screen/terminal_type.h"

// term.h names every terminal capability as a macro (clear_screen among
// them), so it stays in this file alone; curses calls its terminal record
// "struct screen", the name of this folder's namespace.
#define screen curses_screen
#include <curses.h>
#include <term.h>
#undef screen
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace screen {

bool terminal_type_usable() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return true;
    const char* address = tigetstr("cup");
    bool usable = address != nullptr && address != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!usable) {
        const char* type = std::getenv("TERM");
        std::fprintf(stderr, "gradebook: terminal type %s lacks cursor addressing (cup); set TERM\n",
                     type != nullptr ? type : "");
    }
    return usable;
}

}  // namespace screen
