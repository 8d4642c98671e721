/*
 * Merges the recalculations that key actions ask for and runs them in one fixed order. Requests
 * are bits, so asking twice for the same one runs it once.
 */
#include "keytable/follow.h"

#include "grading/compute.h"
#include "grading/recalc.h"
#include "grading/statistics.h"
#include "model/gradesheet.h"
#include "screen/screen.h"

namespace keytable {

namespace {

bool has(const Follow& follow, FollowBit bit) { return (follow.what & bit) != 0; }

// A student line's computed cells anew, its values in the calculated lists
// replaced.
void recompute_student(grading::GradingStorage& storage, int row) {
    grading::remove_student_values(row);
    grading::compute_student(storage, row);
    grading::insert_student_values(row);
}

}  // namespace

Follow& operator|=(Follow& a, const Follow& b) {
    a.what |= b.what;
    // Only one row and one column fit: if both sides name a student line, b's row replaces a's.
    if (b.what & FOLLOW_STUDENT) a.row = b.row;
    if (b.what & FOLLOW_COLUMN) a.column = b.column;
    return a;
}

void carry_out(grading::GradingStorage& storage, const Follow& follow) {
    if (has(follow, FOLLOW_CALCULATION_ON)) grading::turn_calculation_on(storage);
    if (has(follow, FOLLOW_ALL)) grading::recalculate_all(storage);
    if (has(follow, FOLLOW_ROWS)) grading::recalculate_rows(storage);
    // Read after the steps above, so that a student line or column requested together with turning
    // calculation on sees the new state.
    bool on = model::run_flags.calculation_on;
    if (has(follow, FOLLOW_STUDENT) && on) recompute_student(storage, follow.row);
    if (has(follow, FOLLOW_COLUMNS)) grading::recalculate_columns(storage);
    if (has(follow, FOLLOW_COLUMN) && on) grading::column_statistics(storage, follow.column);
    if (has(follow, FOLLOW_CALCULATED)) grading::calculated_statistics();
    if (has(follow, FOLLOW_CLEAR_SCREEN)) screen::clear_screen();
}

// Reads the keys-changed flag without clearing it.
Follow after_changed_keys() { return model::run_flags.keys_changed ? Follow{FOLLOW_ALL} : Follow{}; }

}  // namespace keytable
