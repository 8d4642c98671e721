#include "grading/recalc.h"

#include <string>

#include "grading/compute.h"
#include "grading/statistics.h"
#include "model/gradesheet.h"
#include "screen/screen.h"

namespace {

constexpr char PROGRESS_MARK = 1;

// The message line shows the work advancing: a title, then one mark per
// four rows or columns from first_mark on.
void start_progress(std::string_view title) {
    put_blanks(1, 0, SCREEN_COLS);
    put_string(1, 0, title, ATTR_HIGHLIGHT);
}

void show_progress(int index, int first_mark) {
    if (index % 4 == 0) put_chars(1, first_mark + index / 4, &PROGRESS_MARK, ATTR_NORMAL, 1);
}

}  // namespace

void recalculate_rows() {
    if (!run_flags.calculation_on) return;
    start_progress("Recalculating row ");
    compute_all_students([](int i) { show_progress(i, 17); });
    rebuild_calculated_lists();
}

void recalculate_columns() {
    if (!run_flags.calculation_on) return;
    start_progress("Recalculating column ");
    all_column_statistics([](int c) { show_progress(c, 20); });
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
