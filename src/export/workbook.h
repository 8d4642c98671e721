// The gradesheet as an .xlsx workbook (libxlsxwriter): a worksheet named
// after the gradesheet file with the header rows (keys, Max-score, Scale)
// frozen with the I.D. and name columns and set up for printing, numbers as
// number cells in the decimals they were saved with, every other field a
// text cell (never a formula); a "Categories" worksheet of the key
// prefixes' rules and the letter table; a "Distribution" worksheet of the
// Totals with its charts.
#pragma once

#include <string>
#include <string_view>

#include "export/records.h"
#include "files/result.h"

namespace exporter {

// The worksheet name for the gradesheet file at path: its name without a
// .QSH extension, with the characters a worksheet name may not hold (and
// bytes that are no UTF-8 character) made '_', cut to 31 UTF-16 units
// without splitting a character; "Grades" when that leaves nothing or the
// name of another worksheet.
std::string worksheet_name_for(std::string_view path);

// How many worksheets write_workbook makes.
int workbook_worksheet_count();

// Writes the workbook of the gradesheet in `sheet` to path, the library's
// temporary files in the directory temporaries. Nothing of the library's
// own messages reaches standard error. SAVED, else WRITE_FAILED with the
// system's reason for the failure.
files::FileResult<files::WriteOutcome> write_workbook(const std::string& path, const std::string& temporaries,
                                                      const std::string& worksheet_name,
                                                      const ExportOptions& options);

}  // namespace exporter
