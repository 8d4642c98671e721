#include "screen/terminal.h"

#define NCURSES_WIDECHAR 1
// curses calls its opaque terminal record "struct screen", the name of this
// folder's namespace; the record is only ever handled through a pointer.
#define screen curses_screen
#include <curses.h>
#undef screen
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <thread>

#include "screen/backend.h"
#include "screen/screen.h"
#include "screen/screen_reader.h"
#include "screen/session_end.h"
#include "screen/terminal_keys.h"
#include "screen/terminal_type.h"
#include "text/code_pages.h"

namespace screen {

namespace {

SCREEN* terminal = nullptr;
bool use_unicode = false;
bool has_colour = false;
int pending_scan = -1;  // second half of an extended key
int input_descriptor = STDIN_FILENO;
int output_descriptor = STDOUT_FILENO;
unsigned seen_resizes = 0;      // resize_count() when the size was last followed
bool window_too_small = false;  // the size notice stands in for the screen

constexpr short PAIR_HIGHLIGHT = 1;  // 0x71: blue on light grey
constexpr int ESC_DELAY_MS = 25;
// Work between two keys shows on the terminal at most this often, so a
// short piece of work costs nothing extra.
constexpr std::chrono::milliseconds REFRESH_INTERVAL{50};

std::chrono::steady_clock::time_point steady_now() { return std::chrono::steady_clock::now(); }
TerminalClock clock_now = steady_now;
std::chrono::steady_clock::time_point last_shown;
void (*wait_hook)() = nullptr;
void (*idle_hook)() = nullptr;

bool on_a_terminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "gradebook: must be started on a terminal of at least 80 columns by 25 rows\n");
        return false;
    }
    return true;
}

attr_t curses_attribute(int attr, short& pair) {
    bool bright = (attr & 0x70) == 0x70;  // 0x70 or its colour form 0x71
    if (has_colour) {
        pair = bright ? PAIR_HIGHLIGHT : 0;
        return A_NORMAL;
    }
    pair = 0;
    return bright ? A_REVERSE : A_NORMAL;
}

// Copies the whole in-memory grid to the terminal.
void copy_grid() {
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        for (int c = 0; c < SCREEN_COLS; ++c) {
            const ScreenCell& cell = screen_cell(r, c);
            short pair = 0;
            attr_t attr = curses_attribute(cell.attr, pair);
            cchar_t glyph{};
            wchar_t text[2] = {0, 0};
            text[0] = use_unicode ? static_cast<wchar_t>(text::cp437_to_unicode(cell.ch))
                                  : static_cast<wchar_t>(text::cp437_to_ascii(cell.ch));
            setcchar(&glyph, text, attr, pair, nullptr);
            mvadd_wch(r, c, &glyph);
        }
    }
    int row = cursor_row(), col = cursor_col();
    if (row >= 0 && row < SCREEN_ROWS && col >= 0 && col < SCREEN_COLS) move(row, col);
}

