// The history of every mark: NAME.LOG beside the gradesheet, plain text,
// one line per change, only ever appended to. Each line ends with a short
// hash of the line before's hash and its own text, so that a line changed,
// removed or moved by hand breaks the chain. The log is never read to
// build the gradesheet.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_access.h"
#include "files/sheet_changes.h"

namespace files {

// The hash before the first line.
inline constexpr char LOG_CHAIN_START[] = "00000000";
inline constexpr std::size_t LOG_HASH_LENGTH = 8;

// NAME.LOG for NAME.QSH: the file name with "LOG" for its last three characters.
std::string log_file_name(const std::string& file_name);

// "2027-01-05 14:03" in local time.
std::string log_time(std::time_t when);

// The text of a line, without its hash:
// 2027-01-05 14:03 "00123" "ADAMS, ANN" "T-1" "Final" "72" -> "78"
// (every text in double quotes, a quote doubled, a control character as '?').
std::string log_text(std::string_view time, const SheetChange& change);

// The hash that follows previous for a line of this text (8 hex digits).
std::string chain_hash(std::string_view previous, std::string_view text);

struct LogLine {
    std::string time;
    SheetChange change;
    std::string hash;
};

// A line of the log read back; nothing when it is not of that form.
std::optional<LogLine> parse_log_line(std::string_view line);

// The lines of a log, without their line ends. CANNOT_READ, with the
// system's reason, when it cannot be read (a missing log is an empty one).
FileResult<ReadOutcome> read_log(const std::string& path, std::vector<std::string>& lines);

// 0 when every line follows the one before it; otherwise the number
// (from 1) of the first line that does not.
std::size_t first_broken_line(const std::vector<std::string>& lines);

// Appends one line per change, dated when, chained to the log's last line,
// and flushes it to the disk. The log is made with mode 0600, never through
// a link. SAVED when written; otherwise CANNOT_CREATE or WRITE_FAILED with
// the reason it was not.
FileResult<WriteOutcome> append_to_log(const std::string& path, const std::vector<SheetChange>& changes, std::time_t when);

}  // namespace files
