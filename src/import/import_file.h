// Import files: the typed import file name and the reading of the file
// into its lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/result.h"
#include "model/gradesheet.h"

namespace importer {

// The longest line read (a school system's export of dozens of columns, or
// the program's own export of 200 columns); a longer line is skipped.
constexpr int IMPORT_LINE_MAX = 64 * 1024;
// The most a file of 200 students, a title, a header row and the
// statistics lines can hold at IMPORT_LINE_MAX a line; a larger file is
// refused before it is read.
constexpr std::int64_t IMPORT_FILE_MAX = std::int64_t{model::MAX_STUDENTS + 10} * IMPORT_LINE_MAX;
// The prompt line's room after "File name to import: ".
constexpr int IMPORT_NAME_MAX = 58;

// One line of the file that is not empty, in gradesheet characters.
struct ImportLine {
    std::string text;       // control characters kept, the line end not
    bool too_long = false;  // more than IMPORT_LINE_MAX characters (text holds the first of them)
    int number = 0;         // the line's number in the file, from 1
};

enum class FileRead { READ, CANNOT_OPEN, TOO_LARGE, NOT_TEXT, NOT_A_WORKBOOK };

struct ImportFile {
    // With the system's reason for CANNOT_OPEN, the workbook's problem for
    // NOT_A_WORKBOOK.
    files::FileResult<FileRead> result{FileRead::CANNOT_OPEN, ""};
    std::int64_t size = 0;  // bytes
    std::vector<ImportLine> lines;
};

// 1 to IMPORT_NAME_MAX characters, none of them a control character: any
// Linux path.
bool import_name_valid(std::string_view typed);

// text to show on the screen: control characters (a tab) become blanks.
std::string printable_text(std::string_view text);

// True when bytes are no text file: a workbook or other archive, a NUL
// byte, or (of 8 or more) more than one byte in 64 a control character that no text file
// holds (tab, CR, LF, form feed and the DOS end-of-file byte are text).
bool is_binary(std::string_view bytes);

// The lines of a file's bytes. A file with a UTF-16 byte-order mark is
// UTF-16, as is one whose first two characters each have a zero byte;
// otherwise each line that is well-formed UTF-8 is UTF-8 (a leading
// byte-order mark dropped) and any other line Windows-1252, or code page
// 437 when its letters read as such; all of it folded to plain ASCII.
// Lines end with LF, CR LF, CR CR LF or CR; lines of blanks only are
// skipped, as is a DOS end-of-file byte (26) at the end.
std::vector<ImportLine> import_data_lines(std::string_view bytes);

// The file at path, or a file of the same name in other letter cases in its
// directory when there is none of that exact name: CANNOT_OPEN when it
// cannot be opened or read or is no regular file (a directory, a FIFO, a
// device), TOO_LARGE (unread) above IMPORT_FILE_MAX bytes, NOT_TEXT for a
// binary file. A workbook (see is_workbook) gives the lines of its first
// sheet as CSV, or NOT_A_WORKBOOK and its problem. An end signal stops the read (screen::SessionEnded).
ImportFile read_import_file(const std::string& path);

}  // namespace importer
