/*
 * Keeps a bounded stack of earlier sheet states and a change counter that is compared with its
 * value at the last save. A caller captures the state, changes the model, then records the
 * captured state; undo moves the newest one back into the model. Saving does not empty the stack,
 * so changes made before a save can still be undone.
 */
#include "undo/history.h"

#include <deque>

using model::Gradesheet;
using model::ViewState;

namespace undo {

namespace {

struct Change {
    SheetState before;
    std::string text;
    bool renamed;  // the change cleared or set the file name
};

std::deque<Change> history;
unsigned long change_count = 0;
unsigned long count_at_save = 0;
bool recovered_unsaved = false;
Gradesheet last_saved;

}  // namespace

// Lends b's cursor and file name to a so that the plain == sees only content, then restores them;
// this is why a is not const.
bool same_content(Gradesheet& a, const Gradesheet& b) {
    if (a.view == b.view && a.file_name == b.file_name) return a == b;
    ViewState view = a.view;
    std::string name = std::move(a.file_name);
    a.view = b.view;
    a.file_name = b.file_name;
    bool same = a == b;
    a.view = view;
    a.file_name = std::move(name);
    return same;
}

SheetState capture_sheet_state() { return {model::sheet, model::calculated_lists, model::run_flags.calculation_on}; }

bool record_change(SheetState before, std::string change) {
    if (same_content(before.sheet, model::sheet)) return false;
    // Must be read before the move below empties before.
    bool renamed = before.sheet.file_name != model::sheet.file_name;
    history.push_back({std::move(before), std::move(change), renamed});
    if (static_cast<int>(history.size()) > UNDO_DEPTH) history.pop_front();
    ++change_count;
    return true;
}

std::string undo_last_change() {
    if (history.empty()) return "nothing to undo.";
    Change last = std::move(history.back());
    history.pop_back();
    // A later save under another name keeps that name.
    if (!last.renamed) last.before.sheet.file_name = model::sheet.file_name;
    model::sheet = std::move(last.before.sheet);
    model::calculated_lists = last.before.lists;
    model::run_flags.calculation_on = last.before.calculation_on;
    // Undo counts upwards too, so after a save followed by an undo the sheet counts as changed.
    ++change_count;
    return "undone: " + last.text;
}

int undo_depth() { return static_cast<int>(history.size()); }

void forget_history() { history.clear(); }

bool sheet_changed_since_save() { return recovered_unsaved || change_count != count_at_save; }

void mark_sheet_saved() {
    count_at_save = change_count;
    recovered_unsaved = false;
    last_saved = model::sheet;
}

bool sheet_differs_from_saved() { return sheet_changed_since_save() && !same_content(model::sheet, last_saved); }

const Gradesheet& saved_sheet() { return last_saved; }

// The counters are made equal here, so only recovered_unsaved keeps the sheet marked as changed
// until the next mark_sheet_saved.
void mark_sheet_recovered(Gradesheet saved) {
    count_at_save = change_count;
    recovered_unsaved = true;
    last_saved = std::move(saved);
}

}  // namespace undo
