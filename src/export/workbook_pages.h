// The workbook's worksheets beside the grades: the rules of the key
// prefixes with the letter table, and the spread of the Totals with its
// charts.
#pragma once

#include <string_view>

#include "export/workbook_cells.h"

namespace exporter {

constexpr std::string_view CATEGORIES = "Categories";
constexpr std::string_view DISTRIBUTION = "Distribution";

// Each key prefix with its description, what it counts as, Max Grade,
// # to drop, % of Total Grade and optional grading; below them the
// letter-conversion table.
void write_categories(Worksheet& w);

// Students per letter grade of the Total and per tenth of the Total, each
// table with a column chart of the library's own beside it.
void write_distribution(Worksheet& w);

}  // namespace exporter
