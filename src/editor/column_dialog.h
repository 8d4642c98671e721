// The column dialog on the prompt line (key, description and max grade of a
// new column), the Ins command on a column and the change of a column's
// description.
#pragma once

#include "editor/columns.h"
#include "keytable/follow.h"

namespace editor {

// Asks key, description and (variable key prefixes) max grade into answer;
// with description_only the description alone. 27 when the user pressed
// Esc, else 0.
int column_dialog(bool description_only, ColumnAnswer& answer);

// Ins on a graded column or Total: the room check (its refusal shown), the
// dialog, then the new column in front of column (insert_column_at, which
// tells follow what recalculation must follow).
void ask_and_insert_column(int column, keytable::Follow& follow);

// Up on the Max-score line: asks whether to change graded column column's
// description, then the new description. Nothing is recalculated.
void change_description(int column);

}  // namespace editor
