/*
 * Splits records into fields and judges which separator a whole file uses. find_separator rates
 * each candidate with score_of, which counts it outside quotes and then splits the lines with
 * csv_fields to see how clean the fields come out. The chosen separator goes along to the other
 * calls because it changes what counts as a number. No state is kept between calls.
 */
#include "import/csv.h"

#include <algorithm>
#include <map>

#include "text/text.h"

namespace importer {

namespace {

int count_outside_quotes(std::string_view line, char separator) {
    int count = 0;
    bool quoted = false;
    for (char ch : line) {
        // A doubled quote inside a quoted field flips the state twice and so leaves it unchanged.
        if (ch == '"') quoted = !quoted;
        count += !quoted && ch == separator;
    }
    return count;
}

struct SeparatorScore {
    int consistent = 0;  // lines that hold the most common count (not 0)
    int unclean = 0;     // fields that mix digits with other text
};

// "AB12" is unclean, "34562" and "Smith" are clean; "8,5" is clean unless the separator is a
// comma.
bool unclean_field(std::string_view field, char separator) {
    bool digits = field.find_first_of("0123456789") != std::string_view::npos;
    return digits && !is_file_number(field, separator);
}

// Lines without the separator are left out of the counts: lines holding 2, 2, 3 and 0 of them give
// consistent 2. Lines csv_fields refuses add nothing to unclean.
SeparatorScore score_of(const std::vector<std::string_view>& lines, char separator) {
    std::map<int, int> lines_of_count;
    for (std::string_view line : lines)
        if (int count = count_outside_quotes(line, separator); count > 0) ++lines_of_count[count];
    SeparatorScore score;
    for (const auto& [count, how_many] : lines_of_count) score.consistent = std::max(score.consistent, how_many);
    if (score.consistent == 0) return score;
    for (std::string_view line : lines)
        if (std::optional<std::vector<std::string>> fields = csv_fields(line, separator))
            for (const std::string& field : *fields) score.unclean += unclean_field(field, separator);
    return score;
}

}  // namespace

// An unquoted field keeps its blanks, and a quote further inside it is plain text. An empty line
// gives one empty field, and "a," gives two fields.
std::optional<std::vector<std::string>> csv_fields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    for (;;) {
        // Blanks around a quoted field ("SMITH, JOHN" , 7) are no part of it.
        std::size_t text_start = line.find_first_not_of(' ', i);
        if (text_start != std::string_view::npos && line[text_start] == '"') {
            i = text_start;
            // read_quoted moves i past the closing quote, so the checks below look at what follows
            // it.
            std::optional<std::string> field = text::read_quoted(line, i);
            while (field && i < line.size() && line[i] == ' ' && separator != ' ') ++i;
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

char find_separator(const std::vector<std::string_view>& lines) {
    char best = ',';
    SeparatorScore best_score;
    for (char separator : {'\t', ',', ';'}) {
        SeparatorScore score = score_of(lines, separator);
        // For "Lee, Ann;90" the comma scores 1 consistent and 1 unclean (" Ann;90"), the semicolon
        // 1 and 0, so the semicolon replaces it. A full tie keeps the earlier candidate, which
        // makes the order of the loop matter.
        if (score.consistent > best_score.consistent ||
            (score.consistent == best_score.consistent && score.consistent > 0 && score.unclean < best_score.unclean)) {
            best = separator;
            best_score = score;
        }
    }
    return best;
}

bool is_file_number(std::string_view field, char separator) {
    field = text::trim_blanks(field);
    if (field.empty()) return false;
    std::string number(field);
    // With a semicolon or tab, "8,5" becomes "8.5" before it is parsed.
    if (separator != ',') std::replace(number.begin(), number.end(), ',', '.');
    return text::parse_number(number) != -1.0;
}

std::optional<std::vector<std::string>> trimmed_csv_fields(std::string_view line, char separator) {
    std::optional<std::vector<std::string>> fields = csv_fields(line, separator);
    if (fields)
        for (std::string& field : *fields) field = std::string(text::trim_blanks(field));
    return fields;
}

bool drop_trailing_empty(std::vector<std::string>& fields, std::size_t least) {
    bool dropped = false;
    // The size test comes first, so back() is not called on an empty vector even when least is 0.
    // With least 3, {"Lee", "7", "", ""} loses one field.
    for (; fields.size() > least && fields.back().empty(); dropped = true) fields.pop_back();
    return dropped;
}

// The cast to unsigned char keeps bytes of 128 and more from comparing as negative, and so below
// 32, where char is signed.
int control_character(std::string_view text, char allowed) {
    for (char ch : text)
        if (ch != allowed && static_cast<unsigned char>(ch) < 32) return static_cast<unsigned char>(ch);
    return -1;
}

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace importer
