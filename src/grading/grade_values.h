// The values the grading reads from cells: entries, scales, rounding and
// the letter of a value.
#pragma once

#include <string_view>

namespace grading {

// The value of a graded cell: a letter grade at its All Entries value,
// otherwise the number.
double entry_value(std::string_view cell);

// The column's scale applied (direction 0) or undone (direction 1); the
// Total column's scale for column == graded_count().
double apply_scale(double value, int column, int direction);

// A value in whole tenths, rounded half up for every sign.
long long tenths_half_up(double value);

// Tenths rounded half up.
double round_tenth(double value);

// Two-character letter name for a value in letter-table column 0 or 1, or
// two blanks.
std::string_view letter_for_value(int table_column, double value);

}  // namespace grading
