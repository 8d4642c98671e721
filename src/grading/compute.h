// Student grade computation: one student's entries become the Total, Est.
// and Lettr cells and the differs marker of the student's line.
#pragma once

#include <string_view>

#include "print/stream.h"

// Recomputes student i. Does nothing while calculation is off. With a
// stream the summary is printed during the same walk; returns 27 when the
// printer-readiness check gives up, else 0.
int compute_student(int student, int printer_option, PrintStream* stream);

// compute_student without printing for every student in row order, the key
// rules and column lists read once; before_student runs ahead of each
// student (the progress mark).
void compute_all_students(void (*before_student)(int student));

// The value of a graded cell: a letter grade at its All Entries value,
// otherwise the number.
double entry_value(std::string_view cell);

// The column's scale applied (direction 0) or undone (direction 1); the
// Total column's scale for column == graded_count().
double apply_scale(double value, int column, int direction);

// Tenths rounded half up.
double round_tenth(double value);

// Two-character letter name for a value in letter-table column 0 or 1, or
// two blanks.
std::string_view letter_for_value(int table_column, double value);
