#include "import/line_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "grading/grade_values.h"
#include "import/csv.h"
#include "model/gradesheet.h"
#include "model/letter_grades.h"

using model::NAME_WIDTH;

namespace importer {

namespace {

constexpr int SCORE_MAX = 5;  // the characters a typed entry may have
using Fields = std::vector<std::string>;

// Scores that stand for no score: excused, absent, incomplete, not
// applicable, a dash (a typographic dash arrives as '-').
constexpr std::string_view NO_SCORE_CODES[] = {"EX", "ABS", "INC", "N/A", "NA", "-", "--"};

std::size_t fields_of(ImportForm form) { return form == ImportForm::NAMES_ONLY ? 1 : 2; }

// A letter grade as the import takes it: one or two characters that
// letter_to_percent accepts in the All Entries column.
bool import_letter_grade(std::string_view score) {
    if (score.empty() || score.size() > 2) return false;
    std::string grade(score);
    text::upcase_grade_letter(grade);
    return model::letter_to_percent(grade, 0) != -1.0;
}

bool is_number(std::string_view text) { return !text.empty() && text::parse_number(text) != -1.0; }

// The line is not imported, for reason.
void skip(LineCheck& check, std::string reason) { check.result = {LineRead::SKIPPED, std::move(reason)}; }

std::string control_reason(int code) { return "a control character (code " + std::to_string(code) + ")"; }

std::string count_reason(std::size_t found, std::size_t expected, bool unquoted_comma) {
    char text[96];
    std::snprintf(text, sizeof text, "%zu field%s, %zu expected%s", found, found == 1 ? "" : "s", expected,
                  unquoted_comma ? "; a name with a comma must be in double quotes" : "");
    return text;
}

// The fields between the form's quotes, when the line (cut at its first
// control character) has exactly as many as the form requires.
std::optional<Fields> quoted_fields(std::string_view text, ImportForm form, char separator) {
    if (int code = control_character(text, separator); code >= 0) text = text.substr(0, text.find(static_cast<char>(code)));
    std::size_t wanted = fields_of(form);
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '"')) != 2 * wanted) return std::nullopt;
    Fields fields;
    std::size_t open = 0;
    for (std::size_t k = 0; k < wanted; ++k) {
        open = text.find('"', open);
        std::size_t close = text.find('"', open + 1);
        fields.emplace_back(text.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return fields;
}

// The fields split at the separator and trimmed, trailing empty ones beyond
// `least` dropped; nothing, with the reason in check, when the line breaks
// a rule.
std::optional<Fields> separated_fields(const ImportLine& line, char separator, std::size_t least, LineCheck& check) {
    if (int code = control_character(line.text, separator); code >= 0) {
        skip(check, control_reason(code));
        return std::nullopt;
    }
    std::optional<Fields> fields = trimmed_csv_fields(line.text, separator);
    if (!fields) {
        skip(check, "a double quote is not closed");
        return std::nullopt;
    }
    check.trailing_empty = drop_trailing_empty(*fields, least);
    return fields;
}

// The field the form matches on or adds beside the name: an I.D. of digits,
// or a score.
bool is_second_field(std::string_view field, ImportForm form) {
    if (form == ImportForm::NAMES_AND_IDS) return all_digits(field);
    return is_number(field) || import_letter_grade(field) || field.empty();
}

// Names only from a line of a name and an I.D. of digits: the name.
bool drop_id(Fields& fields, ImportForm form) {
    if (form != ImportForm::NAMES_ONLY || fields.size() != 2 || all_digits(fields[0]) == all_digits(fields[1]))
        return false;
    fields = {all_digits(fields[0]) ? fields[1] : fields[0]};
    return true;
}

// "LAST, FIRST" split at the comma separator, put together again: one
// field more than the form has, the form's other field first or last.
bool join_unquoted_name(Fields& fields, ImportForm form, char separator) {
    if (separator != ',' || form == ImportForm::SCORES_BY_ID) return false;
    if (form == ImportForm::NAMES_ONLY) {
        if (fields.size() != 2 || is_number(fields[0]) || is_number(fields[1])) return false;
        fields = {fields[0] + ", " + fields[1]};
        return true;
    }
    if (fields.size() != 3) return false;
    if (is_second_field(fields[2], form) && !is_second_field(fields[0], form) && !is_second_field(fields[1], form)) {
        fields = {fields[0] + ", " + fields[1], fields[2]};
        return true;
    }
    if (is_second_field(fields[0], form) && !is_second_field(fields[1], form) && !is_second_field(fields[2], form)) {
        fields = {fields[1] + ", " + fields[2], fields[0]};
        return true;
    }
    return false;
}

// "Smith, John," in a comma file of scores: the name unquoted, its score
// empty.
void join_name_without_score(Fields& fields, ImportForm form, char separator, bool trailing_empty) {
    if (form != ImportForm::SCORES_BY_NAME || separator != ',' || !trailing_empty || fields.size() != 2) return;
    if (is_second_field(fields[0], form) || is_second_field(fields[1], form)) return;
    fields = {fields[0] + ", " + fields[1], ""};
}

// The name second and the I.D. or score first: the other way round.
void put_name_first(Fields& fields, ImportForm form) {
    if (fields.size() != 2 || form == ImportForm::SCORES_BY_ID) return;
    if (is_second_field(fields[0], form) && !fields[0].empty() && !is_second_field(fields[1], form))
        std::swap(fields[0], fields[1]);
}

// A line of a file without header row: the form's fields.
bool plain_fields(const ImportLine& line, const CheckRules& rules, LineCheck& check) {
    char separator = rules.layout.separator;
    std::size_t wanted = fields_of(rules.form);
    std::optional<Fields> fields = quoted_fields(line.text, rules.form, separator);
    if (!fields) {
        fields = separated_fields(line, separator, wanted, check);
        if (!fields) return false;
        if (fields->size() != wanted && !join_unquoted_name(*fields, rules.form, separator) &&
            !drop_id(*fields, rules.form)) {
            auto quotes = static_cast<std::size_t>(std::count(line.text.begin(), line.text.end(), '"'));
            bool unquoted_comma = fields->size() > wanted && separator == ',' && quotes < 2 * fields->size();
            skip(check, count_reason(fields->size(), wanted, unquoted_comma));
            return false;
        }
    }
    for (std::string& field : *fields) field = std::string(text::trim_blanks(field));
    join_name_without_score(*fields, rules.form, separator, check.trailing_empty);
    put_name_first(*fields, rules.form);
    check.statistics = is_statistics_name((*fields)[0]);
    check.first = (*fields)[0];
    if (wanted > 1) check.second = (*fields)[1];
    return true;
}

// A whole name written LAST, FIRST without its quotes in a comma table:
// one field more than the header row, the name and the field after it no
// numbers.
void join_unquoted_table_name(Fields& fields, const ImportLayout& layout) {
    auto name = static_cast<std::size_t>(layout.name);
    if (layout.separator != ',' || layout.name < 0 || fields.size() != layout.headers.size() + 1) return;
    if (is_number(fields[name]) || is_number(fields[name + 1])) return;
    fields[name] += ", " + fields[name + 1];
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(name) + 1);
}

