// What the student and class reports share: their options, the heading
// (course, semester, what the report is, its date, the gradesheet), and
// the texts of cells and numbers.
#pragma once

#include <string>
#include <string_view>

#include "report/document.h"
#include "text/text.h"

namespace report {

struct ReportOptions {
    std::string date;        // as printed: "2 January 2027"
    std::string sheet_name;  // the gradesheet file's name without .QSH
    int needed_column = -1;  // a graded column: the needed-score line for it
};

// Course, semester, what (with the date) and the gradesheet's name; the
// first of them is the title.
void add_heading(Document& document, std::string_view what, const ReportOptions& options);

using text::trimmed;

// printf into a string.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A weight or a count as typed: 40, 12.5.
std::string short_number(double value);

// A Total or Est. value as the grid's cell shows it, without its blanks.
std::string computed_cell_text(double value);

// A statistics cell of a column, "-" when blank.
std::string statistics_text(int row, int column);

}  // namespace report
