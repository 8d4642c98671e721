// What the undo message calls each change made on the gradesheet screen,
// composed when the change is recorded.
#pragma once

#include <string>

#include "model/gradesheet.h"

namespace app {

// Typing stored at row and column of the gradesheet as it was before:
// "entry HW-1 of ADAMS, ANN", "new student ADAMS, ANN", "scale of HW-1".
std::string entry_change(const model::Gradesheet& before, int row, int column);

// The gradesheet keys' changes, each carried out at the cursor of the
// gradesheet before: "insert student", "insert column HW-3" (the key of the
// new column), "delete student ADAMS, ANN", "delete column HW-3",
// "description of HW-3", "sort", "bar graph of HW-3", "import into HW-3".
std::string insert_student_change(const model::Gradesheet& before);
std::string insert_column_change(const model::Gradesheet& before);
std::string delete_student_change(const model::Gradesheet& before);
std::string delete_column_change(const model::Gradesheet& before);
std::string description_change(const model::Gradesheet& before);
std::string sort_change(const model::Gradesheet& before);
std::string graph_change(const model::Gradesheet& before);
std::string import_change(const model::Gradesheet& before);

}  // namespace app