// The test student a learning platform adds to every course: no student of
// the class.
bool is_test_student(std::string_view name) { return text::equal_ignoring_case(normal_name(name), "Student, Test"); }

// A line of a table: the columns the form takes.
bool table_fields(const ImportLine& line, const CheckRules& rules, LineCheck& check) {
    const ImportLayout& layout = rules.layout;
    std::optional<Fields> fields = separated_fields(line, layout.separator, 0, check);
    if (!fields) return false;
    join_unquoted_table_name(*fields, layout);
    if (fields->size() > layout.headers.size()) {
        skip(check, count_reason(fields->size(), layout.headers.size(), layout.separator == ','));
        return false;
    }
    auto field = [&](int column) {
        return column >= 0 && static_cast<std::size_t>(column) < fields->size() ? (*fields)[column] : "";
    };
    std::string name = layout.name >= 0 ? field(layout.name) : name_from_parts(field(layout.last), field(layout.first));
    auto named = std::find_if(fields->begin(), fields->end(), [](const std::string& f) { return !f.empty(); });
    check.statistics = (named != fields->end() && is_statistics_name(*named)) || is_test_student(name);
    std::string id = field(layout.id);
    // "#00123": written so that a spreadsheet keeps the zeros.
    if (id.size() > 1 && id.front() == '#') id.erase(0, 1);
    switch (rules.form) {
        case ImportForm::NAMES_ONLY: check.first = name; break;
        case ImportForm::NAMES_AND_IDS: check.first = name, check.second = id; break;
        case ImportForm::SCORES_BY_NAME: check.first = name, check.second = field(layout.score); break;
        case ImportForm::SCORES_BY_ID: check.first = id, check.second = field(layout.score); break;
    }
    return true;
}

