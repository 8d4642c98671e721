#include "import/import_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "files/file_access.h"
#include "import/workbook.h"
#include "screen/session_end.h"
#include "text/charset.h"
#include "text/code_pages.h"
#include "text/text.h"

namespace importer {

namespace {

constexpr char DOS_END_OF_FILE = 26;
// A stray control byte or two is a line the import skips, not a binary file.
constexpr long BINARY_CONTROLS_LEAST = 8;
constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
constexpr std::string_view UTF16_LE_MARK = "\xFF\xFE";
constexpr std::string_view UTF16_BE_MARK = "\xFE\xFF";
// Workbooks (.xlsx, .ods: ZIP; .xls: OLE), PDF.
constexpr std::string_view BINARY_STARTS[] = {"PK\x03\x04", "PK\x05\x06", "\xD0\xCF\x11\xE0", "%PDF"};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The lines of the bytes as they stand, with their numbers, before any
// character set is applied (CR and LF are the same bytes in all of them).
std::vector<ImportLine> raw_lines(std::string_view text) {
    std::vector<ImportLine> lines;
    std::size_t start = 0;
    int number = 1;
    auto add = [&](std::size_t end) {
        std::string_view line = text.substr(start, end - start);
        if (!text::is_blank(line)) lines.push_back({std::string(line), false, number});
        ++number;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        add(i);
        // CR LF and CR CR LF (CR LF through a text stream that adds a CR of
        // its own) end one line; a lone CR ends one too.
        if (text.compare(i, 2, "\r\n") == 0) ++i;
        else if (text.compare(i, 3, "\r\r\n") == 0) i += 2;
        start = i + 1;
    }
    add(text.size());
    return lines;
}

// The lines that are not UTF-8 decide between Windows-1252 and code page
// 437 together.
bool dos_lines(const std::vector<ImportLine>& lines) {
    std::string foreign;
    for (const ImportLine& line : lines)
        if (!text::is_utf8(line.text)) foreign += line.text + '\n';
    return !foreign.empty() && text::reads_as_code_page_437(foreign);
}

void decode_line(ImportLine& line, bool dos) {
    if (!text::is_utf8(line.text))
        line.text = text::single_byte_to_utf8(line.text, dos ? text::cp437_to_unicode : text::windows1252_code_point);
    line.text = text::fold_utf8_to_plain_text(line.text);
    if (line.text.size() > static_cast<std::size_t>(IMPORT_LINE_MAX)) {
        line.too_long = true;
        line.text.resize(IMPORT_LINE_MAX);
    }
}

bool is_ascii_text(char ch) { return (ch >= ' ' && ch < 127) || ch == '\t' || ch == '\r' || ch == '\n'; }

// UTF-16 written without its byte-order mark: the first two characters are
// plain text, each with a zero byte; +1 little-endian, -1 big-endian, 0 none.
int unmarked_utf16(std::string_view bytes) {
    if (bytes.size() < 4 || bytes.size() % 2 != 0) return 0;
    if (is_ascii_text(bytes[0]) && bytes[1] == 0 && is_ascii_text(bytes[2]) && bytes[3] == 0) return 1;
    if (bytes[0] == 0 && is_ascii_text(bytes[1]) && bytes[2] == 0 && is_ascii_text(bytes[3])) return -1;
    return 0;
}

// UTF-16 as UTF-8; other bytes as they are, without a UTF-8 byte-order mark.
std::string unicode_text(std::string_view bytes) {
    if (bytes.starts_with(UTF16_LE_MARK)) return text::utf16_to_utf8(bytes.substr(2), false);
    if (bytes.starts_with(UTF16_BE_MARK)) return text::utf16_to_utf8(bytes.substr(2), true);
    if (int utf16 = unmarked_utf16(bytes); utf16 != 0) return text::utf16_to_utf8(bytes, utf16 < 0);
    if (bytes.starts_with(UTF8_MARK)) bytes.remove_prefix(UTF8_MARK.size());
    return std::string(bytes);
}

bool is_text_control(char ch) { return ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == DOS_END_OF_FILE; }

// The file's bytes, read in pieces so that an end signal (Ctrl-C) stops a
// slow read: READ, CANNOT_OPEN with the reason when a read fails,
// TOO_LARGE when the file grew past the limit while it was read.
files::FileResult<FileRead> read_bytes(std::FILE* file, std::string& bytes) {
    char chunk[64 * 1024];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, file)) {
        if (int signal_number = screen::end_signal_received(); signal_number != 0)
            throw screen::SessionEnded(signal_number);
        bytes.append(chunk, got);
        if (static_cast<std::int64_t>(bytes.size()) > IMPORT_FILE_MAX) return {FileRead::TOO_LARGE, ""};
    }
    if (std::ferror(file)) return files::system_failure(FileRead::CANNOT_OPEN);
    return {FileRead::READ, ""};
}

}  // namespace

