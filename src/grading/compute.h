// Student grade computation: one student's entries become the Total, Est.
// and Lettr cells and the differs marker of the student's line.
#pragma once

#include "grading/entry_columns.h"
#include "grading/key_figures.h"
#include "grading/working_storage.h"

namespace grading {

// Recomputes student's cells. Does nothing while calculation is off or for
// a row that is no student.
void compute_student(GradingStorage& storage, int student);

// compute_student walking every key prefix, also those that contribute
// nothing, and a copy of the figures it arrived at in out (what a student's
// summary shows). False, out untouched, when nothing was computed.
bool compute_student_figures(GradingStorage& storage, int student, StudentFigures& out);

// The figures compute_student finds for student with entries (one a graded
// column, NO_ENTRY where missing) in place of the student line's, whatever
// the calculation switch; nothing is written. read_walk_rules (key_walk.h)
// has read the rules beforehand, once for any number of calls.
const StudentFigures& figures_with_entries(GradingStorage& storage, int student, const double* entries);

// The Total or Est. cell's six characters for value, as compute_student
// writes them.
void format_computed_cell(char* six, double value);

// compute_student for every student in row order, the key rules and column
// lists read once; each student line's entries are read as the student is
// computed and, with columns, kept there for the column statistics.
// The storage's progress step runs ahead of each student.
void compute_all_students(GradingStorage& storage, EntryColumns* columns);

}  // namespace grading
