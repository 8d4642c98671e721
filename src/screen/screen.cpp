/*
 * Keeps the picture in one in-memory grid, with attributes already mapped for the screen type.
 * Each drawing call ends by telling the active back end, which may then show the grid while work
 * is still running. The cursor is only a stored position, used by put_char_at_cursor and by
 * whoever displays the grid. Key reading, flushing and pausing go straight to the back end.
 */
#include "screen/screen.h"

#include <array>
#include <fstream>
#include <string>

#include "screen/backend.h"

namespace screen {

ScreenType screen_type = SCREEN_MONOCHROME;

namespace {

std::array<std::array<ScreenCell, SCREEN_COLS>, SCREEN_ROWS> grid{};
int cur_row = 0;
int cur_col = 0;

void write_cell(int index, unsigned char ch, int attr) {
    if (index < 0 || index >= SCREEN_ROWS * SCREEN_COLS) return;  // callers keep inside; never corrupt memory
    // Cells are numbered row by row, so text running past column 79 continues on the next row:
    // from row 2, column 78 (index 238), the third character has index 240, which is row 3, column
    // 0.
    grid[index / SCREEN_COLS][index % SCREEN_COLS] = {ch, static_cast<unsigned char>(attr)};
}

}  // namespace

int mapped_attribute(int attr) {
    if (screen_type == SCREEN_MONOCHROME) return attr;
    // Mapping happens at write time, so cells drawn before screen_type changes keep their old
    // attribute until they are drawn again.
    return attr == ATTR_HIGHLIGHT ? 0x71 : 0x17;
}

void clear_screen() {
    // The same values ATTR_NORMAL maps to, so cleared cells match those put_blanks writes.
    unsigned char background = screen_type == SCREEN_MONOCHROME ? 0x07 : 0x17;
    for (auto& row : grid) row.fill({' ', background});
    backend_after_write();
}

void set_cursor(int row, int col) {
    cur_row = row;
    cur_col = col;
    backend_after_write();
}

void put_string(int row, int col, std::string_view text, int attr) {
    int index = row * SCREEN_COLS + col;
    int mapped = mapped_attribute(attr);
    for (char ch : text) {
        if (ch == '\0') break;
        write_cell(index++, static_cast<unsigned char>(ch), mapped);
    }
    backend_after_write();
}

void put_chars(int row, int col, const char* text, int attr, int count) {
    int index = row * SCREEN_COLS + col;
    int mapped = mapped_attribute(attr);
    for (int i = 0; i < count; ++i) write_cell(index++, static_cast<unsigned char>(text[i]), mapped);
    backend_after_write();
}

void put_blanks(int row, int col, int count) {
    int index = row * SCREEN_COLS + col;
    int mapped = mapped_attribute(ATTR_NORMAL);
    for (int i = 0; i < count; ++i) write_cell(index++, ' ', mapped);
    backend_after_write();
}

void put_texts(std::span<const ScreenText> texts) {
    for (const ScreenText& text : texts) put_string(text.row, text.col, text.text, ATTR_NORMAL);
}

void put_char_at_cursor(int ch, int attr) {
    // The cursor does not advance; the caller moves it.
    write_cell(cur_row * SCREEN_COLS + cur_col, static_cast<unsigned char>(ch), mapped_attribute(attr));
    backend_after_write();
}

// Unlike write_cell this checks no range: row and col must lie inside the grid.
const ScreenCell& screen_cell(int row, int col) { return grid[row][col]; }
int cursor_row() { return cur_row; }
int cursor_col() { return cur_col; }

void reset_screen() {
    clear_screen();
    set_cursor(0, 0);
    backend_drop_keys();
}

int read_key() { return backend_read_key(); }

bool escape_typed() { return backend_escape_typed(); }

void flush_screen() { backend_flush(); }

void pause_for_title_row() { backend_pause(); }

namespace {
long fixed_free_memory = -1;
}

void fix_free_memory(long bytes) { fixed_free_memory = bytes; }

long free_memory() {
    // A fixed figure of 0 counts as set; only a negative one reads the machine's.
    if (fixed_free_memory >= 0) return fixed_free_memory;
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    long kilobytes = 0;
    std::string unit;
    // Takes name, number and unit in threes and stops at the first text that does not fit, or at
    // once if the file did not open; the result is then 0. A figure of 2048 kB returns 2097152.
    while (meminfo >> name >> kilobytes >> unit)
        if (name == "MemAvailable:") return kilobytes * 1024;
    return 0;
}

}  // namespace screen
