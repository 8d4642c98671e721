// The screen-reader mode: the terminal's cursor rests on what has focus
// (the highlighted cell or option) while the program waits for a key, so
// that a braille display or a terminal screen reader follows it, and the
// screens draw without colour. Off unless the command line or the
// environment asks for it.
#pragma once

namespace screen {

// Set once at start-up, before the terminal is opened.
void set_screen_reader(bool on);
bool screen_reader_on();
// Draw as the monochrome terminal does (reverse video for highlights):
// NO_COLOR is set, or the screen-reader mode is on.
void set_no_colour(bool on);
bool no_colour();

// Where the cursor rests during the next line editing while nothing is
// typed (row and column of the focus's first character). Kept for that one
// editing only: take_focus hands it over and forgets it, so a question
// asked later keeps its cursor on the prompt line. Ignored unless the
// screen-reader mode is on.
void set_focus(int row, int col);
struct Focus {
    int row = -1;  // -1: no focus set
    int col = -1;
};
Focus take_focus();

// The cursor at (row, col), or at the focus (focus_row, focus_col) in the
// screen-reader mode: a menu's cursor on its first option's letter.
void set_cursor_or_focus(int row, int col, int focus_row, int focus_col);

}  // namespace screen