bool is_code(std::string_view score) {
    std::string upper;
    for (char ch : score) upper += text::upper_ascii(ch);
    return std::find(std::begin(NO_SCORE_CODES), std::end(NO_SCORE_CODES), upper) != std::end(NO_SCORE_CODES);
}

// A number of more than SCORE_MAX characters with as many decimals as fit,
// rounded half up; nothing when not even its whole part fits.
std::optional<std::string> fitted_number(std::string_view number) {
    double value = text::parse_number(number);
    for (int decimals = SCORE_MAX - 2; decimals >= 0; --decimals) {
        double unit = std::pow(10.0, decimals);
        char text[48];
        std::snprintf(text, sizeof text, "%.*f", decimals, std::floor(value * unit + 0.5 + 1e-9) / unit);
        if (std::string_view(text).size() <= static_cast<std::size_t>(SCORE_MAX)) return std::string(text);
    }
    return std::nullopt;
}

// The score as a file writes it, as the cell takes it; false, with the
// reason in check, when it is too long.
bool read_score(LineCheck& check, char separator) {
    std::string& score = check.second;
    if (score.ends_with('%')) score = std::string(text::trim_blanks(score.substr(0, score.size() - 1)));
    if (is_code(score)) {
        check.marked = true;
        score.clear();
        return true;
    }
    if (separator != ',' && is_file_number(score, separator)) std::replace(score.begin(), score.end(), ',', '.');
    text::upcase_grade_letter(score);
    if (score.size() <= static_cast<std::size_t>(SCORE_MAX)) return true;
    std::optional<std::string> fitted = is_number(score) ? fitted_number(score) : std::nullopt;
    if (!fitted) {
        skip(check, "the score '" + score + "' is longer than 5 characters");
        return false;
    }
    score = *fitted;
    return true;
}

void check_score(LineCheck& check, const CheckRules& rules) {
    std::string_view score = check.second;
    if (score.empty()) return;
    bool letter = import_letter_grade(score);
    bool number = is_number(score);
    if (rules.letter_column) {
        if (!letter && !number) skip(check, "'" + check.second + "' is not a letter grade");
        else if (!letter) check.mixed = MixedEntry::NUMBER_INTO_LETTERS;
    } else {
        if (!number && !letter) skip(check, "'" + check.second + "' is not a score");
        else if (!number) check.mixed = MixedEntry::LETTER_INTO_NUMBERS;
    }
}

// The I.D. the line names; false, with the reason in check, when it does
// not fit the I.D. field.
bool check_id(const std::string& id, const CheckRules& rules, LineCheck& check) {
    if (id.size() <= static_cast<std::size_t>(rules.id_chars)) return true;
    skip(check, "I.D. " + id + " is longer than the I.D. field (" + std::to_string(rules.id_chars) + ")");
    return false;
}

bool check_fields(LineCheck& check, const CheckRules& rules) {
    if (int code = control_character(check.first + check.second, ' '); code >= 0) {
        skip(check, control_reason(code));
        return false;
    }
    bool by_id = rules.form == ImportForm::SCORES_BY_ID;
    if (!by_id) {
        std::string name = fit_name(normal_name(check.first));
        check.shortened = name != normal_name(check.first);
        check.first = name;
    }
    if (rules.form == ImportForm::NAMES_AND_IDS && !check_id(check.second, rules, check)) return false;
    if (by_id && !check_id(check.first, rules, check)) return false;
    if (scores_form(rules.form) && check.first.empty() && !check.second.empty()) {
        skip(check, by_id ? "no I.D. given" : "no name given");
        return false;
    }
    if (rules.form == ImportForm::NAMES_ONLY && check.first.empty()) {
        skip(check, "no name");
        return false;
    }
    if (rules.form == ImportForm::NAMES_AND_IDS && check.first.empty() && check.second.empty()) {
        skip(check, "no name and no I.D. given");
        return false;
    }
    return true;
}

