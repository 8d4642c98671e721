#include "graph/graph_lines.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "model/gradesheet.h"

using model::GRADE_COUNT;
using model::LETTER_NAMES;

namespace graph {

namespace {

constexpr int MARKER_LINE = 0;
constexpr int LABEL_LINE = 1;
constexpr int AXIS_LINE = 2;
constexpr int BASE_LINE = 3;  // the lowest grid line; bars stand on it
constexpr int TOP_SHOWN_LINE = 23;
constexpr int TOP_LINE = 24;
constexpr std::string_view CAPTION = " Number of students     ";

// Graph position of a percentage.
constexpr int position_of(int percent) { return percent + GRAPH_AXIS_WIDTH; }

void write_at(std::string& line, int position, std::string_view text) {
    for (char ch : text) {
        if (position >= 0 && position < GRAPH_LINE_WIDTH) line[static_cast<std::size_t>(position)] = ch;
        ++position;
    }
}

// Lines 2..23: the caption reading downwards in position 0, a count label
// with a cross on every grid line, a right tee elsewhere.
void draw_vertical_axis(GraphLines& lines, bool double_scale) {
    for (int k = TOP_SHOWN_LINE; k >= AXIS_LINE; --k) {
        std::string& line = lines[k];
        line[0] = CAPTION[static_cast<std::size_t>(TOP_SHOWN_LINE - k)];
        if (k >= BASE_LINE && (k - BASE_LINE) % 5 == 0) {
            char label[16];
            std::snprintf(label, sizeof label, "%3u", static_cast<unsigned>((k - BASE_LINE) * (double_scale ? 2 : 1)));
            write_at(line, 1, label);
            line[4] = GRAPH_CROSS;
        } else {
            line[4] = GRAPH_RIGHT_TEE;
        }
    }
}

// The first digit of each label stands over the percentage it names.
void draw_percentage_labels(std::string& line) {
    line.assign(GRAPH_LINE_WIDTH, ' ');
    for (int m = 0; m <= 120; m += 10) {
        char label[16];
        std::snprintf(label, sizeof label, "%3d", m);
        write_at(line, m < 100 ? m + 4 : m + 5, label);
    }
}

// Lines 3..24 right of the axis: a horizontal line every five lines up to
// line 23, blanks elsewhere (line 24 too, so no bar top of an earlier
// binning stays behind).
void clear_bar_area(GraphLines& lines) {
    for (int k = BASE_LINE; k <= TOP_LINE; ++k) {
        bool grid = k <= TOP_SHOWN_LINE && (k - BASE_LINE) % 5 == 0;
        lines[k].replace(GRAPH_AXIS_WIDTH, GRAPH_LINE_WIDTH - GRAPH_AXIS_WIDTH,
                         GRAPH_LINE_WIDTH - GRAPH_AXIS_WIDTH, grid ? GRAPH_HORIZONTAL : ' ');
    }
}

// One bar from line 3 up, starting with an upper half block on line 3:
// each line takes one student, or two in double scale.
void draw_bar(GraphLines& lines, int x, int students, bool double_scale) {
    std::size_t at = static_cast<std::size_t>(x);
    for (int k = BASE_LINE + 1; students > 0 && k <= TOP_LINE; ++k) {
        char below = k - 1 == BASE_LINE ? GRAPH_UPPER_HALF : GRAPH_FULL_BLOCK;
        if (double_scale && students == 1) {
            lines[k - 1][at] = below;
            students = 0;
            continue;
        }
        lines[k][at] = GRAPH_LOWER_HALF;
        lines[k - 1][at] = below;
        students -= double_scale ? 2 : 1;
    }
}

void draw_bars(GraphLines& lines, const grading::GraphBins& bins) {
    int most = bins.double_scale ? 2 * grading::SINGLE_SCALE_MOST : grading::SINGLE_SCALE_MOST;
    for (int percent = 0; percent <= grading::GRAPH_TOP_PERCENT; ++percent) {
        int students = bins.count[static_cast<std::size_t>(percent)];
        draw_bar(lines, position_of(percent), students, bins.double_scale);
        if (students > most) lines[TOP_SHOWN_LINE][static_cast<std::size_t>(position_of(percent))] = '+';
    }
}

// Where a threshold's marker stands, or -1 when it has none.
int marker_percent(double threshold, double maximum) {
    double at = model::percentage_mode() ? threshold : threshold * 100.0 / maximum;
    if (!(at >= 0.0)) return -1;
    return static_cast<int>(std::trunc(at > grading::GRAPH_TOP_PERCENT ? grading::GRAPH_TOP_PERCENT : at));
}

}  // namespace

GraphLines blank_graph_lines() {
    GraphLines lines;
    for (std::string& line : lines) line.assign(GRAPH_LINE_WIDTH, ' ');
    return lines;
}

void draw_axis_and_markers(GraphLines& lines, int column, double maximum) {
    lines[MARKER_LINE].assign(GRAPH_LINE_WIDTH, ' ');
    std::string& axis = lines[AXIS_LINE];
    axis.replace(4, GRAPH_LINE_WIDTH - 4, GRAPH_LINE_WIDTH - 4, ' ');
    axis[4] = GRAPH_CORNER;
    for (int percent = 0; percent <= grading::GRAPH_TOP_PERCENT; ++percent)
        axis[static_cast<std::size_t>(position_of(percent))] = percent % 10 == 0 ? GRAPH_CROSS : GRAPH_UP_TEE;

    bool calculated = column >= model::total_column();
    if (!calculated && !model::percentage_mode()) return;
    if (!model::percentage_mode() && !(maximum > 0.0)) return;
    const auto& thresholds = model::sheet.letters.threshold[calculated ? 1 : 0];
    for (int grade = GRADE_COUNT - 1; grade >= 0; --grade) {
        double threshold = thresholds[static_cast<std::size_t>(grade)];
        // A grade blank in the Total Grade column is never given, not even as
        // the letter of an entry's value: no marker on a graded column either.
        if (threshold == -1.0 || model::sheet.letters.threshold[1][static_cast<std::size_t>(grade)] == -1.0) continue;
        int percent = marker_percent(threshold, maximum);
        if (percent < 0) continue;
        axis[static_cast<std::size_t>(position_of(percent))] = GRAPH_CROSS;
        // The name of a marker at 130 % loses its second character: the
        // line ends there.
        write_at(lines[MARKER_LINE], position_of(percent), LETTER_NAMES.substr(2 * static_cast<std::size_t>(grade), 2));
    }
}

void draw_graph(GraphLines& lines, const grading::GraphBins& bins, int column, double maximum) {
    draw_vertical_axis(lines, bins.double_scale);
    draw_axis_and_markers(lines, column, maximum);
    draw_percentage_labels(lines[LABEL_LINE]);
    clear_bar_area(lines);
    draw_bars(lines, bins);
}

}  // namespace graph
