// Graded columns at explicit positions: inserting a column from its three
// texts, deleting one, removing them all.
#pragma once

#include <string>

#include "editor/delete_mode.h"
#include "keytable/follow.h"

namespace editor {

// A new column's texts: its 6-character max grade, its 5-character key and
// its description as typed.
struct ColumnAnswer {
    std::string max_grade;
    std::string key;
    std::string description;
};

// ACCEPTED while another graded column fits; MSG_TOO_MANY_COLUMNS at 200.
int check_column_room();

// Inserts the column in front of column (0 .. graded_count(); there it is
// appended after the last graded column); follow gains every student and
// the computed columns' statistics. ACCEPTED when inserted; the refusal of
// check_column_room, or MSG_CALCULATED_FIELD for a column outside that
// range, nothing inserted.
int insert_column_at(int column, const ColumnAnswer& answer, keytable::Follow& follow);

// Deletes graded column (0 .. graded_count() - 1); with ASKED follow gains
// every student and the computed columns' statistics. ACCEPTED when the
// column was deleted; MSG_CALCULATED_FIELD for a column that is not graded,
// TOLD for an answer other than y.
int delete_column_at(int column, DeleteMode mode, keytable::Follow& follow);

// Deletes every graded column quietly, after_each (when given) running after
// each; the cursor ends on the first row line, first cell. The caller
// recalculates.
void remove_all_columns(void (*after_each)() = nullptr);

}  // namespace editor
