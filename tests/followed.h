// The gradesheet's operations as the screen's loop runs them: each
// operation tells what must follow it (a recalculation), and the case
// carries that out at once with keytable::carry_out, the one function the
// loops use, so a case can look at the figures right after.
#pragma once

#include <string_view>

#include "editor/column_dialog.h"
#include "editor/columns.h"
#include "editor/entry.h"
#include "editor/students.h"
#include "keytable/follow.h"
#include "settings/clear.h"

namespace followed {

// The operation's call is itself the argument for result, so it has finished before this body
// starts. follow must stay a reference: the order in which arguments are evaluated is unspecified,
// and a copy could be taken before the operation has filled it in.
template <typename Result>
Result carried_out(grading::GradingStorage& storage, Result result, const keytable::Follow& follow) {
    keytable::carry_out(storage, follow);
    // Still the value the operation returned; carry_out gets only storage and follow, so it cannot
    // change it.
    return result;
}

inline int insert_student_line_at(grading::GradingStorage& storage, int row) {
    // A new Follow for each call, so nothing asked for by an earlier operation is carried out
    // again.
    keytable::Follow follow;
    return carried_out(storage, editor::insert_student_line_at(row, follow), follow);
}

inline int delete_student_at(grading::GradingStorage& storage, int row, editor::DeleteMode mode) {
    keytable::Follow follow;
    return carried_out(storage, editor::delete_student_at(row, mode, follow), follow);
}

inline int insert_column_at(grading::GradingStorage& storage, int column, const editor::ColumnAnswer& answer) {
    keytable::Follow follow;
    return carried_out(storage, editor::insert_column_at(column, answer, follow), follow);
}

inline int delete_column_at(grading::GradingStorage& storage, int column, editor::DeleteMode mode) {
    keytable::Follow follow;
    return carried_out(storage, editor::delete_column_at(column, mode, follow), follow);
}

// The operation's return value, if any, is not passed on, so carry_out is called directly, after
// the dialog's function has written follow.
inline void ask_and_insert_column(grading::GradingStorage& storage, int column) {
    keytable::Follow follow;
    editor::ask_and_insert_column(column, follow);
    keytable::carry_out(storage, follow);
}

inline editor::EntryOutcome store_cell_text(grading::GradingStorage& storage, int row, int column,
                                            std::string_view text, bool ask_replace = true) {
    editor::EntryOutcome outcome = editor::store_cell_text(row, column, text, ask_replace);
    // Here the follow travels inside the outcome, which must therefore be a named local: it is
    // copied as the result while its follow is read by reference.
    return carried_out(storage, outcome, outcome.follow);
}

inline editor::EntryOutcome append_student(grading::GradingStorage& storage, std::string_view name) {
    editor::EntryOutcome outcome = editor::append_student(name);
    return carried_out(storage, outcome, outcome.follow);
}

// carry_out runs whatever number enter_text returns; a case that checks the number still gets the
// follow-up work done.
inline int enter_text(grading::GradingStorage& storage, std::string_view text) {
    keytable::Follow follow;
    return carried_out(storage, editor::enter_text(text, follow), follow);
}

// Both values of reset_only take the same path, with the follow-up left to what clear_gradesheet
// writes.
inline int clear_gradesheet(grading::GradingStorage& storage, bool reset_only) {
    keytable::Follow follow;
    return carried_out(storage, settings::clear_gradesheet(reset_only, follow), follow);
}

}  // namespace followed
