#include "import/import_file.h"

#include <cstdio>
#include <memory>

#include "files/file_access.h"
#include "model/text.h"

namespace {

constexpr int NAME_PROPER_MAX = 8;
constexpr int EXTENSION_MAX = 3;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// Bytes of one line kept for reading: enough for IMPORT_LINE_MAX + 1
// characters of four UTF-8 bytes each, so a longer line is still seen as
// too long.
constexpr std::size_t LINE_BYTES_KEPT = 4 * (IMPORT_LINE_MAX + 1);

// Splits bytes into data lines as they arrive: LF, CR LF and a lone CR (as
// some spreadsheets still write) each end a line, and so does CR CR LF (CR
// LF written through a text stream that adds a CR of its own). Ended once
// the data is over.
struct LineReader {
    std::vector<ImportLine> lines;
    std::string pending;  // the current line's first LINE_BYTES_KEPT bytes
    int carriage_returns = 0;  // CRs since the line ended; an LF after them ends no further line
    bool ended = false;
};

void end_line(LineReader& reader) {
    std::string_view bytes = reader.pending;
    if (reader.lines.empty() && bytes.starts_with(BYTE_ORDER_MARK)) bytes.remove_prefix(BYTE_ORDER_MARK.size());
    std::string text = fold_utf8_to_ascii(bytes);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) < 32) {
            text.resize(i);
            break;
        }
    }
    reader.pending.clear();
    if (text.empty()) {
        reader.ended = true;
        return;
    }
    bool too_long = text.size() > static_cast<std::size_t>(IMPORT_LINE_MAX);
    reader.lines.push_back({std::move(text), too_long});
}

void read_bytes(LineReader& reader, std::string_view bytes) {
    for (char ch : bytes) {
        if (reader.ended) return;
        if (ch == '\r' || ch == '\n') {
            if (reader.carriage_returns == 0) end_line(reader);
            reader.carriage_returns = ch == '\r' ? reader.carriage_returns + 1 : 0;
            continue;
        }
        // Two lone CRs: the second ended an empty line.
        if (reader.carriage_returns > 1) {
            reader.ended = true;
            return;
        }
        reader.carriage_returns = 0;
        if (reader.pending.size() < LINE_BYTES_KEPT) reader.pending += ch;
    }
}

// The last line may end with the bytes instead of a line feed.
void finish(LineReader& reader) {
    if (!reader.ended && !reader.pending.empty()) end_line(reader);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool import_name_valid(std::string_view typed) {
    if (typed.empty() || typed.size() > static_cast<std::size_t>(IMPORT_NAME_MAX)) return false;
    std::size_t point = typed.find('.');
    if (point != std::string_view::npos) {
        std::size_t after = typed.size() - point - 1;
        if (typed.find('.', point + 1) != std::string_view::npos) return false;
        if (after == 0 || after > static_cast<std::size_t>(EXTENSION_MAX)) return false;
    }
    for (char ch : typed)
        if (!is_letter_or_digit(ch) && !is_path_separator(ch) && ch != '.') return false;
    std::size_t name_start = name_part_start(typed);
    std::size_t name_end = point != std::string_view::npos && point >= name_start ? point : typed.size();
    return name_end - name_start <= static_cast<std::size_t>(NAME_PROPER_MAX);
}

std::string import_path(std::string_view typed) {
    std::string path(typed);
    for (char& ch : path)
        if (is_path_separator(ch)) ch = '/';
    return path;
}

std::vector<ImportLine> import_data_lines(std::string_view bytes) {
    LineReader reader;
    read_bytes(reader, bytes);
    finish(reader);
    return std::move(reader.lines);
}

std::optional<std::vector<ImportLine>> read_import_file(const std::string& path) {
    // Only a regular file: a FIFO or a terminal would be waited on for ever.
    std::unique_ptr<std::FILE, FileCloser> file(open_regular_file(path));
    if (!file) return std::nullopt;
    LineReader reader;
    char chunk[4096];
    while (!reader.ended) {
        std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        if (got == 0) break;
        read_bytes(reader, std::string_view(chunk, got));
    }
    if (std::ferror(file.get())) return std::nullopt;
    finish(reader);
    return std::move(reader.lines);
}
