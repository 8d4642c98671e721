// Import files with a header row, as school systems and spreadsheets write
// them: the header names the columns, the import takes the ones it needs
// and ignores the others. Pure: the first line in, the layout out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace importer {

enum class ImportForm { NAMES_ONLY, NAMES_AND_IDS, SCORES_BY_NAME, SCORES_BY_ID };

// How the lines of one file are read.
struct ImportLayout {
    char separator = ',';
    bool table = false;                // the first line is a header row, not data
    std::vector<std::string> headers;  // the header row's fields, trailing empty ones dropped
    int name = -1;                     // the column of whole names, or
    int last = -1, first = -1;         // the columns of last and first names
    int id = -1;
    int score = -1;
};

// What the import column is called: a header may name it.
struct ColumnNames {
    std::string key;
    std::string description;
};

struct LayoutOutcome {
    ImportLayout layout;
    std::string problem;  // why the header row cannot be imported from; empty when it can
};

// The layout of a file whose first line (not empty) is first_line. The
// line is a header row when its fields, split at separator, hold no
// number and one of them is a header the import knows (letters in any
// case, blanks and dots ignored): a name, last or first name, I.D. or
// score header, or, with scores, the column's key or description. A header
// row must then name the columns the form needs; the score column is the
// one named as the column, else the one named score/grade/points/mark, else
// the only one that is neither name nor I.D.
LayoutOutcome read_layout(std::string_view first_line, char separator, ImportForm form, const ColumnNames& column);

// A name from a last and a first name as the file writes them: "LAST,
// FIRST", or the one of them that is not empty.
std::string name_from_parts(std::string_view last, std::string_view first);

}  // namespace importer
