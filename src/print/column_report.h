// One column's results: every student with the column's entry, the entry
// after the column's scale, the percentage correct and the letter grade.
#pragma once

#include "print/furniture.h"

namespace print {

// Column: a graded column, Total, Est. or Lettr. Pages of 50 students; a
// gradesheet without students prints nothing. 27 when the user stopped it
// at a readiness question.
int print_column_report(PrintJob& job, int column);

}  // namespace print
