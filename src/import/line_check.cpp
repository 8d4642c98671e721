#include "import/line_check.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "grading/grade_values.h"
#include "import/csv.h"
#include "model/gradesheet.h"
#include "model/text.h"

namespace {

constexpr int SCORE_MAX = 5;

int fields_of(ImportForm form) { return form == ImportForm::NAMES_ONLY ? 1 : 2; }

bool scores_form(ImportForm form) { return form == ImportForm::SCORES_BY_NAME || form == ImportForm::SCORES_BY_ID; }

// A letter grade as the import takes it: one or two characters that
// letter_to_percent accepts in the All Entries column.
bool import_letter_grade(std::string_view score) {
    return !score.empty() && score.size() <= 2 && letter_to_percent(score, 0) != -1.0;
}

// The fields by the form's quotes or, failing that, as comma-separated
// fields; nothing when neither gives the form's number of fields.
std::optional<std::vector<std::string>> split_fields(std::string_view text, ImportForm form) {
    std::size_t wanted = fields_of(form);
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '"')) == 2 * wanted) {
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
    std::optional<std::vector<std::string>> fields = csv_fields(text);
    if (!fields || fields->size() != wanted) return std::nullopt;
    return fields;
}

bool is_number(std::string_view text) { return !text.empty() && parse_number(text) != -1.0; }

void check_score(LineCheck& check, const CheckRules& rules) {
    std::string_view score = check.second;
    if (is_blank(score)) return;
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
    std::optional<std::vector<std::string>> fields = split_fields(line.text, rules.form);
    if (!fields) {
        check.messages.push_back({CHECK_QUOTES_ROW, "Invlaid number of quotes."});
        return check;
    }
    check.first = (*fields)[0];
    if (fields->size() > 1) check.second = (*fields)[1];
    const std::string* id = rules.form == ImportForm::NAMES_AND_IDS  ? &check.second
                            : rules.form == ImportForm::SCORES_BY_ID ? &check.first
                                                                     : nullptr;
    if (id && too_long(*id, rules.id_chars)) check.messages.push_back({CHECK_ID_ROW, "Invalid I.D. length."});
    if (rules.form != ImportForm::SCORES_BY_ID && too_long(check.first, NAME_WIDTH))
        check.messages.push_back({CHECK_NAME_ROW, "Invalid name length."});
    if (!scores_form(rules.form)) return check;
    if (too_long(check.second, SCORE_MAX)) {
        check.messages.push_back({CHECK_SCORE_ROW, "invalid score length (5 characters max)"});
        return check;
    }
    if (check.messages.empty()) check_score(check, rules);
    return check;
}

std::string entry_for_score(std::string_view score, bool letter_column, double base, double column_max) {
    if (is_blank(score)) return " ";
    if (base == -1.0) return std::string(score);
    if (letter_column && !import_letter_grade(score) && base > 0.0) {
        std::string_view letter = letter_for_value(0, parse_number(score) * 100.0 / base);
        return letter == "  " ? "F " : std::string(letter);
    }
    if (letter_column) return score.size() == 1 ? std::string(score) + ' ' : std::string(score);
    if (!import_letter_grade(score)) return std::string(score);
    double value = letter_to_percent(score, 0) * column_max / 100.0;
    // The cell takes five typed characters: large values lose their tenths.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    if (std::string_view(text).size() > static_cast<std::size_t>(SCORE_MAX)) std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}
