// The 25 text lines of a bar graph, as the screen shows them and the
// printer prints them. Line 0 holds the letter markers, line 1 the
// percentage labels, line 2 the axis, lines 3..24 the bars (line 24 only
// their top halves; it is printed, never shown). Position x of a line
// stands for the percentage x - 5; positions 0-4 hold the vertical axis.
#pragma once

#include <array>
#include <string>

#include "grading/column_graph.h"

namespace graph {

constexpr int GRAPH_LINE_COUNT = 25;
constexpr int GRAPH_LINE_WIDTH = 136;
constexpr int GRAPH_AXIS_WIDTH = 5;
constexpr int GRAPH_WINDOW = 75;  // graph positions on the screen at a time

// Characters of the PC character set.
constexpr char GRAPH_CORNER = '\xC0';
constexpr char GRAPH_UP_TEE = '\xC1';
constexpr char GRAPH_RIGHT_TEE = '\xC3';
constexpr char GRAPH_HORIZONTAL = '\xC4';
constexpr char GRAPH_CROSS = '\xC5';
constexpr char GRAPH_FULL_BLOCK = '\xDB';
constexpr char GRAPH_LOWER_HALF = '\xDC';
constexpr char GRAPH_UPPER_HALF = '\xDF';

using GraphLines = std::array<std::string, GRAPH_LINE_COUNT>;

// Every line 136 blanks.
GraphLines blank_graph_lines();

// Rebuilds lines 0 and 2: the axis with a cross every ten percent and the
// letter markers of the column (calculated columns always, graded columns
// in percentage mode), better grades written last. In points mode the
// markers stand at threshold x 100 / maximum, and none are drawn while the
// maximum is not above 0.
void draw_axis_and_markers(GraphLines& lines, int column, double maximum);

// The vertical axis and its labels, the axis and markers, the percentage
// labels, the grid lines and the bars of bins.
void draw_graph(GraphLines& lines, const grading::GraphBins& bins, int column, double maximum);

}  // namespace graph
