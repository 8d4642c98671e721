// The check of one import line, before anything is imported, and the entry
// an accepted score becomes. Pure: a line and the rules in, the fields and
// the messages out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/import_file.h"
#include "import/table.h"

namespace importer {

struct CheckRules {
    ImportForm form = ImportForm::NAMES_ONLY;
    int id_chars = 0;            // most characters of an I.D. (the I.D. width less one)
    bool letter_column = false;  // scores: the import column takes letter grades
    ImportLayout layout;         // the separator, and the columns of a table
};

// Screen rows of the check-pass messages.
constexpr int CHECK_QUOTES_ROW = 8;
constexpr int CHECK_ID_ROW = 9;
constexpr int CHECK_NAME_ROW = 10;
constexpr int CHECK_SCORE_ROW = 11;

struct CheckMessage {
    int row;
    std::string text;
};

// An accepted score of the other kind than its column's entries.
enum class MixedEntry { NONE, NUMBER_INTO_LETTERS, LETTER_INTO_NUMBERS };

struct LineCheck {
    std::string first;   // field 1: the name, or the I.D. by which scores are matched
    std::string second;  // field 2: the I.D. or the score; empty for names only
    std::vector<CheckMessage> messages;  // empty when the line passed
    MixedEntry mixed = MixedEntry::NONE;
};

// Without a header row, a line cut at its first control character other
// than the separator that holds as many double quotes as its form requires
// (2 for names only, else 4) has its fields between the first and second
// and the third and fourth quote. Any other line, and every line of a
// table, is read as fields split at the separator: it may hold no control
// character but the separator, and must have as many fields as the form (1
// or 2) or at most as many as the header row; trailing empty fields beyond
// those are ignored. A table's name may come from last and first name
// columns. A letter grade's letter is taken in either case.
LineCheck check_import_line(const ImportLine& line, const CheckRules& rules);

// The text stored for an accepted score that is not blank. With no
// conversion (base -1) the score itself. Into a letter column a number n
// becomes the letter of n * 100 / base (F when none), a one-letter grade
// gets its blank; into a numeric column a letter grade becomes its All
// Entries threshold times column_max / 100.
std::string entry_for_score(std::string_view score, bool letter_column, double base, double column_max);

}  // namespace importer
