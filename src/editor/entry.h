// Storing a text into a cell of the gradesheet exactly as typing does: the
// checks of the text, the replace question, adding a student from the
// new-student line, and the recalculation that must follow a store, which
// the caller carries out (keytable::carry_out).
#pragma once

#include <string_view>

#include "keytable/follow.h"

namespace editor {


enum EntryResult : int {
    ENTRY_STORED = 0,   // the text is in the cell; follow recalculates
    ENTRY_KEPT = 1,     // nothing typed, or the replace question answered n
    ENTRY_REFUSED = 2,  // the text broke a rule: message says which
};

struct EntryOutcome {
    EntryResult result;
    int message;  // the refusal's message number; ACCEPTED otherwise
    keytable::Follow follow{};  // the recalculation a stored text needs
};

// The text into the field of row (-2 Max-score line, -1 Scale line, 0.. row
// lines) and column (-2 I.D., -1 name, 0.. graded and computed columns).
// A text on the new-student line first inserts a student there. A field that
// is not blank is replaced only after y to the replace question, unless the
// caller asked its own (ask_replace false).
EntryOutcome store_cell_text(int row, int column, std::string_view text, bool ask_replace = true);

// store_cell_text of a name on the new-student line: a new student after the
// last one.
EntryOutcome append_student(std::string_view name);

// The gradesheet screen's typing: store_cell_text at the cursor, a refusal
// shown on the message line, what must follow put into follow. ACCEPTED
// when stored or kept; TOLD when refused.
int enter_text(std::string_view text, keytable::Follow& follow);

}  // namespace editor
