#include "import/table.h"

#include <algorithm>
#include <optional>

#include "import/csv.h"
#include "model/gradesheet.h"
#include "text/text.h"

namespace importer {

namespace {

constexpr std::size_t TITLE_LINES_MAX = 2;  // lines above a header row taken as its titles

// SCHOOL_ID: the school's own number, taken before a plain ID (a learning
// platform's number of its own).
enum class Header { OTHER, NAME, LAST, FIRST, ID, SCHOOL_ID, SCORE, NO_SCORE };

struct KnownHeader {
    std::string_view text;  // lower case, as header_form writes it
    Header kind;
};

constexpr KnownHeader KNOWN_HEADERS[] = {
    {"name", Header::NAME},           {"student", Header::NAME},         {"studentname", Header::NAME},
    {"fullname", Header::NAME},       {"schuler", Header::NAME},         {"eleve", Header::NAME},
    {"nomcomplet", Header::NAME},     {"lastname", Header::LAST},        {"surname", Header::LAST},
    {"familyname", Header::LAST},     {"nachname", Header::LAST},        {"nom", Header::LAST},
    {"nomdefamille", Header::LAST},   {"firstname", Header::FIRST},      {"givenname", Header::FIRST},
    {"vorname", Header::FIRST},       {"prenom", Header::FIRST},         {"id", Header::ID},
    {"studentid", Header::SCHOOL_ID}, {"number", Header::ID},            {"studentnumber", Header::SCHOOL_ID},
    {"idnumber", Header::SCHOOL_ID},  {"schulerid", Header::SCHOOL_ID},  {"schuelerid", Header::SCHOOL_ID},
    {"numero", Header::ID},           {"numeroeleve", Header::SCHOOL_ID}, {"sisuserid", Header::SCHOOL_ID},
    {"orgdefinedid", Header::SCHOOL_ID}, {"score", Header::SCORE},
    {"points", Header::SCORE},        {"mark", Header::SCORE},           {"marks", Header::SCORE},
    {"result", Header::SCORE},        {"punkte", Header::SCORE},         {"grade", Header::NO_SCORE},
    {"gradelevel", Header::NO_SCORE}, {"year", Header::NO_SCORE},        {"yeargroup", Header::NO_SCORE},
    {"class", Header::NO_SCORE},      {"klasse", Header::NO_SCORE},      {"classe", Header::NO_SCORE},
    {"section", Header::NO_SCORE},    {"period", Header::NO_SCORE},      {"gender", Header::NO_SCORE},
    {"sex", Header::NO_SCORE},        {"teacher", Header::NO_SCORE},     {"course", Header::NO_SCORE},
    {"letter", Header::NO_SCORE},     {"lettergrade", Header::NO_SCORE}, {"est", Header::NO_SCORE},
    {"username", Header::NO_SCORE},   {"login", Header::NO_SCORE},       {"status", Header::NO_SCORE},
    {"institution", Header::NO_SCORE}, {"department", Header::NO_SCORE}, {"availability", Header::NO_SCORE},
    {"lastaccess", Header::NO_SCORE}, {"endoflineindicator", Header::NO_SCORE},
};

// Parts of headers that are never scores: e-mail, dates, totals and the
// like, whatever words stand around them.
constexpr std::string_view NO_SCORE_PARTS[] = {
    "mail",    "date",    "datum",  "phone",        "homeroom",   "possible",   "total",        "birth",
    "address", "average", "userid", "login",        "currentscore", "finalscore", "currentgrade", "finalgrade",
    "currentpoints", "finalpoints", "lastdownloaded",
};

// Beside the statistics lines, the first field of the lines of a table
// that are no students: the program's own Max-score and Scale records, and
// the maxima, dates, averages and totals that learning platforms write
// above or below the students.
constexpr std::string_view OTHER_LINE_NAMES[] = {
    "points possible", "points", "max points", "date",   "due date",  "class average", "mean",
    "total",           "totals", "class total", "max-score", "scale",
};

std::string lower_ascii(std::string_view text) {
    std::string lower;
    for (char ch : text) lower += text::lower_ascii(ch);
    return lower;
}

// The kinds of activity a learning platform writes before an assignment's
// title ("Quiz: Unit test").
constexpr std::string_view ACTIVITY_PREFIXES[] = {
    "assignment: ", "quiz: ", "forum: ", "workshop: ", "lesson: ", "external tool: ", "manual item: ",
};
// What a learning platform writes after an assignment's title ("Quiz 1
// Points Grade <Numeric MaxPoints:10>").
constexpr std::string_view GRADE_SUFFIXES[] = {" points grade", " weighted grade"};

// A header without the decorations of a learning platform: a remark in
// parentheses, brackets or angle brackets, a number after '|', an activity
// before the title, the kind of grade after it.
std::string_view undecorated(std::string_view text) {
    if (std::size_t open = text.find_first_of("([<|"); open != std::string_view::npos && open > 0)
        text = text.substr(0, open);
    text = text::trim_blanks(text);
    std::string lower = lower_ascii(text);
    for (std::string_view prefix : ACTIVITY_PREFIXES)
        if (lower.starts_with(prefix) && lower.size() > prefix.size()) return undecorated(text.substr(prefix.size()));
    for (std::string_view suffix : GRADE_SUFFIXES)
        if (lower.ends_with(suffix) && lower.size() > suffix.size()) return text.substr(0, text.size() - suffix.size());
    return text;
}

// The words of a header in lower case, joined: blanks, dots, underscores
// and dashes dropped, "#", "No", "Nr" and "Num" as "number", a remark in
// parentheses ("Full Name (Last, First)", "Quiz 1 (10 pts)") and a
// platform's decorations (undecorated) left out.
std::string header_form(std::string_view text) {
    text = undecorated(text);
    std::string form, word;
    auto end_word = [&] {
        form += word == "no" || word == "nr" || word == "num" ? "number" : word;
        word.clear();
    };
    for (char ch : lower_ascii(text)) {
        if (text::is_letter_or_digit(ch)) {
            word += ch;
            continue;
        }
        end_word();
        if (ch == '#') form += "number";
    }
    end_word();
    return form;
}

Header kind_of(std::string_view header) {
    std::string form = header_form(header);
    if (form.empty()) return Header::OTHER;
    for (const KnownHeader& known : KNOWN_HEADERS)
        if (known.text == form) return known.kind;
    for (std::string_view part : NO_SCORE_PARTS)
        if (form.find(part) != std::string::npos) return Header::NO_SCORE;
    return Header::OTHER;
}

bool names(std::string_view header, std::string_view key, std::string_view description) {
    std::string form = header_form(header);
    return !form.empty() && (form == header_form(key) || form == header_form(description));
}

bool names_column(std::string_view header, const ColumnNames& column) {
    return names(header, column.key, column.description);
}

// For each header, the key of the other column of the gradesheet it
// names; empty for none (and for the import column itself).
std::vector<std::string> other_columns_named(const std::vector<std::string>& headers, const ColumnNames& column) {
    std::vector<std::pair<std::string, std::string>> forms;  // the others' forms and keys
    for (const auto& [key, description] : column.others) {
        forms.emplace_back(header_form(key), key);
        forms.emplace_back(header_form(description), key);
    }
    std::vector<std::string> named(headers.size());
    for (std::size_t i = 0; i < headers.size(); ++i) {
        std::string form = header_form(headers[i]);
        if (form.empty() || names_column(headers[i], column)) continue;
        for (const auto& [other, key] : forms)
            if (other == form) {
                named[i] = key;
                break;
            }
    }
    return named;
}

std::optional<std::vector<std::string>> fields_of(std::string_view line, char separator) {
    if (control_character(line, separator) >= 0) return std::nullopt;
    std::optional<std::vector<std::string>> fields = trimmed_csv_fields(line, separator);
    if (fields) drop_trailing_empty(*fields, 0);
    return fields;
}

// The header row's fields; nothing when the line is no header row.
std::optional<std::vector<std::string>> header_fields(std::string_view line, char separator, ImportForm form,
                                                      const ColumnNames& column) {
    std::optional<std::vector<std::string>> fields = fields_of(line, separator);
    if (!fields) return std::nullopt;
    bool known = false;
    for (const std::string& field : *fields) {
        if (is_file_number(field, separator)) return std::nullopt;
        Header kind = kind_of(field);
        known = known || (kind != Header::OTHER && kind != Header::NO_SCORE) ||
                (scores_form(form) && names_column(field, column));
    }
    if (!known) return std::nullopt;
    return fields;
}

// A title above a header row: one field at most.
bool is_title(std::string_view line, char separator) {
    std::optional<std::vector<std::string>> fields = fields_of(line, separator);
    if (!fields) return false;
    return std::count_if(fields->begin(), fields->end(), [](const std::string& f) { return !f.empty(); }) <= 1;
}

// The columns whose header passes `named`.
template <typename Named>
std::vector<int> columns_where(const std::vector<std::string>& headers, Named named) {
    std::vector<int> found;
    for (std::size_t i = 0; i < headers.size(); ++i)
        if (named(headers[i])) found.push_back(static_cast<int>(i));
    return found;
}

std::string no_score_problem(const ImportLayout& layout, const ColumnNames& column,
                             const std::vector<std::string>& others) {
    std::string problem = "No column of the file holds scores for " + column.key + ".";
    for (std::size_t i = 0; i < others.size(); ++i)
        if (!others[i].empty())
            return problem + " '" + layout.headers[i] + "' is the column " + others[i] + " of the gradesheet.";
    return problem + " Head the column with " + column.key + " or Score.";
}

// The columns that pass `fits` and name no other column of the gradesheet.
template <typename Fits>
std::vector<int> free_columns(const std::vector<std::string>& headers, const std::vector<std::string>& others,
                              Fits fits) {
    std::vector<int> found;
    for (std::size_t i = 0; i < headers.size(); ++i)
        if (others[i].empty() && fits(headers[i])) found.push_back(static_cast<int>(i));
    return found;
}

// The score column, the candidates among which the user picks, or the
// problem of finding it.
std::string find_score_column(ImportLayout& layout, const ColumnNames& column) {
    const std::vector<std::string>& headers = layout.headers;
    std::vector<std::string> others = other_columns_named(headers, column);
    std::vector<int> found = columns_where(headers, [&](const std::string& h) { return names_column(h, column); });
    auto of_kind = [](Header kind) { return [kind](const std::string& h) { return kind_of(h) == kind; }; };
    if (found.empty()) found = free_columns(headers, others, of_kind(Header::SCORE));
    if (found.empty()) found = free_columns(headers, others, of_kind(Header::OTHER));
    if (found.empty()) return no_score_problem(layout, column, others);
    if (found.size() == 1) layout.score = found.front();
    else layout.score_choices = found;
    return "";
}

// Of several columns of one kind the leftmost is taken without complaint, unlike the score column;
// -1 means there is none.
int first_of(const std::vector<std::string>& headers, Header kind) {
    std::vector<int> found = columns_where(headers, [kind](const std::string& h) { return kind_of(h) == kind; });
    return found.empty() ? -1 : found.front();
}

std::string check_columns(ImportLayout& layout, ImportForm form, const ColumnNames& column) {
    layout.name = first_of(layout.headers, Header::NAME);
    layout.last = first_of(layout.headers, Header::LAST);
    layout.first = first_of(layout.headers, Header::FIRST);
    layout.id = first_of(layout.headers, Header::SCHOOL_ID);
    if (layout.id < 0) layout.id = first_of(layout.headers, Header::ID);
    bool has_name = layout.name >= 0 || layout.last >= 0;
    bool needs_name = form != ImportForm::SCORES_BY_ID;
    bool needs_id = form == ImportForm::NAMES_AND_IDS || form == ImportForm::SCORES_BY_ID;
    if (needs_name && !has_name) return "The header row names no column of names (name, or last name and first name).";
    if (needs_id && layout.id < 0) return "The header row names no column of I.D.s (id, student id, number).";
    if (scores_form(form)) return find_score_column(layout, column);
    return "";
}

}  // namespace

LayoutOutcome read_layout(const std::vector<std::string_view>& first_lines, char separator, ImportForm form,
                          const ColumnNames& column) {
    LayoutOutcome outcome;
    ImportLayout& layout = outcome.layout;
    layout.separator = separator;
    for (std::size_t i = 0; i < first_lines.size() && i <= TITLE_LINES_MAX; ++i) {
        if (std::optional<std::vector<std::string>> headers = header_fields(first_lines[i], separator, form, column)) {
            layout.table = true;
            layout.header_line = static_cast<int>(i);
            layout.headers = std::move(*headers);
            if (std::string problem = check_columns(layout, form, column); !problem.empty())
                outcome.result = {LayoutRead::HEADER_REFUSED, problem};
            return outcome;
        }
        if (!is_title(first_lines[i], separator)) break;
    }
    return outcome;
}

std::vector<ColumnPair> matching_columns(const ImportLayout& layout,
                                         const std::vector<std::pair<std::string, std::string>>& columns) {
    std::vector<std::pair<std::string, std::string>> forms;  // each column's key and description as header_form writes them
    for (const auto& [key, description] : columns) forms.emplace_back(header_form(key), header_form(description));
    std::vector<bool> taken(columns.size(), false);
    std::vector<ColumnPair> pairs;
    for (std::size_t i = 0; i < layout.headers.size(); ++i) {
        auto file_column = static_cast<int>(i);
        std::string form = header_form(layout.headers[i]);
        if (form.empty() || file_column == layout.name || file_column == layout.last || file_column == layout.first ||
            file_column == layout.id)
            continue;
        for (std::size_t c = 0; c < forms.size(); ++c)
            if (!taken[c] && (form == forms[c].first || form == forms[c].second)) {
                taken[c] = true;
                pairs.push_back({file_column, static_cast<int>(c)});
                break;
            }
    }
    return pairs;
}

std::string header_title(std::string_view header) { return std::string(undecorated(header)); }

bool is_statistics_name(std::string_view name) {
    name = text::trim_blanks(name);
    auto same = [name](std::string_view known) { return text::equal_ignoring_case(name, known); };
    return std::ranges::any_of(model::STATISTICS_LABELS, same) || std::ranges::any_of(OTHER_LINE_NAMES, same);
}

// "SMITH" and "JOHN" give "SMITH, JOHN". With one part blank the other stands alone, since a stray
// comma would keep the name from matching a student's; with both blank the result is blank.
std::string name_from_parts(std::string_view last, std::string_view first) {
    if (text::is_blank(first)) return std::string(last);
    if (text::is_blank(last)) return std::string(first);
    return std::string(last) + ", " + std::string(first);
}

}  // namespace importer
