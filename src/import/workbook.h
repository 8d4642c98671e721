// Workbooks as import files: the first worksheet of an .xlsx workbook (or
// the first table of an .ods spreadsheet) read into rows of text fields,
// which the import then reads as a CSV file. Pure: bytes in, rows out; the
// ZIP container is read with libzip and the XML with expat.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/workbook_parts.h"

namespace importer {

// True when the file is to be read as a workbook: its bytes begin as a ZIP
// container or an encrypted workbook (or old .xls) does, or its name ends
// in .xlsx, .xlsm or .ods in any case.
bool is_workbook(std::string_view name, std::string_view bytes);

// The first sheet of the workbook in bytes (see WorkbookOutcome). A
// damaged or encrypted workbook, an old .xls and a workbook without a
// worksheet give no rows and their problem in one line.
WorkbookOutcome read_workbook(std::string_view bytes);

// The rows as CSV text, every field in double quotes, records ending in
// CR LF, so that the CSV reader reads them as a spreadsheet's CSV file
// with the sheet's row numbers as its line numbers.
std::string workbook_csv(const std::vector<WorkbookRow>& rows);

}  // namespace importer
