// The check pass: every data line is checked and shown with its messages
// before anything is imported; mixed entries are confirmed once.
#pragma once

#include <vector>

#include "import/import_file.h"
#include "import/line_check.h"

namespace importer {

// One import from its check to its end.
struct ImportRun {
    CheckRules rules;
    int column = 0;                 // scores: the import column
    std::vector<ImportLine> lines;  // the data lines, in file order
    std::vector<LineCheck> checks;  // one per line, filled by the check pass
    double base = -1.0;             // conversion base: -1 none, 0 letters into numbers
};

// The file's lines into run (its form already set): the separator found,
// lines of separators and blanks only dropped, a header row read and taken
// out of the data. False, the user told why, when nothing can be imported:
// no data, or a header row without the columns the form needs.
bool prepare_import(ImportRun& run, std::vector<ImportLine> lines, const ColumnNames& column);

// True when every line passed and the mixed entries were confirmed; false
// when the user stopped or the file has errors (then told so).
bool run_check_pass(ImportRun& run);

}  // namespace importer
