// The gradesheet screen's geometry, read by the grid, the cursor commands
// and the file reader's check of a saved view position.
#pragma once

#include "model/gradesheet.h"

namespace editor {

// Geometry of the gradesheet screen: row lines shown, 19, or 15 above the
// statistics panel; graded and computed columns that fit beside an I.D.
// field of id_width, 10, 9 or 8; the leftmost cursor column, the I.D. field
// when there is one.
constexpr int ROW_SLOTS = 19;
constexpr int PANEL_ROW_SLOTS = 15;
inline int row_slots() { return model::run_flags.stats_panel ? PANEL_ROW_SLOTS : ROW_SLOTS; }
inline int screen_columns_for(int id_width) { return 10 - id_width / 6; }
inline int screen_columns() { return screen_columns_for(model::sheet.id_width); }
inline int leftmost_column_for(int id_width) { return id_width > 0 ? -2 : -1; }

}  // namespace editor
