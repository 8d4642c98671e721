// The check pass: every data line is checked before anything is imported;
// a line the import cannot take is skipped with its reason, mixed entries
// are confirmed once.
#pragma once

#include <string>
#include <vector>

#include "import/import_file.h"
#include "import/line_check.h"

namespace importer {

// One import from its check to its end.
struct ImportRun {
    CheckRules rules;
    int column = 0;                 // scores: the import column
    std::string file_name;          // as the screens name it
    std::vector<ImportLine> lines;  // the data lines, in file order
    std::vector<LineCheck> checks;  // one per line, filled by the check pass
    double base = -1.0;             // conversion base: -1 none, 0 letters into numbers
};

// How a file's lines are read: the separator found from all of them, lines
// of separators and blanks only dropped, a header row (and the titles above
// it) read and taken out of the data. result says why nothing can be
// imported: no data ("nothing to import: ..."), or a header row without
// the columns the form needs.
struct FileLayout {
    ImportLayout layout;
    ImportLine header;              // the header row, when there is one
    std::vector<ImportLine> lines;  // the data lines
    files::FileResult<LayoutRead> result{LayoutRead::READ, ""};
};
FileLayout read_file_layout(std::vector<ImportLine> lines, ImportForm form, const ColumnNames& column);

// Tells the user why nothing can be imported from file, when it says so;
// false when it can be imported from.
bool report_layout_problem(const FileLayout& file);

// The file's lines into run (its form already set): the separator found
// from all of them, lines of separators and blanks only dropped, a header
// row (and the titles above it) read and taken out of the data. ACCEPTED;
// prompt::TOLD, the user told why, when nothing can be imported: no data,
// or a header row without the columns the form needs.
int prepare_import(ImportRun& run, std::vector<ImportLine> lines, const ColumnNames& column);

// The fields of a learning platform's "Points Possible" line of a table,
// trimmed; none when there is no such line.
std::vector<std::string> points_possible(const ImportRun& run);

// Every line checked: ACCEPTED; prompt::TOLD when the user declined a
// mixed entry.
int run_check_pass(ImportRun& run);

// The checks of the lines that are imported: neither skipped nor a
// statistics line.
bool is_taken(const LineCheck& check);

// "; 2 lines skipped; line 14: the score 'x' is not a score" for the lines
// the check pass skipped; empty when there are none.
std::string skipped_summary(const ImportRun& run);

// A summary on the message line when it fits there; a longer one is shown
// on the prompt and message lines until a key, and its first part stays
// as the note.
void post_summary_text(const std::string& summary);

}  // namespace importer
