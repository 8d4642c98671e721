// Alt-H on the gradesheet: the history of what the cursor is on, read
// from NAME.LOG, with the changes not yet saved first.
#pragma once

namespace files {

// The history of the entry at row and column (a student's line and a
// graded column), of the student (the name or I.D. column, or a computed
// column of the student's line), or of the column (its Max-score or
// Scale line): newest first, a screen at a time (PgUp, PgDn), Esc back.
void show_history(int row, int column);

}  // namespace files
