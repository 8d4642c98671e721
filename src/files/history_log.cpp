/*
 * Keeps a text log of changes to a gradesheet in which each line ends with a hash of its own text
 * and of the hash before it. append_to_log takes up the chain at the last line of the file, builds
 * the new lines with log_text and chain_hash, and writes them to the disk. For reading, read_log
 * gives the raw lines, first_broken_line recomputes the chain over them, and parse_log_line takes
 * a single line apart. The layout made by log_text and the one parsed must stay the same.
 */
#include "files/history_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <filesystem>

#include "files/file_access.h"
#include "files/file_version.h"
#include "text/text.h"

namespace files {

namespace {

// Read and write for the owner; it applies when the log is created, and an existing log keeps its
// own mode.
constexpr mode_t LOG_MODE = 0600;
// The last line is found in the log's last bytes; a line is far shorter.
constexpr off_t TAIL_BYTES = 4096;

// A quote inside the text is doubled, so a"b becomes "a""b". Control characters turn into '?', so
// a line feed in a name cannot split a log line in two.
void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        auto byte = static_cast<unsigned char>(ch);
        if (ch == '"') out += "\"\"";
        else out += byte < 32 || byte >= 127 ? '?' : ch;
    }
    out += '"';
}

// Moves at past what only when it stands there; at must not lie beyond the end of line, or substr
// throws.
bool skip(std::string_view line, std::size_t& at, std::string_view what) {
    if (line.substr(at, what.size()) != what) return false;
    at += what.size();
    return true;
}

bool is_hash(std::string_view text) {
    return text.size() == LOG_HASH_LENGTH && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The line's text and hash, split at the last blank.
bool split_line(std::string_view line, std::string_view& text, std::string_view& hash) {
    // The text has blanks of its own but the hash has none, so the last blank is the border. It
    // belongs to neither part and is not hashed.
    std::size_t blank = line.rfind(' ');
    if (blank == std::string_view::npos) return false;
    text = line.substr(0, blank);
    hash = line.substr(blank + 1);
    return is_hash(hash);
}

// The hash of the log's last line; the start of the chain for an empty
// log, or one whose last line carries none.
std::string last_hash(int descriptor) {
    struct stat st {};
    if (::fstat(descriptor, &st) != 0 || st.st_size == 0) return LOG_CHAIN_START;
    // In a log of 10000 bytes the reading starts at 5904; a log of up to 4096 bytes is read whole.
    off_t from = st.st_size > TAIL_BYTES ? st.st_size - TAIL_BYTES : 0;
    std::string tail(static_cast<std::size_t>(st.st_size - from), '\0');
    ssize_t count = ::pread(descriptor, tail.data(), tail.size(), from);
    if (count <= 0) return LOG_CHAIN_START;
    tail.resize(static_cast<std::size_t>(count));
    while (!tail.empty() && tail.back() == '\n') tail.pop_back();
    std::string_view last(tail);
    // Without a line feed left in the tail, the whole tail is taken as the last line.
    if (std::size_t end = last.rfind('\n'); end != std::string_view::npos) last.remove_prefix(end + 1);
    std::string_view text, hash;
    return split_line(last, text, hash) ? std::string(hash) : LOG_CHAIN_START;
}

// One write may take only part of the bytes, so it goes on with the rest, and a call interrupted
// by a signal is repeated.
bool write_whole(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

}  // namespace

std::string log_file_name(const std::string& file_name) {
    return file_name.substr(0, file_name.size() - 3) + "LOG";
}

// Local time in 16 characters, the length parse_log_line expects at the start of a line.
std::string log_time(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string log_text(std::string_view time, const SheetChange& change) {
    std::string text(time);
    for (const std::string* field : {&change.id, &change.name, &change.column, &change.description, &change.old_text}) {
        text += ' ';
        append_quoted(text, *field);
    }
    text += " -> ";
    append_quoted(text, change.new_text);
    return text;
}

std::string chain_hash(std::string_view previous, std::string_view text) {
    // FNV-1a of the previous hash, a line feed and the text, folded to 32 bits.
    std::uint64_t hash = CONTENT_HASH_START;
    add_to_content_hash(hash, previous.data(), previous.size());
    // The line feed marks where the previous hash ends and the text begins.
    add_to_content_hash(hash, "\n", 1);
    add_to_content_hash(hash, text.data(), text.size());
    char hex[LOG_HASH_LENGTH + 1];
    // The upper half is folded into the lower one: 0x1234567800000001 gives 12345679. Leading
    // zeros are kept, because is_hash requires the full length.
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>((hash ^ (hash >> 32)) & 0xffffffffU));
    return hex;
}

// Checks the form alone: whether the hash fits the chain is left to first_broken_line, and the
// time is not checked for being one.
std::optional<LogLine> parse_log_line(std::string_view line) {
    std::string_view text, hash;
    constexpr std::size_t TIME_LENGTH = 16;
    if (!split_line(line, text, hash) || text.size() < TIME_LENGTH + 1 || text[TIME_LENGTH] != ' ') return std::nullopt;
    LogLine read{.time = std::string(text.substr(0, TIME_LENGTH)), .change = {}, .hash = std::string(hash)};
    std::size_t at = TIME_LENGTH + 1;
    SheetChange& c = read.change;
    std::string* fields[] = {&c.id, &c.name, &c.column, &c.description, &c.old_text};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        std::optional<std::string> field = text::read_quoted(text, at);
        // The fifth field, the old text, is followed by the arrow, the ones before it by a single
        // blank.
        if (!field || !skip(text, at, i + 1 < std::size(fields) ? " " : " -> ")) return std::nullopt;
        *fields[i] = std::move(*field);
    }
    std::optional<std::string> new_text = text::read_quoted(text, at);
    if (!new_text || at != text.size()) return std::nullopt;
    c.new_text = std::move(*new_text);
    return read;
}

