#include "import/csv.h"

namespace importer {

namespace {

// The quoted field opening at line[i]; i moves past its closing quote.
std::optional<std::string> quoted_field(std::string_view line, std::size_t& i) {
    std::string field;
    for (++i; i < line.size(); ++i) {
        if (line[i] != '"') {
            field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            ++i;
        } else {
            ++i;
            return field;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> csv_fields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    for (;;) {
        if (i < line.size() && line[i] == '"') {
            std::optional<std::string> field = quoted_field(line, i);
            if (!field || (i < line.size() && line[i] != separator)) return std::nullopt;
            fields.push_back(std::move(*field));
        } else {
            std::size_t next = line.find(separator, i);
            std::size_t end = next == std::string_view::npos ? line.size() : next;
            fields.emplace_back(line.substr(i, end - i));
            i = end;
        }
        if (i >= line.size()) return fields;
        ++i;  // the separator; one at the very end opens one more, empty field
    }
}

char find_separator(std::string_view first_line) {
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char ch : first_line) {
        if (ch == '"') quoted = !quoted;
        if (quoted) continue;
        commas += ch == ',';
        semicolons += ch == ';';
        tabs += ch == '\t';
    }
    // A tab in a line split at commas or semicolons refuses the line: on a
    // tie the tab is the separator.
    if (tabs > 0 && tabs >= commas && tabs >= semicolons) return '\t';
    return commas >= semicolons ? ',' : ';';
}

}  // namespace importer
