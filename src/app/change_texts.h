// What the undo message calls each change made on the gradesheet screen,
// composed when the change is recorded.
#pragma once

#include <string>

#include "model/gradesheet.h"

// Typing stored at row and column of the gradesheet as it was before:
// "entry HW-1 of ADAMS, ANN", "new student ADAMS, ANN", "scale of HW-1".
std::string entry_change(const Gradesheet& before, int row, int column);

// The grid commands that can change the gradesheet: Ins, Del, Up (the
// description on the Max-score line) and ALT-S.
bool grid_command_edits(int scan);

// Such a command carried out at the cursor of the gradesheet before:
// "insert column HW-3", "delete student ADAMS, ANN", "sort".
std::string command_change(const Gradesheet& before, int scan);

// The bar graph of column.
std::string graph_change(int column);
// An import of scores into column.
std::string import_change(int column);
