#include "screen/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

#include "screen/backend.h"
#include "screen/cp437.h"
#include "screen/screen.h"

namespace {

bool terminal_open = false;
bool use_unicode = false;
bool has_colour = false;
int pending_scan = -1;         // second half of an extended key
std::map<int, int> extra_keys; // curses codes of Ctrl-arrows and the like

constexpr short PAIR_NORMAL = 1;     // 0x17: light grey on blue
constexpr short PAIR_HIGHLIGHT = 2;  // 0x71: blue on light grey

// Scan codes of ALT-letter, a..z.
constexpr int ALT_SCAN[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

void restore_on_signal(int sig) {
    if (terminal_open) endwin();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

bool terminal_size_ok() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "gradebook: must be started on a terminal of at least 80 columns by 25 rows\n");
        return false;
    }
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && (size.ws_col < SCREEN_COLS || size.ws_row < SCREEN_ROWS)) {
        std::fprintf(stderr, "gradebook: needs a terminal of at least 80 columns by 25 rows (this one is %dx%d)\n",
                     size.ws_col, size.ws_row);
        return false;
    }
    return true;
}

void bind_extended_key(const char* capability, int scan) {
    char* sequence = tigetstr(capability);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return;
    int code = key_defined(sequence);
    if (code > 0) extra_keys[code] = scan;
}

attr_t curses_attribute(int attr, short& pair) {
    bool bright = (attr & 0x70) == 0x70;  // 0x70 or its colour form 0x71
    if (has_colour) {
        pair = bright ? PAIR_HIGHLIGHT : PAIR_NORMAL;
        return A_NORMAL;
    }
    pair = 0;
    return bright ? A_REVERSE : A_NORMAL;
}

// Copies the whole in-memory grid to the terminal.
void draw_grid_to_terminal() {
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        for (int c = 0; c < SCREEN_COLS; ++c) {
            const ScreenCell& cell = screen_cell(r, c);
            short pair = 0;
            attr_t attr = curses_attribute(cell.attr, pair);
            cchar_t glyph{};
            wchar_t text[2] = {0, 0};
            text[0] = use_unicode ? static_cast<wchar_t>(cp437_to_unicode(cell.ch))
                                  : static_cast<wchar_t>(cp437_to_ascii(cell.ch));
            setcchar(&glyph, text, attr, pair, nullptr);
            mvadd_wch(r, c, &glyph);
        }
    }
    int row = cursor_row(), col = cursor_col();
    if (row >= 0 && row < SCREEN_ROWS && col >= 0 && col < SCREEN_COLS) move(row, col);
    refresh();
}

int alt_scan(int ch) {
    if (ch >= 'A' && ch <= 'Z') ch = ch - 'A' + 'a';
    if (ch >= 'a' && ch <= 'z') return ALT_SCAN[ch - 'a'];
    return -1;
}

// An Esc followed at once by a letter is ALT-letter; otherwise it is Esc.
int after_escape() {
    timeout(0);
    int next = getch();
    timeout(-1);
    if (next == ERR) return CODE_ESC;
    int scan = alt_scan(next);
    if (scan >= 0) {
        pending_scan = scan;
        return 0;
    }
    ungetch(next);
    return CODE_ESC;
}

int extended(int scan) {
    pending_scan = scan;
    return 0;
}

// Maps one curses key to a PC code; -1 drops it.
int translate(int ch) {
    switch (ch) {
        case '\n': case '\r': case KEY_ENTER: return CODE_ENTER;
        case KEY_BACKSPACE: case 127: case 8: return CODE_BACKSPACE;
        case 27: return after_escape();
        case KEY_F(1): return extended(SCAN_F1);
        case KEY_UP: return extended(SCAN_UP);
        case KEY_DOWN: return extended(SCAN_DOWN);
        case KEY_LEFT: return extended(SCAN_LEFT);
        case KEY_RIGHT: return extended(SCAN_RIGHT);
        case KEY_HOME: case KEY_A1: return extended(SCAN_HOME);
        case KEY_END: case KEY_C1: return extended(SCAN_END);
        case KEY_PPAGE: case KEY_A3: return extended(SCAN_PGUP);
        case KEY_NPAGE: case KEY_C3: return extended(SCAN_PGDN);
        case KEY_IC: return extended(SCAN_INS);
        case KEY_DC: return extended(SCAN_DEL);
        default: break;
    }
    auto found = extra_keys.find(ch);
    if (found != extra_keys.end()) return extended(found->second);
    if (ch >= 32 && ch <= 126) return ch;
    // A meta byte is ALT-letter; under UTF-8 such bytes belong to characters
    // the program cannot take as text, and they are dropped.
    if (!use_unicode && ch >= 128 + 32 && ch < 256) {
        int scan = alt_scan(ch - 128);
        if (scan >= 0) return extended(scan);
    }
    return -1;
}

}  // namespace

bool open_terminal_screen() {
    if (!terminal_size_ok()) return false;
    std::setlocale(LC_ALL, "");
    use_unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    set_escdelay(25);
    initscr();
    terminal_open = true;
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    has_colour = has_colors();
    if (has_colour) {
        start_color();
        init_pair(PAIR_NORMAL, COLOR_WHITE, COLOR_BLUE);
        init_pair(PAIR_HIGHLIGHT, COLOR_BLUE, COLOR_WHITE);
    }
    screen_type = has_colour ? SCREEN_COLOUR : SCREEN_MONOCHROME;
    bind_extended_key("kLFT5", SCAN_CTRL_LEFT);
    bind_extended_key("kRIT5", SCAN_CTRL_RIGHT);
    bind_extended_key("kHOM5", SCAN_CTRL_HOME);
    bind_extended_key("kEND5", SCAN_CTRL_END);
    std::signal(SIGINT, restore_on_signal);
    std::signal(SIGTERM, restore_on_signal);
    std::signal(SIGHUP, restore_on_signal);
    active_backend = Backend::TERMINAL;
    clear_screen();
    return true;
}

void close_terminal_screen() {
    if (!terminal_open) return;
    draw_grid_to_terminal();  // the last screen, cleared on exit, is really shown
    endwin();
    terminal_open = false;
}

int terminal_read_key() {
    if (pending_scan >= 0) {
        int scan = pending_scan;
        pending_scan = -1;
        return scan;
    }
    int failed_reads = 0;
    for (;;) {
        draw_grid_to_terminal();
        int ch = getch();
        if (ch == KEY_RESIZE) continue;  // a resize redraws at the next key
        if (ch == ERR) {
            // A blocking read only fails when the terminal is gone.
            if (++failed_reads >= 100) throw std::runtime_error("the terminal can no longer be read");
            continue;
        }
        failed_reads = 0;
        int code = translate(ch);
        if (code >= 0) return code;
    }
}

void terminal_pause() {
    draw_grid_to_terminal();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
}
