#include "grading/recalc.h"

#include "grading/compute.h"
#include "grading/statistics.h"
#include "model/gradesheet.h"

namespace {

RecalcProgress progress;

void begin_pass(RecalcPass pass) {
    if (progress.begin != nullptr) progress.begin(pass);
}

void step_rows(int index) {
    if (progress.step != nullptr) progress.step(RECALC_ROWS, index);
}

void step_columns(int index) {
    if (progress.step != nullptr) progress.step(RECALC_COLUMNS, index);
}

// A full recalculation reads every entry once: the rows keep them for the
// columns, which the rows' computed cells do not touch.
EntryColumns entries;

void columns_pass() {
    begin_pass(RECALC_COLUMNS);
    all_column_statistics(entries, step_columns);
    calculated_statistics();
}

void rows_pass(EntryColumns* keep) {
    begin_pass(RECALC_ROWS);
    compute_all_students(keep, step_rows);
    rebuild_calculated_lists();
}

}  // namespace

void set_recalc_progress(const RecalcProgress& report) { progress = report; }

void recalculate_rows() {
    if (run_flags.calculation_on) rows_pass(nullptr);
}

void recalculate_columns() {
    if (!run_flags.calculation_on) return;
    read_entry_columns(entries);
    columns_pass();
}

void recalculate_all() {
    if (run_flags.calculation_on) {
        rows_pass(&entries);
        columns_pass();
    }
    run_flags.keys_changed = false;
}

void turn_calculation_on() {
    if (run_flags.calculation_on) return;
    run_flags.calculation_on = true;
    recalculate_all();
}

void toggle_calculation() {
    if (run_flags.calculation_on) run_flags.calculation_on = false;
    else turn_calculation_on();
}
