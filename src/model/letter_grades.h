// Letter grades: what a letter grade stands for through the letter table,
// the cells that hold one and the letter-graded columns. The pure text
// routines are in text/text.h.
#pragma once

#include <string_view>

namespace model {

// The threshold of a letter grade in letter-table column 0 (All Entries) or
// 1 (Total Grade); -1.0 when the text is not an accepted letter grade.
double letter_to_percent(std::string_view text, int table_column);

// A six-character cell that ends in a letter grade (one letter_to_percent
// takes in the All Entries column).
bool is_letter_grade_cell(std::string_view cell);

// Graded column column takes letter grades: its Max-score cell ends in one.
bool column_letter_graded(int column);

}  // namespace model
