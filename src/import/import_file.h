// Import files: the rules for a typed import file name and the reading of
// the file into its data lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Longer lines are reported by the check pass and never imported.
constexpr int IMPORT_LINE_MAX = 254;
constexpr int IMPORT_NAME_MAX = 25;

// One data line, converted to gradesheet characters and cut at its first
// control character.
struct ImportLine {
    std::string text;
    bool too_long = false;  // more than IMPORT_LINE_MAX characters
};

// 1 to 25 characters: letters, digits, '/' or '\' as directory separators
// and at most one '.', neither last nor followed by more than three
// characters; at most 8 letters and digits in the name proper before the
// '.'. No drive letters: ':' is refused.
bool import_name_valid(std::string_view typed);

// The path to open for a valid typed name: '\' becomes '/', the case stays.
std::string import_path(std::string_view typed);

// The data lines of a file's bytes: a UTF-8 byte-order mark at the start
// is skipped, UTF-8 accented letters become plain letters and any other
// byte of 128 or more '?'; lines end with LF, CR LF, CR CR LF or CR, each
// line is cut at its first control character and the data ends at the end
// of the bytes or at the first line that is empty once cut.
std::vector<ImportLine> import_data_lines(std::string_view bytes);

// The data lines of the file at path, which is closed again before this
// returns; nothing when it cannot be opened or read, or is no regular file
// (a directory, a FIFO, a device).
std::optional<std::vector<ImportLine>> read_import_file(const std::string& path);
