// The first worksheet of an .xlsx workbook: the package's relationships
// lead to the workbook, its first worksheet, the shared strings and the
// styles that tell dates from numbers.
#pragma once

#include "import/workbook_parts.h"

namespace importer {

// The rows of the archive's first worksheet, or the problem.
WorkbookOutcome read_xlsx(zip* archive);

// The date and time of a serial day number as 2027-01-31, with its time
// as 2027-01-31 08:30 when `time`, or the time alone as 08:30 when not
// `date`; days count from 1900 (with its 29 February that never was) or,
// with date1904, from 1904. Empty for a serial out of range.
std::string serial_date_text(double serial, bool date1904, bool date, bool time);

// The kind of a number format: 1 a date, 2 a time, 3 both, 0 neither.
int number_format_kind(int format_id, std::string_view format_code);

}  // namespace importer
