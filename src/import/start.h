// The screens that open an import: the explanation with its options, the
// refusal when I.D.s are asked for without an I.D. field, the file name
// and, for scores, the choice and confirmation of the column.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_file.h"
#include "import/table.h"

namespace importer {

enum class ImportMode { NAMES, SCORES };

// The explanation of the mode and its options; 1 or 2, or 0 when the user
// chose 0 or pressed Esc.
int choose_import_option(ImportMode mode);

// Option 2 on a gradesheet without I.D. field: the explanation on the
// cleared screen, shown until a key. prompt::TOLD when it was shown (the
// import ends), ACCEPTED when the gradesheet has the field.
int refuse_missing_id_field(ImportMode mode);

struct TypedFile {
    std::string name;  // the file's name without its directory, for the screens
    std::vector<ImportLine> lines;
};

// "File name to import: " until a valid name or Esc, then the file's
// lines. Nothing when the user pressed Esc or the file could not be taken:
// "unable to open file", a file too large or no text file (then told so).
std::optional<TypedFile> ask_import_file();

// An import's own error on the message line, as show_error shows the
// numbered messages: "Error, " and text, until a key; then the message line
// and the prompt line after the file name's start are blanked.
void show_import_error(std::string_view text);

// An error that makes the whole file wrong, from row 8 of the import
// screen, then "Press any key to continue" until a key.
void refuse_file(std::string_view text);

// text in lines of at most 80 characters, broken at blanks.
std::vector<std::string_view> wrapped(std::string_view text);

// "Error found in import file, please fix and try again." and a wait.
void report_file_errors();

// Scores: several columns of the file could hold the scores; the user
// picks one of layout.score_choices into layout.score. ACCEPTED, or
// prompt::TOLD on Esc.
int choose_score_column(ImportLayout& layout, const std::string& file_name, std::string_view key);

// Scores: the key and description of the column, what the file gives
// (its column, or the field beside each name or I.D.) and "Is this
// correct"; ACCEPTED on y, prompt::TOLD otherwise. The column's Max-score
// beside the file's Points Possible when there are points.
int confirm_import_column(int column, const ImportLayout& layout, const std::string& file_name, bool by_id,
                          std::string_view points = "");

// Scores: the file's columns that name graded columns (pairs), as "Quiz 1
// -> Q-1, Unit test -> T-1" (with the file's Points Possible and the
// Max-score when points gives them), and whether all of them are
// imported: 'y', 'n' (only into the column under the cursor) or Esc.
int confirm_import_columns(const std::vector<ColumnPair>& pairs, const ImportLayout& layout,
                           const std::vector<std::string>& points, const std::string& file_name, std::string_view key);

}  // namespace importer
