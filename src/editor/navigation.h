// Moving the gradesheet cursor and scrolling the view: one operation for
// each movement key, and the placing of the cursor on a row.
#pragma once

namespace editor {

void move_up();     // Up (the Max-score line's description change is a command)
void move_down();   // Down
void move_left();   // Left
void move_right();  // Right
void go_home();     // Home: the name column, or the first cell on a header line
void go_end();      // End: the last graded column beside the computed ones
void go_top();      // Ctrl-Home: the first row line, the column kept
void page_up();     // PgUp
void page_down();   // PgDn
void ten_pages_down();  // Ctrl-End
void screen_right();    // Ctrl-Right: one screen of columns
void screen_left();     // Ctrl-Left

// The cursor on row line row, in the column it is in, with exactly the view
// that go_top and then move_down row times give: a row beyond the last
// reachable one ends on that one.
void place_cursor_on_row(int row);

// ALT-D: the statistics panel on or off; the cursor stays in the row area.
void toggle_statistics_panel();

// With the panel shown, the cursor leaves the statistics lines for the
// new-student line and stays within the row slots above the panel.
void keep_cursor_in_row_area();

}  // namespace editor