std::string initials_of(std::string_view first, bool only_one) {
    std::string initials;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] == ' ' || (i > 0 && first[i - 1] != ' ')) continue;
        if (!initials.empty()) initials += ' ';
        initials += first[i];
        if (only_one) break;
    }
    return initials;
}

}  // namespace

std::string normal_name(std::string_view name) {
    std::string blanks_made_one;
    for (char ch : text::trim_blanks(name))
        if (ch != ' ' || !blanks_made_one.ends_with(' ')) blanks_made_one += ch;
    std::size_t comma = blanks_made_one.find(',');
    if (comma == std::string::npos) return blanks_made_one;
    std::string_view all(blanks_made_one);
    return name_from_parts(text::trim_blanks(all.substr(0, comma)), text::trim_blanks(all.substr(comma + 1)));
}

std::string fit_name(std::string_view name) {
    auto width = static_cast<std::size_t>(NAME_WIDTH);
    if (name.size() <= width) return std::string(name);
    std::size_t comma = name.find(", ");
    if (comma == std::string_view::npos || comma + 2 >= name.size())
        return std::string(text::trim_blanks(name.substr(0, width)));
    std::string_view last = name.substr(0, comma), first = name.substr(comma + 2);
    for (bool only_one : {false, true}) {
        std::string shortened = std::string(last) + ", " + initials_of(first, only_one);
        if (shortened.size() <= width) return shortened;
    }
    std::string initial = initials_of(first, true);
    return std::string(text::trim_blanks(last.substr(0, width - 2 - initial.size()))) + ", " + initial;
}

LineCheck check_import_line(const ImportLine& line, const CheckRules& rules) {
    LineCheck check;
    if (line.too_long) {
        skip(check, "the line is longer than " + std::to_string(IMPORT_LINE_MAX) + " characters");
        return check;
    }
    if (!(rules.layout.table ? table_fields(line, rules, check) : plain_fields(line, rules, check))) return check;
    if (check.statistics) return check;
    check.first = std::string(text::trim_blanks(check.first));
    check.second = std::string(text::trim_blanks(check.second));
    if (!check_fields(check, rules)) return check;
    if (scores_form(rules.form) && read_score(check, rules.layout.separator)) check_score(check, rules);
    return check;
}

std::string entry_for_score(std::string_view score, bool letter_column, double base, double column_max) {
    // Base -1 means that no mixed entry was confirmed, so the score already suits the column and
    // is passed on unchanged.
    if (base == -1.0) return std::string(score);
    if (letter_column && !import_letter_grade(score) && base > 0.0) {
        // The base is the score that counts as 100 percent: 45 with base 50 gives 90, and the
        // letter is looked up for that. Two blanks mean that no grade reaches down to the value,
        // and it becomes an F.
        std::string_view letter = grading::letter_for_value(0, text::parse_number(score) * 100.0 / base);
        return letter == "  " ? "F " : std::string(letter);
    }
    // A one-character letter gets a blank behind it, the same two-character form the conversion
    // above returns for an F.
    if (letter_column) return score.size() == 1 ? std::string(score) + ' ' : std::string(score);
    if (!import_letter_grade(score)) return std::string(score);
    // A letter worth 85 percent in a column with maximum 50 becomes 85 x 50 / 100 = 42.5.
    double value = model::letter_to_percent(score, 0) * column_max / 100.0;
    // The cell takes five typed characters: large values lose their tenths.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    // The length is measured after rounding: 999.9 fits in five characters, but 1000.0 has six and
    // is written again as 1000.
    if (std::string_view(text).size() > static_cast<std::size_t>(SCORE_MAX)) std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

}  // namespace importer
