// Import files: the typed import file name and the reading of the file
// into its lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace importer {

// Longer lines are reported by the check pass and never imported.
constexpr int IMPORT_LINE_MAX = 254;
// The prompt line's room after "File name to import: ".
constexpr int IMPORT_NAME_MAX = 58;

// One line of the file that is not empty, in gradesheet characters.
struct ImportLine {
    std::string text;       // control characters kept, the line end not
    bool too_long = false;  // more than IMPORT_LINE_MAX characters (text holds the first of them)
    int number = 0;         // the line's number in the file, from 1
};

// 1 to IMPORT_NAME_MAX characters, none of them a control character: any
// Linux path.
bool import_name_valid(std::string_view typed);

// text to show on the screen: control characters (a tab) become blanks.
std::string printable_text(std::string_view text);

// The lines of a file's bytes: the character set found and decoded (see
// import_text); lines end with LF, CR LF, CR CR LF or CR; lines of blanks
// only are skipped, as is a DOS end-of-file byte (26) at the end.
std::vector<ImportLine> import_data_lines(std::string_view bytes);

// The lines of the file at path, or of a file of the same name in other
// letter cases in its directory when there is none of that exact name;
// nothing when it cannot be opened or read, or is no regular file (a
// directory, a FIFO, a device). A workbook (see is_workbook) gives the
// lines of its first sheet as CSV, or nothing and its problem.
std::optional<std::vector<ImportLine>> read_import_file(const std::string& path, std::string& problem);

}  // namespace importer
