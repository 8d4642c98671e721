// The class report, which names no student so it may be shown to the
// class: the Total's figures, a chart of the students per letter grade and
// one of the Totals in steps of 10 %, and per graded column its maximum,
// average, median and missing entries, all as the grid's statistics show
// them after a full recalculation.
#pragma once

#include <array>

#include "grading/working_storage.h"
#include "report/document.h"
#include "report/report_text.h"

namespace report {

constexpr int TOTAL_BINS = 11;  // 0-9 .. 90-99, then 100 and above

// How many students have each letter (A+ .. F, index as in the letter
// table) and no letter (index 14).
std::array<int, 15> letter_counts();

// Calculation must be on and the gradesheet recalculated in full.
Document class_report(grading::GradingStorage& storage, const ReportOptions& options);

}  // namespace report