FileResult<ReadOutcome> read_log(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::FILE* file = open_regular_file(path);
    if (file == nullptr) {
        // A log that does not exist yet reads as one without lines.
        if (errno == ENOENT) return {ReadOutcome::READ, ""};
        return {ReadOutcome::CANNOT_READ, std::strerror(errno)};
    }
    std::string line;
    for (int ch; (ch = std::fgetc(file)) != EOF;) {
        if (ch != '\n') {
            line += static_cast<char>(ch);
            continue;
        }
        lines.push_back(std::move(line));
        // A string that was moved from has no certain content, so it is emptied before the next
        // line.
        line.clear();
    }
    // A last line without its line feed is kept, so that the check of the chain sees it too.
    if (!line.empty()) lines.push_back(std::move(line));
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return {ReadOutcome::CANNOT_READ, "read error"};
    return {ReadOutcome::READ, ""};
}

std::size_t first_broken_line(const std::vector<std::string>& lines) {
    std::string previous = LOG_CHAIN_START;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text, hash;
        if (!split_line(lines[i], text, hash) || chain_hash(previous, text) != hash) return i + 1;
        previous = hash;
    }
    return 0;
}

FileResult<WriteOutcome> append_to_log(const std::string& path, const std::vector<SheetChange>& changes,
                                   std::time_t when) {
    // Without changes no log is created.
    if (changes.empty()) return {WriteOutcome::SAVED, ""};
    // O_NONBLOCK: a FIFO in the log's place is refused below, never waited on.
    int descriptor = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, LOG_MODE);
    if (descriptor < 0)
        return {WriteOutcome::CANNOT_CREATE, errno == ELOOP ? std::filesystem::path(path).filename().string() +
                                                                  " is a symbolic link"
                                                            : std::strerror(errno)};
    struct stat st {};
    if (::fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(descriptor);
        return {WriteOutcome::CANNOT_CREATE, "not a regular file"};
    }
    // This is why the log is opened for reading as well as appending.
    std::string previous = last_hash(descriptor);
    std::string time = log_time(when);
    std::string bytes;
    for (const SheetChange& change : changes) {
        std::string text = log_text(time, change);
        // Each new hash feeds the next line, so the order of the changes is part of the chain.
        previous = chain_hash(previous, text);
        bytes += text + ' ' + previous + '\n';
    }
    bool written = write_whole(descriptor, bytes) && ::fsync(descriptor) == 0;
    // The reason is taken before close, which may set errno itself. A failing close counts only
    // when the writing had gone well, so the first error is the one reported.
    std::string reason = written ? "" : std::strerror(errno);
    if (::close(descriptor) != 0 && written) reason = std::strerror(errno);
    if (!reason.empty()) return {WriteOutcome::WRITE_FAILED, reason};
    return {WriteOutcome::SAVED, ""};
}

}  // namespace files
