// The gradesheet as an .xlsx workbook (libxlsxwriter): one worksheet named
// after the gradesheet file with a bold header row frozen with the I.D. and
// name columns, numbers as number cells, every other field a text cell
// (never a formula), missing entries empty; and a "Categories" worksheet of
// the key prefixes.
#pragma once

#include <string>
#include <string_view>

#include "export/records.h"

namespace exporter {

// The worksheet name for the gradesheet file at path: its name without a
// .QSH extension, with the characters a worksheet name may not hold made
// '_' and cut to 31; "Grades" when that leaves nothing or "Categories".
std::string worksheet_name_for(std::string_view path);

// How many worksheets write_workbook makes.
int workbook_worksheet_count();

// Writes the workbook of the gradesheet in `sheet` to path, the library's
// temporary files in the directory temporaries. Nothing of the library's
// own messages reaches standard error. Empty on success, else the
// system's reason for the failure.
std::string write_workbook(const std::string& path, const std::string& temporaries,
                           const std::string& worksheet_name, const ExportOptions& options);

}  // namespace exporter
