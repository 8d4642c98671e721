// The bar-graph screen of one column: the students' scaled percentages from
// 0 to 130 with the letter boundaries on the axis, the scale commands and,
// on the Total column, the boundaries of the Total Grade column.
#pragma once

#include "grading/working_storage.h"

namespace graph {


// Runs the screen for graded or calculated column until Esc; recalculates
// the gradesheet on leaving when a scale or boundary was changed, then
// checks the letter-conversion table's sequence.
void bar_graph(grading::GradingStorage& storage, int column);

}  // namespace graph
