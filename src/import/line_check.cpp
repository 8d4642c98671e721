#include "import/line_check.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "grading/grade_values.h"
#include "import/csv.h"
#include "model/gradesheet.h"
#include "model/letter_grades.h"

using model::NAME_WIDTH;

namespace importer {

namespace {

constexpr int SCORE_MAX = 5;

int fields_of(ImportForm form) { return form == ImportForm::NAMES_ONLY ? 1 : 2; }

bool scores_form(ImportForm form) { return form == ImportForm::SCORES_BY_NAME || form == ImportForm::SCORES_BY_ID; }

// A letter grade as the import takes it: one or two characters that
// letter_to_percent accepts in the All Entries column.
bool import_letter_grade(std::string_view score) {
    return !score.empty() && score.size() <= 2 && model::letter_to_percent(score, 0) != -1.0;
}

bool is_control(char ch, char separator) { return ch != separator && static_cast<unsigned char>(ch) < 32; }

std::string line_message(const ImportLine& line, const std::string& text) {
    return "Line " + std::to_string(line.number) + ": " + text;
}

// Too many fields of a comma-separated line with unquoted fields: most
// likely a name written "LAST, FIRST" without its quotes.
std::string count_message(const ImportLine& line, std::size_t found, std::size_t expected, char separator) {
    auto quotes = static_cast<std::size_t>(std::count(line.text.begin(), line.text.end(), '"'));
    bool unquoted_comma = found > expected && separator == ',' && quotes < 2 * found;
    char text[96];
    std::snprintf(text, sizeof text, "%zu field%s, %zu expected%s", found, found == 1 ? "" : "s", expected,
                  unquoted_comma ? "; a name with a comma must be in double quotes." : ".");
    return line_message(line, text);
}

// True, with the message in check, when text holds a control character
// other than allowed (a tab between the fields, never inside one).
bool refuse_control_character(const ImportLine& line, std::string_view text, char allowed, LineCheck& check) {
    for (char ch : text) {
        if (!is_control(ch, allowed)) continue;
        std::string code = std::to_string(static_cast<unsigned char>(ch));
        check.messages.push_back({CHECK_QUOTES_ROW, line_message(line, "invalid character (control code " + code + ").")});
        return true;
    }
    return false;
}

// The fields between the form's quotes, when the line (cut at its first
// control character) has exactly as many as the form requires.
std::optional<std::vector<std::string>> quoted_fields(std::string_view text, ImportForm form, char separator) {
    std::size_t cut = 0;
    while (cut < text.size() && !is_control(text[cut], separator)) ++cut;
    text = text.substr(0, cut);
    std::size_t wanted = fields_of(form);
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '"')) != 2 * wanted) return std::nullopt;
    std::vector<std::string> fields;
    std::size_t open = 0;
    for (std::size_t k = 0; k < wanted; ++k) {
        open = text.find('"', open);
        std::size_t close = text.find('"', open + 1);
        fields.emplace_back(text.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return fields;
}

// The fields split at the separator, trailing empty ones beyond `least`
// dropped; nothing, with the message in check, when the line breaks a rule.
std::optional<std::vector<std::string>> separated_fields(const ImportLine& line, char separator, std::size_t least,
                                                        LineCheck& check) {
    if (refuse_control_character(line, line.text, separator, check)) return std::nullopt;
    std::optional<std::vector<std::string>> fields = csv_fields(line.text, separator);
    if (!fields) {
        check.messages.push_back({CHECK_QUOTES_ROW, "Invlaid number of quotes."});
        return std::nullopt;
    }
    while (fields->size() > least && fields->back().empty()) fields->pop_back();
    return fields;
}

// A line of a file without header row: the form's fields.
bool plain_fields(const ImportLine& line, const CheckRules& rules, LineCheck& check) {
    char separator = rules.layout.separator;
    std::optional<std::vector<std::string>> fields = quoted_fields(line.text, rules.form, separator);
    std::size_t wanted = fields_of(rules.form);
    if (!fields) {
        fields = separated_fields(line, separator, wanted, check);
        if (!fields) return false;
        if (fields->size() != wanted) {
            check.messages.push_back({CHECK_QUOTES_ROW, count_message(line, fields->size(), wanted, separator)});
            return false;
        }
    }
    check.first = (*fields)[0];
    if (wanted > 1) check.second = (*fields)[1];
    return true;
}

// A line of a table: the columns the form takes.
bool table_fields(const ImportLine& line, const CheckRules& rules, LineCheck& check) {
    const ImportLayout& layout = rules.layout;
    std::optional<std::vector<std::string>> fields = separated_fields(line, layout.separator, 0, check);
    if (!fields) return false;
    if (fields->size() > layout.headers.size()) {
        check.messages.push_back(
            {CHECK_QUOTES_ROW, count_message(line, fields->size(), layout.headers.size(), layout.separator)});
        return false;
    }
    auto field = [&](int column) {
        return column >= 0 && static_cast<std::size_t>(column) < fields->size() ? (*fields)[column] : "";
    };
    std::string name = layout.name >= 0 ? field(layout.name) : name_from_parts(field(layout.last), field(layout.first));
    switch (rules.form) {
        case ImportForm::NAMES_ONLY: check.first = name; break;
        case ImportForm::NAMES_AND_IDS: check.first = name, check.second = field(layout.id); break;
        case ImportForm::SCORES_BY_NAME: check.first = name, check.second = field(layout.score); break;
        case ImportForm::SCORES_BY_ID: check.first = field(layout.id), check.second = field(layout.score); break;
    }
    return true;
}

bool is_number(std::string_view text) { return !text.empty() && text::parse_number(text) != -1.0; }

void check_score(LineCheck& check, const CheckRules& rules) {
    std::string_view score = check.second;
    if (text::is_blank(score)) return;
    bool letter = import_letter_grade(score);
    bool number = is_number(score);
    if (rules.letter_column) {
        if (!letter && !number) check.messages.push_back({CHECK_SCORE_ROW, "invalid letter grade"});
        else if (!letter) check.mixed = MixedEntry::NUMBER_INTO_LETTERS;
    } else {
        if (!number && !letter) check.messages.push_back({CHECK_SCORE_ROW, "invalid grade for this column"});
        else if (!number) check.mixed = MixedEntry::LETTER_INTO_NUMBERS;
    }
}

bool too_long(const std::string& field, int most) { return field.size() > static_cast<std::size_t>(most); }

}  // namespace

