// The gradebook-xlsx command: the gradesheet file read as gradebook-csv
// reads it, written as an .xlsx workbook (export/workbook.h) whole or not
// at all.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

#include "export/workbook.h"

namespace exporter {

// gradebook-xlsx on its arguments (without the program name). OUT must end
// in .xlsx and, when it exists, be a workbook; `-` is standard output when
// that is no terminal. The workbook and the library's temporary files are
// written beside OUT, the finished workbook is checked part by part, and
// only then is it renamed over OUT (or copied to standard output): any
// failure leaves OUT as it was. 0 on success, 1 on any failure, 2 for a
// command line it does not take.
int xlsx_command(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err);

}  // namespace exporter
