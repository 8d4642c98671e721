// Taking back changes to the gradesheet: the state before each of the last
// changes, newest last, and the counter of changes since the gradesheet was
// last saved or retrieved. Nothing of it is saved in the file.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "model/gradesheet.h"

namespace undo {

// How many changes can be taken back; an older one is forgotten.
constexpr int UNDO_DEPTH = 25;

// Everything a change can touch: the whole gradesheet with its cursor, the
// calculated lists, and the calculation switch its figures were made under.
struct SheetState {
    model::Gradesheet sheet;
    std::array<model::CalculatedList, 3> lists;
    bool calculation_on = true;
};

SheetState capture_sheet_state();

// Keeps before as one change, described by change ("entry HW-1 of ADAMS,
// ANN"), when the gradesheet now differs from it in anything but the cursor
// and the file name; then the change counter rises. True when kept.
bool record_change(SheetState before, std::string change);

// The state when it is made, kept as one change (record_change) when it
// goes out of scope, with the text describe gives from the state before.
// It also goes when an exception cuts the operation short, as when the
// program is ended from outside in the middle of a screen: the change
// counter then still sees what was changed.
template <typename Describe>
struct ChangeScope {
    Describe describe;
    SheetState before = capture_sheet_state();
    ~ChangeScope() {
        std::string text = describe(before.sheet);
        record_change(std::move(before), std::move(text));
    }
};
template <typename Describe>
ChangeScope(Describe) -> ChangeScope<Describe>;

// Runs action, which may change the gradesheet, as one change.
template <typename Action>
void record_as_one_change(std::string_view change, Action&& action) {
    ChangeScope scope{[change](const model::Gradesheet&) { return std::string(change); }};
    std::forward<Action>(action)();
}

// Puts back the state before the last change not yet undone, exactly as it
// was (nothing is recalculated), and counts that as a change. The text for
// the message line: "undone: " and the change, or "nothing to undo.".
std::string undo_last_change();

// Changes that can be taken back now.
int undo_depth();

// Empties the history (retrieve, clearing the entire gradesheet, start-up).
void forget_history();

// True when the gradesheet changed (an undo included) since it was last
// saved or retrieved.
bool sheet_changed_since_save();
// True when it changed and does not hold what was saved: changes undone
// back to the saved gradesheet leave nothing to save or to recover.
bool sheet_differs_from_saved();
// The gradesheet as it is now counts as saved; it is kept as the saved
// gradesheet that the next save's history and the recovery copy compare with.
void mark_sheet_saved();
// The gradesheet as last saved or retrieved (the empty one at a start).
const model::Gradesheet& saved_sheet();
// A recovery copy was retrieved: the gradesheet counts as changed since
// saved, the file it belongs to as last saved (an empty one when never).
void mark_sheet_recovered(model::Gradesheet saved);
// The two hold the same entries, lines and settings: the cursor and the
// file name are not content (a is put back as it was after the look).
bool same_content(model::Gradesheet& a, const model::Gradesheet& b);

}  // namespace undo
