// Import files with a header row, as school systems and spreadsheets write
// them: the header names the columns, the import takes the ones it needs
// and ignores the others. Pure: the first lines in, the layout out.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/result.h"

namespace importer {

enum class ImportForm { NAMES_ONLY, NAMES_AND_IDS, SCORES_BY_NAME, SCORES_BY_ID };

inline bool scores_form(ImportForm form) { return form == ImportForm::SCORES_BY_NAME || form == ImportForm::SCORES_BY_ID; }

// How the lines of one file are read.
struct ImportLayout {
    char separator = ',';
    bool table = false;                // a header row names the columns
    int header_line = -1;              // its index among the data lines; the lines above it are titles
    std::vector<std::string> headers;  // the header row's fields, trailing empty ones dropped
    int name = -1;                     // the column of whole names, or
    int last = -1, first = -1;         // the columns of last and first names
    int id = -1;
    int score = -1;
    std::vector<int> score_choices;    // several columns could hold the scores: the user picks one
};

// What the import column is called, and the other graded columns of the
// gradesheet (key, description): a header may name any of them.
struct ColumnNames {
    std::string key;
    std::string description;
    std::vector<std::pair<std::string, std::string>> others = {};
};

// What came of reading a file's layout: READ, or nothing to import (no
// data, only a header row), or a header row the import cannot take its
// columns from; the reason says why in words.
enum class LayoutRead { READ, NOTHING_TO_IMPORT, HEADER_REFUSED };

struct LayoutOutcome {
    ImportLayout layout;
    files::FileResult<LayoutRead> result{LayoutRead::READ, ""};
};

// The layout of a file whose first data lines are first_lines. A line is a
// header row when its fields, split at separator, hold no number and one
// of them is a header the import knows (letters in any case; blanks, dots,
// underscores and dashes ignored, '#' and "No." read as number): a name,
// last or first name, I.D. or score header, in English, German or French,
// or, with scores, the column's key or description. Lines of at most one
// field above it are titles. A header row must name the columns the form
// needs. The score column is the one named as the import column, else one
// named score, points or mark, else one no other rule claims; a header
// that names another column of the gradesheet or is no score (grade level,
// homeroom, e-mail, dates, totals ...) never is. Several candidates leave
// the choice to the user (score_choices). The I.D. is the school's number
// (student id, SIS user id, ID number, OrgDefinedId) before a plain ID, a
// learning platform's own; headers are read as header_title gives them.
LayoutOutcome read_layout(const std::vector<std::string_view>& first_lines, char separator, ImportForm form,
                          const ColumnNames& column);

// A column of the file whose header names a graded column of the
// gradesheet.
struct ColumnPair {
    int file_column;
    int sheet_column;  // the graded column's index
};

// The columns of a table whose headers name a graded column (its key or
// description, given in `columns` as pairs of key and description, in the
// gradesheet's order), each graded column once: the first header that
// names it; the columns of names and I.D.s never.
std::vector<ColumnPair> matching_columns(const ImportLayout& layout,
                                         const std::vector<std::pair<std::string, std::string>>& columns);

// A header without a learning platform's decorations: "Quiz 1 (48001)",
// "Assignment: Quiz 1", "Quiz 1 Points Grade <Numeric MaxPoints:10>" and
// "Quiz 1 [Total Pts: 10 Score] |1234567" are "Quiz 1".
std::string header_title(std::string_view header);

// The lines of a table that are no students: the statistics lines of the
// program's own export, its Max-score and Scale records, and a "Points
// Possible" line.
bool is_statistics_name(std::string_view name);

// A name from a last and a first name as the file writes them: "LAST,
// FIRST", or the one of them that is not empty.
std::string name_from_parts(std::string_view last, std::string_view first);

}  // namespace importer
