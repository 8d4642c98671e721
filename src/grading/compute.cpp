/*
 * Turns a student's entries into the Total, Est. and letter cells and the differs marker. The key
 * rules are read first, the key walk then gathers the sums in storage.figures, finish_student
 * makes the final figures of them, and write_student_cells puts these into the line. Every path
 * shares that one set of figures, so it holds only the student walked last. The run over all
 * students reads the rules once; a single student reads them afresh.
 */
#include "grading/compute.h"

#include <algorithm>
#include <cstring>

#include "grading/cell_format.h"
#include "grading/entry_columns.h"
#include "grading/grade_values.h"
#include "grading/key_walk.h"

using model::CELL_WIDTH;
using model::MAX_STUDENTS;

namespace grading {

namespace {

constexpr double TOTAL_CAP = 999.9;

// With a scaled total of 45, no adjustment, weights of 50 entered and a total_percent of 100, the
// estimate is 45 * 100 / 50 = 90. Extra percent is added last to both figures, so it is neither
// scaled nor projected.
void finish_percentage_mode(StudentFigures& f) {
    double total = apply_scale(f.capped_total, model::total_column(), 0);
    // W and Total % are both sums of weights; with none entered there is no estimate.
    double estimate = f.weights_entered > 0.0
                          ? (total + f.adjustment) * model::sheet.total_percent / f.weights_entered
                          : 0.0;
    f.estimate = estimate + f.extra_percent;
    f.total = total + f.extra_percent;
}

void finish_points_mode(StudentFigures& f) {
    // Without a counted credit entry there is no rate to carry over to the
    // possible points (the points earned are no percentage): nothing is estimated.
    double rate = f.earned_possible > 0.0 ? f.capped_total : 0.0;
    f.total = apply_scale(f.regular_points, model::total_column(), 0) + f.extra_points;
    // The rate is a percentage: 170 points of 200 give 85, and 500 possible points then give 425
    // before the scale. The cap limits only this rate, not the points in the Total.
    f.estimate = apply_scale(rate * f.possible_points / 100.0, model::total_column(), 0) + f.extra_points;
}

// Percentage mode holds its sums as whole tenths, which become doubles here, before
// finish_percentage_mode uses them. The cap comes before the column scale, so a scaled total may
// exceed it.
void finish_student(StudentFigures& f) {
    if (model::percentage_mode()) {
        f.total_grade = static_cast<double>(f.total_tenths) / 10.0;
        f.extra_percent = static_cast<double>(f.extra_tenths) / 10.0;
        f.adjustment = static_cast<double>(f.adjustment_tenths) / 10.0;
    }
    double t = f.total_grade;
    if (!model::percentage_mode() && f.earned_possible > 0.0) t = f.regular_points / f.earned_possible * 100.0;
    f.capped_total = std::min(t, TOTAL_CAP);
    if (model::percentage_mode()) finish_percentage_mode(f);
    else finish_points_mode(f);
    // The letter follows the estimate, not the Total, and takes the unrounded value rather than
    // the cell's text.
    std::string_view letter = letter_for_value(1, f.estimate);
    f.letter = {letter[0], letter[1]};
}

// Points of 1000 or more lose their decimals; 999.95 already counts as 1000.
bool written_whole(double value) { return !model::percentage_mode() && value + 0.099 >= 1000.0; }

// The text of a computed cell for value: formatted only when value or its
// form differs from the last one the memo holds.
const char* computed_text(FormattedCell& memo, double value) {
    // The form belongs to what the memo must match: 1200 is written 1200.0 in percentage mode but
    // 1200 in points mode.
    bool whole = written_whole(value);
    // Comparing bytes tells -0.0 from 0.0, which == would not, although their texts differ by a
    // minus sign.
    if (!memo.filled || memo.whole != whole || std::memcmp(&memo.value, &value, sizeof value) != 0) {
        format_six(memo.six.data(), value, whole);
        memo.value = value;
        memo.whole = whole;
        memo.filled = true;
    }
    return memo.six.data();
}

// Total and Est. end the line, everything after them is blanked to the
// line's former length, then the letter and the differs marker go in.
void write_student_cells(GradingStorage& storage, const StudentFigures& f) {
    std::string& line = model::student_line(f.student);
    auto& memo = storage.computed_texts[static_cast<std::size_t>(f.student)];
    const char* total = computed_text(memo[0], f.total);
    const char* estimate = computed_text(memo[1], f.estimate);
    put_cell(line, model::total_column(), total);
    put_cell(line, model::estimate_column(), estimate);
    std::size_t tail = static_cast<std::size_t>(model::cell_position(model::letter_column()));
    std::fill(line.begin() + static_cast<std::ptrdiff_t>(tail), line.end(), ' ');
    model::set_cell_letter(line, model::letter_column(), f.letter[0], f.letter[1]);
    // The texts are compared, not the values: 85.01 and 85.04 both read 85.0 and set no marker.
    bool differs = !std::equal(total, total + CELL_WIDTH, estimate);
    line[static_cast<std::size_t>(model::differs_position())] = differs ? '#' : ' ';
}

// Needs the key rules in storage already read, and leaves its result in storage.figures without
// touching the student's line.
void walk_student(GradingStorage& storage, int student, const double* entries, const signed char* places,
                  bool every_key) {
    StudentFigures& f = storage.figures;
    begin_key_walk(storage, student, entries, places);
    for (int j = 0; j < f.key_count; ++j) walk_key(storage, j, every_key);
    finish_student(f);
}

void compute_with_rules(GradingStorage& storage, int student, const double* entries, const signed char* places,
                        bool every_key) {
    walk_student(storage, student, entries, places, every_key);
    write_student_cells(storage, storage.figures);
}

bool computable(int student) { return model::run_flags.calculation_on && student >= 0 && student < model::student_count(); }

// One student's entries, read afresh.
void compute_one(GradingStorage& storage, int student, bool every_key) {
    read_walk_rules(storage);
    read_entry_row(student, storage.row_entries.data(), storage.row_places.data());
    compute_with_rules(storage, student, storage.row_entries.data(), storage.row_places.data(), every_key);
}

}  // namespace

void compute_student(GradingStorage& storage, int student) {
    if (computable(student)) compute_one(storage, student, false);
}

// The reference is to the shared figures, so the next student walked through the same storage
// overwrites them; copy what must last.
const StudentFigures& figures_with_entries(GradingStorage& storage, int student, const double* entries) {
    walk_student(storage, student, entries, nullptr, false);
    return storage.figures;
}

void format_computed_cell(char* six, double value) { format_six(six, value, written_whole(value)); }

bool compute_student_figures(GradingStorage& storage, int student, StudentFigures& out) {
    if (!computable(student)) return false;
    // This also rewrites the student's cells, as compute_student does, besides filling the
    // figures.
    compute_one(storage, student, true);
    out = storage.figures;
    return true;
}

void compute_all_students(GradingStorage& storage, EntryColumns* columns) {
    if (!model::run_flags.calculation_on) return;
    double* entries = storage.row_entries.data();
    RememberedTexts& remembered = storage.remembered;
    auto step = storage.progress.step;
    // Read once ahead of the loop, since compute_with_rules does not read the rules itself.
    read_walk_rules(storage);
    begin_entry_reading(remembered, columns);
    for (int i = 0; i < std::min(model::student_count(), MAX_STUDENTS); ++i) {
        if (step != nullptr) step(RECALC_ROWS, i);
        read_recalculated_row(remembered, i, entries, storage.row_places.data(), columns);
        compute_with_rules(storage, i, entries, storage.row_places.data(), false);
    }
}

}  // namespace grading
