// What the bar graph of a column counts: the column maximum, the students'
// values and their spread over the whole percentages 0 to 130. No drawing.
#pragma once

#include <array>
#include <vector>

namespace grading {

constexpr int GRAPH_BINS = 132;       // whole percentages 0..131; 131 never counts
constexpr int GRAPH_TOP_PERCENT = 130;
constexpr int SINGLE_SCALE_MOST = 20;  // more in one bin: every line counts two
constexpr double NO_VALUE = -1.0;      // a student without an entry

struct GraphBins {
    std::array<int, GRAPH_BINS> count{};
    int above_top = 0;          // scores above 130 %
    bool double_scale = false;  // some bin holds more than 20 students
};

// True when the column's Scale-line cell holds '*', '+' or '-'; a cell
// without any (the Est. and Lettr cells) means no scale at all.
bool column_has_scale(int column);

// apply_scale when the column has a scale, else the value unchanged.
double graph_scale(double value, int column, int direction);

// A graded column: its Max-score cell's value. A calculated column: 100 in
// percentage mode, in points mode the Max-score values of the columns of
// credit key prefixes. Not above 0 means nothing can be shown.
double graph_column_maximum(int column);

// One value per student, NO_VALUE without an entry; a calculated column's
// values are taken back to their unscaled form. A value that cannot be
// taken back (a *0 scale) stands at 0.
std::vector<double> graph_student_values(int column);

// The values scaled by the column's present scale, as whole percentages of
// maximum. With a maximum not above 0 no student is counted.
GraphBins bin_graph_values(const std::vector<double>& values, int column, double maximum);

}  // namespace grading
