// The print menu and the start of a print job: the I.D. and pause
// questions, the printer opened for the job and closed however it ends.
#pragma once

#include "grading/working_storage.h"

namespace print {


// Kinds of print job.
constexpr int PRINT_SHEET_DEFAULT = 1;     // the gradesheet, default printer settings
constexpr int PRINT_SHEET_CONFIGURED = 2;  // the gradesheet, the configuration's settings
constexpr int PRINT_ALL_SUMMARIES = 3;     // a grade summary for every student
constexpr int PRINT_ONE_SUMMARY = 4;       // the grade summary of one student
constexpr int PRINT_COLUMN = 5;            // names and scores of one column

// The menu of the main menu's "(P)rint": 1 to 3 print, 4 and 5 explain
// ALT-P on the gradesheet, Esc returns.
void print_menu(grading::GradingStorage& storage);

// Runs a job of kind 1 to 5; argument is the student of kind 4 and the
// column of kind 5.
void print_job(grading::GradingStorage& storage, int kind, int argument);

// ALT-P on the gradesheet with the cursor on row line row and current
// column column: the summary of a student from the name or I.D. column,
// the column report from any column; nothing elsewhere.
void print_from_grid(grading::GradingStorage& storage, int row, int column);

}  // namespace print
