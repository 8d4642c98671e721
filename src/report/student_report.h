// One student's progress report: every key prefix with its entries (the
// dropped and the missing ones marked), its percentage, then the Total,
// Est. and letter, all from the grading's own computation of the student,
// as the grid and the printed summary show them.
#pragma once

#include "grading/working_storage.h"
#include "report/document.h"
#include "report/report_text.h"

namespace report {

// Calculation must be on; the student's cells are recomputed as the summary
// print-out recomputes them.
Document student_report(grading::GradingStorage& storage, int student, const ReportOptions& options);

}  // namespace report
