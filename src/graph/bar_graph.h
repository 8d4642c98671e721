// The bar-graph screen of one column: the students' scaled percentages from
// 0 to 130 with the letter boundaries on the axis, the scale commands and,
// on the Total column, the boundaries of the Total Grade column.
#pragma once

#include <string>
#include <vector>

// Runs the screen for graded or calculated column until Esc; recalculates
// the gradesheet on leaving when a scale or boundary was changed, then
// checks the letter-conversion table's sequence.
void bar_graph(int column);

// The messages a scale command (a text beginning with '*', '+' or '-')
// earns, in the order they are shown; none when it is accepted.
std::vector<int> scale_refusals(const std::string& text, int column);

// The grade (0 "A+" .. 14 "F-") a typed text names, a single letter
// standing for the plain grade; -1 for any other text.
int typed_grade(std::string text);

// A new Total Grade boundary: at most 5 characters, a whole number from 0
// to 130 (percentage mode) or 99999 (points mode).
bool boundary_accepted(const std::string& text, double& value);
