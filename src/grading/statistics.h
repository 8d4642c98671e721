// Column statistics: the four statistics lines, and the sorted value lists
// of the Total, Est. and Lettr columns kept between recalculations.
#pragma once

#include <string_view>

#include "grading/entry_columns.h"
#include "grading/working_storage.h"
#include "model/gradesheet.h"

namespace grading {

void column_statistics(GradingStorage& storage, int column);
// column_statistics of every graded column in order from the entries in
// columns (read from the sheet as it stands), which it sorts in place; the
// storage's progress step runs ahead of each column.
void all_column_statistics(GradingStorage& storage, EntryColumns& columns);
void calculated_statistics();
void rebuild_calculated_lists();
// A student's values out of the lists; nothing when its Total and Est. are blank.
void remove_student_values(int student);
void insert_student_values(int student);

// The letter nearest to value in letter-table column 0 or 1, never rounded up
// to A+; empty when value lies below every reachable letter.
std::string_view nearest_letter(int table_column, double value);

}  // namespace grading
