// The layouts gradebook-csv --layout writes: the files that the grade
// imports of learning platforms and school systems read, each with the
// header names and rules of its kind. Every entry is the counted score
// (the entry as the Total counts it, scaled) with the points possible.
#pragma once

#include <string>
#include <string_view>

namespace exporter {

// What --layout help shows: each layout's name and what it is for, a line
// each.
std::string layout_help();

bool layout_known(std::string_view name);

// The gradesheet as the file of layout `name` (one layout_known takes).
std::string layout_file(std::string_view name);

// The counted score of graded column `column` for student: the entry's
// value (a letter grade at its All Entries value) with the column's scale
// applied; -1 for a missing entry or one that is no score.
double counted_score(int student, int column);

// The column's points possible: its Max-score as a value; -1 when blank.
double points_possible(int column);

// A value in hundredths, rounded half up, without trailing zeros: 8.5,
// 91.88, 10.
std::string layout_number(double value);

}  // namespace exporter
