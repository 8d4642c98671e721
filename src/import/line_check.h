// The check of one import line, before anything is imported, and the entry
// an accepted score becomes. Pure: a line and the rules in, the fields and
// the reason a line is skipped out.
#pragma once

#include <string>
#include <string_view>

#include "import/import_file.h"
#include "import/table.h"

namespace importer {

struct CheckRules {
    ImportForm form = ImportForm::NAMES_ONLY;
    int id_chars = 0;            // most characters of an I.D. (the I.D. width less one)
    bool letter_column = false;  // scores: the import column takes letter grades
    ImportLayout layout;         // the separator, and the columns of a table
};

// An accepted score of the other kind than its column's entries.
enum class MixedEntry { NONE, NUMBER_INTO_LETTERS, LETTER_INTO_NUMBERS };

// Whether a line is imported; a skipped line's reason says why
// ("I.D. 123456 is longer ...").
enum class LineRead { TAKEN, SKIPPED };

struct LineCheck {
    std::string first;   // the name, or the I.D. by which scores are matched
    std::string second;  // the I.D. or the score; empty for names only
    files::FileResult<LineRead> result{LineRead::TAKEN, ""};
    bool statistics = false;  // a statistics or "Points Possible" line: no student, never counted
    bool shortened = false;   // the name was shortened to fit the name field
    bool marked = false;      // the score is a code (EX, ABS, INC, N/A, -): nothing is imported
    bool trailing_empty = false;  // the line ended in empty fields beyond the form's
    MixedEntry mixed = MixedEntry::NONE;
};

// Without a header row, a line cut at its first control character other
// than the separator that holds as many double quotes as its form requires
// (2 for names only, else 4) has its fields between the first and second
// and the third and fourth quote. Any other line, and every line of a
// table, is read as fields split at the separator: it may hold no control
// character but the separator, and must have as many fields as the form (1
// or 2) or at most as many as the header row; trailing empty fields beyond
// those are ignored. An unquoted "LAST, FIRST" split at a comma separator
// is put together again; a field of digits only is the I.D. (a number the
// score) whichever comes first. Every field is trimmed, a name's runs of
// blanks made one, "LAST, FIRST" written with one blank after the comma,
// and a name too long for the name field shortened. A score is read as a
// file writes it: a decimal comma, a trailing '%', more decimals than the
// cell holds (rounded half up), a code for no score.
LineCheck check_import_line(const ImportLine& line, const CheckRules& rules);

// name with its runs of blanks made one and one blank after its comma.
std::string normal_name(std::string_view name);

// A name of more than NAME_WIDTH characters shortened: in "LAST, FIRST"
// the first names become initials, then only the first initial stays, then
// the last name is cut; any other name is cut.
std::string fit_name(std::string_view name);

// The text stored for an accepted score that is not blank. With no
// conversion (base -1) the score itself. Into a letter column a number n
// becomes the letter of n * 100 / base (F when none), a one-letter grade
// gets its blank; into a numeric column a letter grade becomes its All
// Entries threshold times column_max / 100.
std::string entry_for_score(std::string_view score, bool letter_column, double base, double column_max);

}  // namespace importer