bool import_name_valid(std::string_view typed) {
    if (typed.empty() || typed.size() > static_cast<std::size_t>(IMPORT_NAME_MAX)) return false;
    for (char ch : typed)
        if (static_cast<unsigned char>(ch) < 32 || ch == 127) return false;
    return true;
}

std::string printable_text(std::string_view text) {
    std::string shown(text);
    for (char& ch : shown)
        if (static_cast<unsigned char>(ch) < 32) ch = ' ';
    return shown;
}

bool is_binary(std::string_view bytes) {
    for (std::string_view start : BINARY_STARTS)
        if (bytes.starts_with(start)) return true;
    if (bytes.find('\0') != std::string_view::npos) return true;
    auto controls = std::count_if(bytes.begin(), bytes.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) < 32 && !is_text_control(ch)) || ch == 127;
    });
    return controls >= BINARY_CONTROLS_LEAST && static_cast<std::size_t>(controls) * 64 > bytes.size();
}

namespace {

// The lines of a file's text, as unicode_text gave it.
std::vector<ImportLine> lines_of_text(std::string text) {
    if (text.ends_with(DOS_END_OF_FILE)) text.pop_back();
    std::vector<ImportLine> lines = raw_lines(text);
    bool dos = dos_lines(lines);
    for (ImportLine& line : lines) decode_line(line, dos);
    std::erase_if(lines, [](const ImportLine& line) { return text::is_blank(line.text); });
    return lines;
}

}  // namespace

std::vector<ImportLine> import_data_lines(std::string_view bytes) { return lines_of_text(unicode_text(bytes)); }

namespace {

// A workbook's first sheet is read as the CSV file a spreadsheet would save
// of it; one that cannot be read says why.
ImportFile workbook_lines(std::string_view bytes, ImportFile read) {
    WorkbookOutcome workbook = read_workbook(bytes);
    if (!workbook.problem.empty()) {
        read.result = {FileRead::NOT_A_WORKBOOK, std::move(workbook.problem)};
        return read;
    }
    read.lines = import_data_lines(workbook_csv(workbook.rows));
    return read;
}

}  // namespace

ImportFile read_import_file(const std::string& path) {
    ImportFile read;
    // Only a regular file: a FIFO or a terminal would be waited on for ever.
    std::unique_ptr<std::FILE, FileCloser> file(files::open_regular_file(files::name_in_any_case(path)));
    struct stat status {};
    if (!file) {
        read.result.reason = files::open_failure_reason();
        return read;
    }
    if (::fstat(fileno(file.get()), &status) != 0) {
        read.result = files::system_failure(FileRead::CANNOT_OPEN);
        return read;
    }
    read.size = status.st_size;
    if (read.size > IMPORT_FILE_MAX) {
        read.result = {FileRead::TOO_LARGE, ""};
        return read;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(read.size));
    read.result = read_bytes(file.get(), bytes);
    if (read.result != FileRead::READ) return read;
    if (is_workbook(path, bytes)) return workbook_lines(bytes, std::move(read));
    std::string text = unicode_text(bytes);
    if (is_binary(text)) {
        read.result = {FileRead::NOT_TEXT, ""};
        return read;
    }
    read.lines = lines_of_text(std::move(text));
    return read;
}

}  // namespace importer
