#include "import/import_file.h"

#include <cstdio>
#include <memory>

#include "files/file_access.h"
#include "import/charset.h"
#include "import/workbook.h"
#include "text/text.h"

namespace importer {

namespace {

constexpr char DOS_END_OF_FILE = 26;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void add_line(std::vector<ImportLine>& lines, std::string_view text, int number) {
    if (text::is_blank(text)) return;
    bool too_long = text.size() > static_cast<std::size_t>(IMPORT_LINE_MAX);
    lines.push_back({std::string(text.substr(0, IMPORT_LINE_MAX)), too_long, number});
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

std::vector<ImportLine> import_data_lines(std::string_view bytes) {
    if (bytes.ends_with(DOS_END_OF_FILE)) bytes.remove_suffix(1);
    std::string text = import_text(bytes);
    std::vector<ImportLine> lines;
    std::size_t start = 0;
    int number = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        add_line(lines, std::string_view(text).substr(start, i - start), number++);
        // CR LF and CR CR LF (CR LF through a text stream that adds a CR of
        // its own) end one line; a lone CR ends one too.
        if (text.compare(i, 2, "\r\n") == 0) ++i;
        else if (text.compare(i, 3, "\r\r\n") == 0) i += 2;
        start = i + 1;
    }
    add_line(lines, std::string_view(text).substr(start), number);
    return lines;
}

std::optional<std::vector<ImportLine>> read_import_file(const std::string& path, std::string& problem) {
    // Only a regular file: a FIFO or a terminal would be waited on for ever.
    std::unique_ptr<std::FILE, FileCloser> file(files::open_regular_file(files::name_in_any_case(path)));
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get())) bytes.append(chunk, got);
    if (std::ferror(file.get())) return std::nullopt;
    if (!is_workbook(path, bytes)) return import_data_lines(bytes);
    // A workbook's first sheet is read as the CSV file a spreadsheet
    // would save of it.
    WorkbookOutcome workbook = read_workbook(bytes);
    problem = workbook.problem;
    if (!problem.empty()) return std::nullopt;
    return import_data_lines(workbook_csv(workbook.rows));
}

}  // namespace importer
