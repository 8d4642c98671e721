// The gradesheet as an .xlsx workbook (libxlsxwriter): one worksheet named
// after the gradesheet file with a bold header row frozen with the I.D. and
// name columns, numbers as number cells, every other field a text cell
// (never a formula), missing entries empty; and a "Categories" worksheet of
// the key prefixes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "export/records.h"

namespace exporter {

// The worksheet name for the gradesheet file at path: its name without a
// .QSH extension, with the characters a worksheet name may not hold made
// '_' and cut to 31; "Grades" when that leaves nothing or "Categories".
std::string worksheet_name_for(std::string_view path);

// Writes the workbook of the gradesheet in `sheet` to path (libxlsxwriter
// creates or truncates it). Empty on success, else the library's reason.
std::string write_workbook(const std::string& path, const std::string& worksheet_name, const ExportOptions& options);

// gradebook-xlsx on its arguments (without the program name): FILE is read
// as gradebook-csv reads it and the workbook written under a temporary name
// beside OUT, then renamed over it, so a failure leaves no partial
// workbook. 0 on success, 1 on any failure, 2 for a command line it does
// not take.
int xlsx_command(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err);

}  // namespace exporter
