// The stored text of the workbook's number cells made the shortest decimal
// of each value. The workbook library writes every number with 16
// significant digits, so a cell that holds 82.9 would be stored as
// 82.90000000000001: the same double, but not the text a school system
// reading the XML should get.
#pragma once

#include <string>

#include "files/result.h"

namespace exporter {

// The number cells of a worksheet part as the workbook library writes them
// (<c r=".." s=".."><v>NUMBER</v></c>; text cells carry a t attribute)
// with each NUMBER in its shortest form; everything else as it stands.
std::string shortest_numbers(const std::string& worksheet_xml);

// Rewrites the worksheet parts of the finished workbook at path (libzip
// writes the new archive beside it and renames it over path). SAVED, else
// WRITE_FAILED with the reason.
files::FileResult<files::WriteOutcome> store_numbers_exactly(const std::string& path);

}  // namespace exporter
