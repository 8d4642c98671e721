// Storing a text into a cell of the gradesheet exactly as typing does: the
// checks of the text, the replace question, adding a student from the
// new-student line and the recalculation that follows a store.
#pragma once

#include <string_view>

#include "grading/working_storage.h"

namespace editor {


enum EntryResult : int {
    ENTRY_STORED = 0,   // the text is in the cell, recalculated
    ENTRY_KEPT = 1,     // nothing typed, or the replace question answered n
    ENTRY_REFUSED = 2,  // the text broke a rule: message says which
};

struct EntryOutcome {
    EntryResult result;
    int message;  // the refusal's message number; ACCEPTED otherwise
};

// The text into the field of row (-2 Max-score line, -1 Scale line, 0.. row
// lines) and column (-2 I.D., -1 name, 0.. graded and computed columns).
// A text on the new-student line first inserts a student there. A field that
// is not blank is replaced only after y to the replace question, unless the
// caller asked its own (ask_replace false).
EntryOutcome store_cell_text(grading::GradingStorage& storage, int row, int column, std::string_view text,
                             bool ask_replace = true);

// store_cell_text of a name on the new-student line: a new student after the
// last one.
EntryOutcome append_student(grading::GradingStorage& storage, std::string_view name);

// The gradesheet screen's typing: store_cell_text at the cursor, a refusal
// shown on the message line. True unless the text was refused.
bool enter_text(grading::GradingStorage& storage, std::string_view text);

}  // namespace editor
