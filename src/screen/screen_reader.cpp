/*
 * Holds the reader and colour switches, and a focus position that set_focus stores and take_focus
 * hands out once.
 */
#include "screen/screen_reader.h"

#include "screen/screen.h"

namespace screen {

namespace {

bool reader_mode = false;
bool without_colour = false;
Focus pending_focus;

}  // namespace

void set_screen_reader(bool on) { reader_mode = on; }
bool screen_reader_on() { return reader_mode; }
void set_no_colour(bool on) { without_colour = on; }
bool no_colour() { return without_colour || reader_mode; }

void set_focus(int row, int col) {
    if (reader_mode) pending_focus = {row, col};
}

Focus take_focus() {
    Focus focus = pending_focus;
    // Back to -1, -1, so a second call without a new set_focus finds no focus.
    pending_focus = {};
    return focus;
}

void set_cursor_or_focus(int row, int col, int focus_row, int focus_col) {
    if (reader_mode) set_cursor(focus_row, focus_col);
    else set_cursor(row, col);
}

}  // namespace screen
