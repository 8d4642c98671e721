#include "import/csv.h"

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

std::optional<std::vector<std::string>> csv_fields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    for (;;) {
        if (i < line.size() && line[i] == '"') {
            std::optional<std::string> field = quoted_field(line, i);
            if (!field || (i < line.size() && line[i] != ',')) return std::nullopt;
            fields.push_back(std::move(*field));
        } else {
            std::size_t comma = line.find(',', i);
            std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            fields.emplace_back(line.substr(i, end - i));
            i = end;
        }
        if (i >= line.size()) return fields;
        ++i;  // the comma; a comma at the very end opens one more, empty field
    }
}
