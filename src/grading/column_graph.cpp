/*
 * Works out what a column's bar graph shows: the value that counts as 100 %, one value per
 * student, and the number of students at each whole percentage. A calculated column's cells
 * already carry its scale, so graph_student_values takes it off and bin_graph_values puts the
 * present one on; after a scale change the same values need only be binned again. NO_VALUE carries
 * a missing entry from one step to the other.
 */
#include "grading/column_graph.h"

#include <cmath>
#include <string_view>

#include "grading/grade_values.h"
#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "model/letter_grades.h"

namespace grading {

namespace {

bool is_calculated(int column) { return column >= model::total_column(); }

double not_negative(double value) { return value > 0.0 ? value : 0.0; }

// Points mode: the Max-score values of every column whose key prefix is a
// credit key prefix; other columns add nothing.
double credit_points() {
    double sum = 0.0;
    for (int c = 0; c < model::graded_count(); ++c) {
        int j = model::find_key_prefix(model::column_prefix(c));
        // A prefix without a key gives j below 0, which must be ruled out before j indexes the
        // keys.
        if (j < 0 || model::is_extra_credit(model::sheet.keys[j]) || model::is_no_credit(model::sheet.keys[j])) continue;
        sum += not_negative(entry_value(model::column_max(c)));
    }
    return sum;
}

// A letter through the letter-table column of the graphed column, else the
// number of the whole cell.
double cell_value(std::string_view cell, int table_column) {
    double letter = model::letter_to_percent(model::cell_letter(cell), table_column);
    return letter != -1.0 ? letter : model::cell_number(cell);
}

}  // namespace

bool column_has_scale(int column) {
    return model::column_scale(column).find_first_of("*+-") != std::string_view::npos;
}

double graph_scale(double value, int column, int direction) {
    return column_has_scale(column) ? apply_scale(value, column, direction) : value;
}

double graph_column_maximum(int column) {
    if (!is_calculated(column)) return entry_value(model::column_max(column));
    return model::percentage_mode() ? 100.0 : credit_points();
}

std::vector<double> graph_student_values(int column) {
    bool calculated = is_calculated(column);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(model::student_count()));
    for (int i = 0; i < model::student_count(); ++i) {
        std::string_view cell = model::cell_text(model::sheet.rows[i], column);
        double value = NO_VALUE;
        if (!model::cell_missing(cell)) value = cell_value(cell, calculated ? 1 : 0);
        if (calculated && value != NO_VALUE) {
            value = graph_scale(value, column, 1);
            // A *0 scale cannot be undone; 0 keeps an infinite or NaN result out of the binning.
            if (!std::isfinite(value)) value = 0.0;
        }
        values.push_back(value);
    }
    return values;
}

GraphBins bin_graph_values(const std::vector<double>& values, int column, double maximum) {
    GraphBins bins;
    if (!(maximum > 0.0)) return bins;
    for (double value : values) {
        if (value == NO_VALUE) continue;
        // Cut, not rounded: 47 of 60 is 78.33 and counts at 78, and 130.9 % still counts at 130.
        double percent = std::trunc(graph_scale(value, column, 0) * 100.0 / maximum);
        // Negated so that NaN goes to 0 along with negative values; the cast to an index below
        // needs a number from 0 to 130.
        if (!(percent >= 0.0)) percent = 0.0;
        if (!(percent <= GRAPH_TOP_PERCENT)) {
            ++bins.above_top;
            continue;
        }
        int& count = bins.count[static_cast<std::size_t>(percent)];
        if (++count > SINGLE_SCALE_MOST) bins.double_scale = true;
    }
    return bins;
}

}  // namespace grading
