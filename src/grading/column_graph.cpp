#include "grading/column_graph.h"

#include <cmath>
#include <string_view>

#include "grading/grade_values.h"
#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "model/text.h"

namespace grading {

namespace {

bool is_calculated(int column) { return column >= total_column(); }

double not_negative(double value) { return value > 0.0 ? value : 0.0; }

// Points mode: the Max-score values of every column whose key prefix is a
// credit key prefix; other columns add nothing.
double credit_points() {
    double sum = 0.0;
    for (int c = 0; c < graded_count(); ++c) {
        int j = find_key_prefix(column_prefix(c));
        if (j < 0 || is_extra_credit(sheet.keys[j]) || is_no_credit(sheet.keys[j])) continue;
        sum += not_negative(entry_value(column_max(c)));
    }
    return sum;
}

// A letter through the letter-table column of the graphed column, else the
// number of the whole cell.
double cell_value(std::string_view cell, int table_column) {
    double letter = letter_to_percent(cell_letter(cell), table_column);
    return letter != -1.0 ? letter : cell_number(cell);
}

}  // namespace

bool column_has_scale(int column) {
    return column_scale(column).find_first_of("*+-") != std::string_view::npos;
}

double graph_scale(double value, int column, int direction) {
    return column_has_scale(column) ? apply_scale(value, column, direction) : value;
}

double graph_column_maximum(int column) {
    if (!is_calculated(column)) return entry_value(column_max(column));
    return percentage_mode() ? 100.0 : credit_points();
}

std::vector<double> graph_student_values(int column) {
    bool calculated = is_calculated(column);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(student_count()));
    for (int i = 0; i < student_count(); ++i) {
        std::string_view cell = cell_text(sheet.rows[i], column);
        double value = NO_VALUE;
        if (!cell_missing(cell)) value = cell_value(cell, calculated ? 1 : 0);
        if (calculated && value != NO_VALUE) {
            value = graph_scale(value, column, 1);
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
        double percent = std::trunc(graph_scale(value, column, 0) * 100.0 / maximum);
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
