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

}  // namespace

void set_recalc_progress(const RecalcProgress& report) { progress = report; }

void recalculate_rows() {
    if (!run_flags.calculation_on) return;
    begin_pass(RECALC_ROWS);
    compute_all_students(step_rows);
    rebuild_calculated_lists();
}

void recalculate_columns() {
    if (!run_flags.calculation_on) return;
    begin_pass(RECALC_COLUMNS);
    all_column_statistics(step_columns);
    calculated_statistics();
}

void recalculate_all() {
    recalculate_rows();
    recalculate_columns();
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
