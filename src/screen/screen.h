// The text screen and keyboard: five screen operations, read_key and
// free_memory. Every screen of the program draws and reads through these,
// so the memory back end can run the whole program in tests.
#pragma once

#include <span>
#include <string_view>

namespace screen {

enum ScreenType : int { SCREEN_MONOCHROME = 0, SCREEN_CGA = 1, SCREEN_COLOUR = 2 };
extern ScreenType screen_type;

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;
constexpr int ATTR_NORMAL = 0x07;
constexpr int ATTR_HIGHLIGHT = 0x70;

// Ordinary key codes.
constexpr int CODE_BACKSPACE = 8;
constexpr int CODE_ENTER = 13;
constexpr int CODE_ESC = 27;

// Scan codes of extended keys (read_key gives 0 first, then the scan code).
constexpr int SCAN_ALT_U = 22;
constexpr int SCAN_ALT_I = 23;
constexpr int SCAN_ALT_P = 25;
constexpr int SCAN_ALT_S = 31;
constexpr int SCAN_ALT_D = 32;
constexpr int SCAN_ALT_G = 34;
constexpr int SCAN_ALT_H = 35;
constexpr int SCAN_ALT_C = 46;
constexpr int SCAN_ALT_N = 49;
constexpr int SCAN_ALT_M = 50;
constexpr int SCAN_F1 = 59;
constexpr int SCAN_HOME = 71;
constexpr int SCAN_UP = 72;
constexpr int SCAN_PGUP = 73;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_END = 79;
constexpr int SCAN_DOWN = 80;
constexpr int SCAN_PGDN = 81;
constexpr int SCAN_INS = 82;
constexpr int SCAN_DEL = 83;
constexpr int SCAN_CTRL_LEFT = 115;
constexpr int SCAN_CTRL_RIGHT = 116;
constexpr int SCAN_CTRL_END = 117;
constexpr int SCAN_CTRL_HOME = 119;

// Fills every cell with a blank and the background attribute.
void clear_screen();
void set_cursor(int row, int col);
// Writes the characters up to the first NUL (or the end of the view).
void put_string(int row, int col, std::string_view text, int attr);
// Writes exactly count characters, NULs included.
void put_chars(int row, int col, const char* text, int attr, int count);
void put_char_at_cursor(int ch, int attr);
// Writes count blanks with the normal attribute.
void put_blanks(int row, int col, int count);
// The screen blank, the cursor at the top left, and no key waiting (the
// memory back end's queue, half an extended key).
void reset_screen();
// What was drawn reaches the terminal now: called after a text that says
// work is starting ("Printing", "Sorting"), before the work runs.
void flush_screen();
// One keystroke 0..255; an extended key gives 0, then its scan code.
int read_key();
// Without waiting: true when an Esc was typed, for work that watches for
// it (a print job while the printer stalls). Other keys typed meanwhile
// are dropped.
bool escape_typed();

// Run by the terminal back end when read_key is about to wait and no key
// is pending, so a burst of keys (typed ahead, pasted) runs it once, after
// the burst; nullptr: nothing. It must not draw or read keys.
void set_idle_hook(void (*hook)());
// Bytes that can still be allocated (feeds the ALT-M display only).
long free_memory();
// For tests: a fixed figure for free_memory from now on; a negative one
// goes back to the machine's own (as use_memory_screen does).
void fix_free_memory(long bytes);

// A fixed text of a screen drawn from a table.
struct ScreenText {
    int row;
    int col;
    const char* text;
};
// Writes every text of the table with the normal attribute.
void put_texts(std::span<const ScreenText> texts);

// The short pause between rows while the title screen builds up.
void pause_for_title_row();

// What a write with attr leaves in the cell (the colour mapping).
int mapped_attribute(int attr);

// The 25x80 grid every back end draws from.
struct ScreenCell {
    unsigned char ch;
    unsigned char attr;
};
const ScreenCell& screen_cell(int row, int col);
int cursor_row();
int cursor_col();

}  // namespace screen
