// Reordering and searching the students: ALT-S sorts the student lines on
// the current column; "/" and a text finds a student by name or I.D.
#pragma once

#include <string_view>

#include "grading/working_storage.h"

namespace editor {


// ALT-S: asks ascending or descending, turns calculation on and sorts.
void sort_command(grading::GradingStorage& storage);

// Sorts student lines 0..n-1 ('a' ascending, 'd' descending) on the text
// from position p (I.D. or name) or on the cell at p; letter_flag reads the
// cells as letter grades.
void sort_students(int n, char order, int gap, int position, bool letter_flag);

// Moves the cursor to the first student whose I.D. (with case) or name
// (without) begins with text: ACCEPTED; MSG_NOT_FOUND when none does, the
// cursor left where it was.
int find_student(std::string_view text);

}  // namespace editor