// After a size change curses takes the new size, and the next refresh
// repaints the whole terminal: whatever sizes came between (one that ends
// at the old size too), the terminal may have lost what it showed.
void follow_resizes() {
    unsigned count = resize_count();
    if (count == seen_resizes) return;
    seen_resizes = count;
    winsize size{};
    if (ioctl(output_descriptor, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
    window_too_small = LINES < SCREEN_ROWS || COLS < SCREEN_COLS;
    clearok(curscr, TRUE);
}

void put_centred(int row, const char* text) {
    int length = static_cast<int>(std::strlen(text));
    int col = COLS > length ? (COLS - length) / 2 : 0;
    mvaddnstr(row, col, text, COLS - col);
}

bool starting_up = false;  // the notice says how to leave instead

// One centred notice in place of a screen that would not fit; on two lines
// when it is too long for one.
void draw_size_notice() {
    erase();
    char needs[64];
    char has[32];
    std::snprintf(needs, sizeof needs, "the grade book needs a window of %d x %d;", SCREEN_COLS, SCREEN_ROWS);
    std::snprintf(has, sizeof has, "this one is %d x %d", COLS, LINES);
    char whole[96];
    std::snprintf(whole, sizeof whole, "%s %s", needs, has);
    if (static_cast<int>(std::strlen(whole)) <= COLS) {
        put_centred(LINES / 2, whole);
    } else {
        put_centred(LINES / 2 > 0 ? LINES / 2 - 1 : 0, needs);
        put_centred(LINES / 2, has);
    }
    if (starting_up && LINES / 2 + 1 < LINES) put_centred(LINES / 2 + 1, "(Esc or q ends the program)");
}

// The screen as the program drew it, or the notice while the window is
// too small for it.
void show_on_terminal() {
    follow_resizes();
    if (window_too_small) draw_size_notice();
    else copy_grid();
    refresh();
    last_shown = clock_now();
}

// Ctrl-S and Ctrl-Q would stop and restart the output (a Ctrl-S meant as
// "save" freezes the screen) and Ctrl-\ would end the program without
// giving the terminal back: here they are keys like others, dropped. The
// terminal's own modes come back with endwin.
void keep_flow_and_quit_keys(FILE* in) {
    termios modes{};
    if (tcgetattr(fileno(in), &modes) != 0) return;  // no terminal: nothing to keep
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    if (tcsetattr(fileno(in), TCSANOW, &modes) == 0) def_prog_mode();
}

// A key curses holds already, else the next one once the terminal has
// input; ERR when an end signal came first or the read failed.
int next_input() {
    timeout(0);
    int ch = getch();
    timeout(-1);
    if (ch != ERR) return ch;
    if (idle_hook != nullptr) idle_hook();
    switch (wait_for_input_or_end(input_descriptor, seen_resizes)) {
        case Wake::END: return ERR;
        case Wake::RESIZE: return KEY_RESIZE;
        case Wake::INPUT: break;
    }
    return getch();
}

}  // namespace

bool open_terminal_screen() {
    if (!on_a_terminal()) return false;
    // Nothing is sent to a terminal that cannot take it.
    if (!terminal_type_usable()) return false;
    std::setlocale(LC_ALL, "");
    // The locale's characters, never its decimal comma: a figure shown, or
    // written into a cell, has a point whatever the teacher's language.
    std::setlocale(LC_NUMERIC, "C");
    if (!open_terminal_on(nullptr, stdout, stdin)) {
        std::fprintf(stderr, "gradebook: unknown terminal type; set TERM\n");
        return false;
    }
    catch_end_signals();
    catch_resize_signal();
    return true;
}

bool open_terminal_on(const char* term_name, FILE* out, FILE* in) {
    use_unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    set_escdelay(ESC_DELAY_MS);
    terminal = newterm(term_name, out, in);
    if (terminal == nullptr) return false;
    input_descriptor = fileno(in);
    output_descriptor = fileno(out);
    seen_resizes = resize_count();
    window_too_small = false;
    set_term(terminal);
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    keep_flow_and_quit_keys(in);
    has_colour = has_colors() && !no_colour();
    if (has_colour) {
        start_color();
        // Ordinary text (0x17) is colour pair 0, the pair curses returns to
        // after every update, so returning to it costs nothing.
        assume_default_colors(COLOR_WHITE, COLOR_BLUE);
        init_pair(PAIR_HIGHLIGHT, COLOR_BLUE, COLOR_WHITE);
    }
    screen_type = has_colour ? SCREEN_COLOUR : SCREEN_MONOCHROME;
    bind_terminal_keys();
    pending_scan = -1;
    active_backend = Backend::TERMINAL;
    clear_screen();
    last_shown = clock_now();
    return true;
}

// Most terminal windows open at 80 x 24: the terminal is asked to grow
// (xterm's window-size sequence, which VTE and others honour when allowed),
// and the notice waits for a resize as it does later in the session.
bool wait_for_large_window() {
    if (active_backend != Backend::TERMINAL) return true;  // the memory screen is always 80 x 25
    window_too_small = LINES < SCREEN_ROWS || COLS < SCREEN_COLS;
    if (!window_too_small) return true;
    char grow[32];
    int length = std::snprintf(grow, sizeof grow, "\033[8;%d;%dt", LINES > SCREEN_ROWS ? LINES : SCREEN_ROWS,
                               COLS > SCREEN_COLS ? COLS : SCREEN_COLS);
    [[maybe_unused]] ssize_t ignored = ::write(output_descriptor, grow, static_cast<std::size_t>(length));
    starting_up = true;
    int failed_reads = 0;
    for (;;) {
        if (int signal_number = end_signal_received()) throw SessionEnded(signal_number);
        show_on_terminal();  // follows a resize first
        if (!window_too_small) break;
        int key = next_input();
        if (key == CODE_ESC || key == 'q' || key == 'Q') break;
        if (key == ERR && ++failed_reads >= 100) throw SessionEnded(0);  // the terminal is gone
    }
    starting_up = false;
    return !window_too_small;
}

void close_terminal_screen() {
    if (terminal == nullptr) return;
    show_on_terminal();  // the last screen, cleared on exit, is really shown
    endwin();
    delscreen(terminal);
    terminal = nullptr;
    active_backend = Backend::MEMORY;
}

void set_terminal_clock(TerminalClock clock) {
    clock_now = clock != nullptr ? clock : steady_now;
    last_shown = clock_now();
}

void set_terminal_wait_hook(void (*hook)()) { wait_hook = hook; }

void set_idle_hook(void (*hook)()) { idle_hook = hook; }

int terminal_read_key() {
    if (pending_scan >= 0) {
        int scan = pending_scan;
        pending_scan = -1;
        return scan;
    }
    int failed_reads = 0;
    for (;;) {
        if (int signal_number = end_signal_received()) throw SessionEnded(signal_number);
        show_on_terminal();
        if (wait_hook != nullptr) wait_hook();
        int ch = next_input();
        last_shown = clock_now();  // the work this key starts is timed from here
        if (ch == KEY_RESIZE) continue;  // shown again at once, in full
        if (ch == ERR) {
            if (int signal_number = end_signal_received()) throw SessionEnded(signal_number);
            // Otherwise a blocking read only fails when the terminal is gone
            // (end of file, EIO).
            if (++failed_reads >= 100) throw SessionEnded(0);
            continue;
        }
        failed_reads = 0;
        int scan = -1;
        int code = terminal_key_code(ch, use_unicode, scan);
        // A key typed while the screen cannot be seen acts on nothing (its
        // whole sequence was read, so none of it comes back as keys).
        if (window_too_small) continue;
        if (code == 0) pending_scan = scan;
        if (code >= 0) return code;
    }
}

void terminal_drop_keys() { pending_scan = -1; }

bool terminal_escape_typed() {
    timeout(0);
    int ch = getch();
    timeout(-1);
    if (ch == ERR || ch == KEY_RESIZE) return false;
    int scan = -1;
    return terminal_key_code(ch, use_unicode, scan) == CODE_ESC;
}

void terminal_after_write() {
    if (clock_now() - last_shown >= REFRESH_INTERVAL) show_on_terminal();
}

void terminal_flush() { show_on_terminal(); }

// A screen reader would read every row of the picture building up again.
void terminal_pause() {
    if (screen_reader_on()) return;
    show_on_terminal();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
}

}  // namespace screen
