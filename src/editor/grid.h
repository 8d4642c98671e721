// The gradesheet screen: prompt and status rows, the three header lines,
// the scrolling row area, the cursor highlight and the statistics panel.
#pragma once

namespace editor {

// Draws screen rows 2-24 from the current view state.
void draw_grid();
// The same without the cursor highlight.
void draw_grid_plain();
// Draws the prompt row and the status row.
void draw_status();

}  // namespace editor
