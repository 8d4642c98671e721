// Six-character number cells shared by the computed cells and the
// statistics lines; set_cell puts them into a line.
#pragma once

#include <string>

namespace grading {

// Writes value with "%6.1f", or "%6.0f" when whole is set, into six[0..5].
// A text that would be wider drops its decimals, and a value of a million
// or more is written as 999999, so a cell never runs into its neighbour.
// A value that is not finite is written as 0.
void format_six(char* six, double value, bool whole);


// Copies six characters into the cell of column in line.
void put_cell(std::string& line, int column, const char* six);

}  // namespace grading
