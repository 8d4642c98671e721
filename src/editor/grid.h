// The gradesheet screen: prompt and status rows, the three header lines,
// the scrolling row area, the cursor highlight and the statistics panel.
#pragma once

#include <string>

// Draws screen rows 2-24 from the current view state.
void draw_grid();
// The same without the cursor highlight.
void draw_grid_plain();
// Draws the prompt row and the status row.
void draw_status();

// One grid line without cursor at a row slot (header lines use -4..-2).
void draw_line(int slot, const std::string& line, int first_col, bool full);
// One grid line with the cursor highlight.
void draw_cursor_line(int slot, const std::string& line, int first_col, int cursor_col);
