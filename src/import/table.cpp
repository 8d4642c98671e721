/*
 * Decides whether the first line of a file heads a table and, if so, which columns hold the names,
 * I.D.s and scores. read_layout has header_fields split the line and turn away what looks like
 * data, then finds the columns by kind, the score column last because its choice depends on what
 * the other headers are. Headers are compared in the form header_form gives them, so case, blanks
 * and dots make no difference. Nothing is kept between calls; the result is a layout, with a
 * problem text when a needed column is lacking.
 */
#include "import/table.h"

#include <algorithm>
#include <optional>

#include "import/csv.h"
#include "text/text.h"

namespace importer {

namespace {

// OTHER is no error: such a column is passed over, or taken for the scores when no better header
// is found.
enum class Header { OTHER, NAME, LAST, FIRST, ID, SCORE };

struct KnownHeader {
    std::string_view text;  // lower case, without blanks and dots
    Header kind;
};

constexpr KnownHeader KNOWN_HEADERS[] = {
    {"name", Header::NAME},         {"student", Header::NAME},     {"studentname", Header::NAME},
    {"fullname", Header::NAME},     {"lastname", Header::LAST},    {"surname", Header::LAST},
    {"familyname", Header::LAST},   {"firstname", Header::FIRST},  {"givenname", Header::FIRST},
    {"id", Header::ID},             {"studentid", Header::ID},     {"number", Header::ID},
    {"studentnumber", Header::ID},  {"score", Header::SCORE},      {"grade", Header::SCORE},
    {"points", Header::SCORE},      {"mark", Header::SCORE},
};

// "Student I.D." becomes "studentid". Only blanks and dots are dropped, so "last_name" keeps its
// underscore and does not match "lastname".
std::string header_form(std::string_view text) {
    std::string form;
    for (char ch : text)
        if (ch != ' ' && ch != '.') form += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    return form;
}

// The whole form must match: "Final Score" becomes "finalscore" and is OTHER, although it contains
// a known word.
Header kind_of(std::string_view header) {
    std::string form = header_form(header);
    for (const KnownHeader& known : KNOWN_HEADERS)
        if (known.text == form) return known.kind;
    return Header::OTHER;
}

bool names_column(std::string_view header, const ColumnNames& column) {
    std::string form = header_form(header);
    // Without the test for an empty form, a blank header would match a column whose key or
    // description is empty.
    return !form.empty() && (form == header_form(column.key) || form == header_form(column.description));
}

bool scores_form(ImportForm form) { return form == ImportForm::SCORES_BY_NAME || form == ImportForm::SCORES_BY_ID; }

// The separator is exempt because it may itself be a control character, such as a tab. The cast
// keeps bytes from 128 up from turning negative where char is signed and so counting as below 32.
bool has_control_character(std::string_view text, char separator) {
    return std::any_of(text.begin(), text.end(), [separator](char ch) {
        return ch != separator && static_cast<unsigned char>(ch) < 32;
    });
}

// The header row's fields; nothing when first_line is no header row.
std::optional<std::vector<std::string>> header_fields(std::string_view first_line, char separator, ImportForm form,
                                                      const ColumnNames& column) {
    if (has_control_character(first_line, separator)) return std::nullopt;
    std::optional<std::vector<std::string>> fields = csv_fields(first_line, separator);
    if (!fields) return std::nullopt;
    bool known = false;
    for (const std::string& field : *fields) {
        // One number makes the line data: "Score,89" is no header row, although its first field is
        // a known header. Empty fields are let through, so a header row may have gaps.
        if (!field.empty() && text::parse_number(field) != -1.0) return std::nullopt;
        known = known || kind_of(field) != Header::OTHER || (scores_form(form) && names_column(field, column));
    }
    if (!known) return std::nullopt;
    while (!fields->empty() && text::is_blank(fields->back())) fields->pop_back();
    // Only fields at the end were dropped, so the remaining positions still fit the rows below,
    // and the recognised header is always among them.
    return fields;
}

// The columns whose header passes `named`.
template <typename Named>
std::vector<int> columns_where(const std::vector<std::string>& headers, Named named) {
    std::vector<int> found;
    for (std::size_t i = 0; i < headers.size(); ++i)
        if (named(headers[i])) found.push_back(static_cast<int>(i));
    return found;
}

// The score column, or the problem of finding it.
std::string find_score_column(ImportLayout& layout, const ColumnNames& column) {
    // Three searches, each made only when the one before found nothing: the column's own key or
    // description, a general word such as "score", then an unknown header. With "Name", "Quiz 1"
    // and "Score", a column with key "Quiz1" takes position 1, one with key "Final" takes 2.
    // Several finds in one search are a problem that later searches do not settle.
    const std::vector<std::string>& headers = layout.headers;
    std::vector<int> found = columns_where(headers, [&](const std::string& h) { return names_column(h, column); });
    if (found.empty()) found = columns_where(headers, [](const std::string& h) { return kind_of(h) == Header::SCORE; });
    if (found.empty()) found = columns_where(headers, [](const std::string& h) { return kind_of(h) == Header::OTHER; });
    if (found.empty()) return "The header row names no column of scores (score, or the column's key).";
    if (found.size() > 1) return "Several columns could hold the scores: head one with the column's key.";
    layout.score = found.front();
    return "";
}

// Of several columns of one kind the leftmost is taken without complaint, unlike the score column;
// -1 means there is none.
int first_of(const std::vector<std::string>& headers, Header kind) {
    std::vector<int> found = columns_where(headers, [kind](const std::string& h) { return kind_of(h) == kind; });
    return found.empty() ? -1 : found.front();
}

}  // namespace

LayoutOutcome read_layout(std::string_view first_line, char separator, ImportForm form, const ColumnNames& column) {
    LayoutOutcome outcome;
    ImportLayout& layout = outcome.layout;
    layout.separator = separator;
    std::optional<std::vector<std::string>> headers = header_fields(first_line, separator, form, column);
    // Not a header row and not a problem: the outcome carries just the separator, which the fields
    // of plain lines are split at too.
    if (!headers) return outcome;
    layout.table = true;
    layout.headers = std::move(*headers);
    layout.name = first_of(layout.headers, Header::NAME);
    layout.last = first_of(layout.headers, Header::LAST);
    layout.first = first_of(layout.headers, Header::FIRST);
    layout.id = first_of(layout.headers, Header::ID);
    // A last name column alone does not do; it needs a first name column beside it.
    bool has_name = layout.name >= 0 || (layout.last >= 0 && layout.first >= 0);
    bool needs_name = form != ImportForm::SCORES_BY_ID;
    bool needs_id = form == ImportForm::NAMES_AND_IDS || form == ImportForm::SCORES_BY_ID;
    if (needs_name && !has_name)
        outcome.problem = "The header row names no column of names (name, or last name and first name).";
    else if (needs_id && layout.id < 0)
        outcome.problem = "The header row names no column of I.D.s (id, student id, number).";
    else if (scores_form(form))
        outcome.problem = find_score_column(layout, column);
    return outcome;
}

// "SMITH" and "JOHN" give "SMITH, JOHN". With one part blank the other stands alone, since a stray
// comma would keep the name from matching a student's; with both blank the result is blank.
std::string name_from_parts(std::string_view last, std::string_view first) {
    if (text::is_blank(first)) return std::string(last);
    if (text::is_blank(last)) return std::string(first);
    return std::string(last) + ", " + std::string(first);
}

}  // namespace importer
