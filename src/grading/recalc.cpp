/*
 * Runs grade recalculation in two passes and guards them with the calculation switch. The row pass
 * computes the students' cells and rebuilds the sorted lists of calculated values; the column pass
 * turns entries and those lists into statistics, so rows must go first in a full run.
 */
#include "grading/recalc.h"

#include <algorithm>

#include "grading/compute.h"
#include "grading/entry_columns.h"
#include "grading/statistics.h"
#include "model/gradesheet.h"

using model::MAX_STUDENTS;

namespace grading {

namespace {

// Every student line's entries into columns.
void read_entry_columns(GradingStorage& storage, EntryColumns& columns) {
    begin_entry_reading(storage.remembered, &columns);
    for (int i = 0, n = std::min(model::student_count(), MAX_STUDENTS); i < n; ++i)
        read_recalculated_row(storage.remembered, i, storage.row_entries.data(), storage.row_places.data(),
                              &columns);
}

void begin_pass(const GradingStorage& storage, RecalcPass pass) {
    if (storage.progress.begin != nullptr) storage.progress.begin(pass);
}

void columns_pass(GradingStorage& storage) {
    begin_pass(storage, RECALC_COLUMNS);
    // Sorts the entry columns in place, so they no longer follow student order and must be filled
    // again before another column pass.
    all_column_statistics(storage, storage.entry_columns);
    calculated_statistics();
}

// A full recalculation reads every entry once: the rows keep them for the
// columns, which the rows' computed cells do not touch.
void rows_pass(GradingStorage& storage, bool keep) {
    begin_pass(storage, RECALC_ROWS);
    compute_all_students(storage, keep ? &storage.entry_columns : nullptr);
    rebuild_calculated_lists();
}

}  // namespace

void set_recalc_progress(GradingStorage& storage, const RecalcProgress& report) { storage.progress = report; }

void recalculate_rows(GradingStorage& storage) {
    if (model::run_flags.calculation_on) rows_pass(storage, false);
}

void recalculate_columns(GradingStorage& storage) {
    if (!model::run_flags.calculation_on) return;
    // No row pass precedes this one, so the entries are read here; the calculated lists are used
    // as they stand.
    read_entry_columns(storage, storage.entry_columns);
    columns_pass(storage);
}

void recalculate_all(GradingStorage& storage) {
    if (model::run_flags.calculation_on) {
        rows_pass(storage, true);
        columns_pass(storage);
    }
    // Cleared even when calculation is off and nothing was recomputed.
    model::run_flags.keys_changed = false;
}

void turn_calculation_on(GradingStorage& storage) {
    if (model::run_flags.calculation_on) return;
    // Must be set before the call, since recalculate_all skips both passes while the switch is
    // off.
    model::run_flags.calculation_on = true;
    recalculate_all(storage);
}

void toggle_calculation(GradingStorage& storage) {
    if (model::run_flags.calculation_on) model::run_flags.calculation_on = false;
    else turn_calculation_on(storage);
}

}  // namespace grading
