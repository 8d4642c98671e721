// The screens that open an import: the explanation with its options, the
// refusal when I.D.s are asked for without an I.D. field, the file name
// and, for scores, the confirmation of the column.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "import/import_file.h"

namespace importer {

enum class ImportMode { NAMES, SCORES };

// The explanation of the mode and its options; 1 or 2, or 0 when the user
// chose 0 or pressed Esc.
int choose_import_option(ImportMode mode);

// Option 2 on a gradesheet without I.D. field: the explanation on the
// cleared screen, shown until a key. True when it was shown (the import
// ends).
bool refuse_missing_id_field(ImportMode mode);

// "File name to import: " until a valid name or Esc, then the file's
// lines. Nothing when the user pressed Esc or the file could not be opened
// ("unable to open file" shown).
std::optional<std::vector<ImportLine>> ask_import_file();

// An import's own error on the message line, as show_error shows the
// numbered messages: "Error, " and text, until a key; then the message line
// and the prompt line after the file name's start are blanked.
void show_import_error(std::string_view text);

// Scores: the key and description of the column and "Is this correct"; true
// on y.
bool confirm_import_column(int column);

}  // namespace importer
