// The first table of an .ods spreadsheet (its content.xml).
#pragma once

#include "import/workbook_parts.h"

namespace importer {

// True when the archive is an OpenDocument file: it has a content.xml and
// no workbook part.
bool is_ods(zip* archive);

// The rows of the archive's first table, or the problem.
WorkbookOutcome read_ods(zip* archive);

}  // namespace importer