LineCheck check_import_line(const ImportLine& line, const CheckRules& rules) {
    LineCheck check;
    if (line.too_long) {
        check.messages.push_back({CHECK_QUOTES_ROW, "Line too long (254 characters max)."});
        return check;
    }
    if (!(rules.layout.table ? table_fields(line, rules, check) : plain_fields(line, rules, check))) return check;
    if (refuse_control_character(line, check.first + check.second, ' ', check)) return check;
    const std::string* id = rules.form == ImportForm::NAMES_AND_IDS  ? &check.second
                            : rules.form == ImportForm::SCORES_BY_ID ? &check.first
                                                                     : nullptr;
    if (id && too_long(*id, rules.id_chars)) check.messages.push_back({CHECK_ID_ROW, "Invalid I.D. length."});
    if (rules.form != ImportForm::SCORES_BY_ID && too_long(check.first, NAME_WIDTH))
        check.messages.push_back({CHECK_NAME_ROW, "Invalid name length."});
    if (!scores_form(rules.form)) return check;
    text::upcase_grade_letter(check.second);
    if (too_long(check.second, SCORE_MAX)) {
        check.messages.push_back({CHECK_SCORE_ROW, "invalid score length (5 characters max)"});
        return check;
    }
    if (check.messages.empty()) check_score(check, rules);
    return check;
}

std::string entry_for_score(std::string_view score, bool letter_column, double base, double column_max) {
    if (base == -1.0) return std::string(score);
    if (letter_column && !import_letter_grade(score) && base > 0.0) {
        std::string_view letter = grading::letter_for_value(0, text::parse_number(score) * 100.0 / base);
        return letter == "  " ? "F " : std::string(letter);
    }
    if (letter_column) return score.size() == 1 ? std::string(score) + ' ' : std::string(score);
    if (!import_letter_grade(score)) return std::string(score);
    double value = model::letter_to_percent(score, 0) * column_max / 100.0;
    // The cell takes five typed characters: large values lose their tenths.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    if (std::string_view(text).size() > static_cast<std::size_t>(SCORE_MAX)) std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

}  // namespace importer
