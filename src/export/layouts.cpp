/*
 * Writes the gradesheet held in the model as one of several fixed import formats, picked by name
 * from the LAYOUTS table. Each writer fills rows of plain strings through the small field helpers
 * and hands them to record, which quotes and joins them. Header and rows must push their fields in
 * the same order and number, since nothing checks that they line up. A negative score or points
 * value means there is none and becomes an empty field or, inside a header text, 0.
 */
#include "export/layouts.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "export/csv.h"
#include "grading/grade_values.h"
#include "model/gradesheet.h"
#include "text/text.h"

namespace exporter {

namespace {

using Fields = std::vector<std::string>;

// One entry of the LAYOUTS table. write takes no arguments because the writers read the gradesheet
// from the model.
struct LayoutForm {
    std::string_view name;
    std::string_view summary;
    std::string (*write)();
};

using text::trimmed;

std::string student_id(int student) {
    // Without an I.D. area the field is empty but still present, so the columns after it keep
    // their places.
    return model::sheet.id_width > 0 ? trimmed(model::id_area(model::student_line(student))) : "";
}

std::string student_name(int student) { return trimmed(model::name_area(model::student_line(student))); }

// The name as the grade book holds it, LAST, FIRST: the last name, then
// the first (empty for a name without a comma).
std::string name_part(int student, bool last) {
    std::string name = student_name(student);
    std::size_t comma = name.find(',');
    if (comma == std::string::npos) return last ? name : "";
    // The first comma splits the name, so LAST, FIRST, JR gives LAST and FIRST, JR; trimming drops
    // the blank after the comma.
    return trimmed(last ? std::string_view(name).substr(0, comma) : std::string_view(name).substr(comma + 1));
}

// The cell's text as it stands in the student's line; nothing is recalculated or rounded here.
std::string computed_cell(int student, int column) {
    return trimmed(model::cell_text(model::student_line(student), column));
}

// A column's title: its description, or its key when that is blank.
std::string column_title(int column) {
    std::string description = trimmed(model::column_description(column));
    return description.empty() ? trimmed(model::column_key(column)) : description;
}

std::string score_field(int student, int column) {
    double score = counted_score(student, column);
    // A score of 0 is written as 0, so it stays distinct from a missing one.
    return score < 0.0 ? "" : layout_number(score);
}

std::string points_field(int column) {
    double points = points_possible(column);
    return points < 0.0 ? "" : layout_number(points);
}

// A field as a CSV reader takes it: in double quotes only when it holds
// the separator, a quote or a line end, or begins or ends with a blank; a
// text that a spreadsheet would take for a formula gets an apostrophe.
std::string layout_field(const std::string& field, char separator) {
    // Must come first, since front and back need at least one character.
    if (field.empty()) return "";
    bool formula = std::string_view("=+-@").find(field.front()) != std::string_view::npos;
    // The separator decides what needs quotes: a name with a comma is quoted in the comma layouts
    // but goes out bare in the tab layout.
    bool quoted = formula || field.front() == ' ' || field.back() == ' ' ||
                  field.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos;
    if (!quoted) return field;
    // Passed as TEXT because csv_field returns a NUMBER without quotes. It also doubles inner
    // quotes and adds the apostrophe.
    return csv_field({FieldKind::TEXT, field, {}});
}

std::string record(const Fields& fields, char separator = ',') {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += separator;
        out += layout_field(fields[i], separator);
    }
    return out + "\r\n";
}

std::string final_layout() {
    std::string out = record({"ID", "Name", "Total", "Letter"});
    for (int s = 0; s < model::student_count(); ++s)
        out += record({student_id(s), student_name(s), computed_cell(s, model::total_column()),
                       computed_cell(s, model::letter_column())});
    return out;
}

// The platform's own gradebook export: a second line of points possible,
// the school's I.D. as the SIS User ID, the platform's own ID left empty.
std::string points_line_layout() {
    // Five fixed fields lead the header, the points line and each student's row; with two graded
    // columns each record has seven.
    Fields header = {"Student", "ID", "SIS User ID", "SIS Login ID", "Section"};
    Fields points = {"Points Possible", "", "", "", ""};
    for (int c = 0; c < model::graded_count(); ++c) {
        header.push_back(column_title(c));
        points.push_back(points_field(c));
    }
    std::string out = record(header) + record(points);
    for (int s = 0; s < model::student_count(); ++s) {
        Fields row = {student_name(s), "", student_id(s), "", ""};
        for (int c = 0; c < model::graded_count(); ++c) row.push_back(score_field(s, c));
        out += record(row);
    }
    return out;
}

std::string course_total_layout() {
    Fields header = {"First name", "Surname", "ID number", "Institution", "Department", "Email address"};
    for (int c = 0; c < model::graded_count(); ++c) header.push_back("Assignment: " + column_title(c));
    header.insert(header.end(), {"Course total", "Last downloaded from this course"});
    std::string out = record(header);
    // Read once before the loop, so that all rows carry the same time, in seconds since 1970.
    std::string now = std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int s = 0; s < model::student_count(); ++s) {
        Fields row = {name_part(s, false), name_part(s, true), student_id(s), "", "", ""};
        for (int c = 0; c < model::graded_count(); ++c) row.push_back(score_field(s, c));
        // The total is the sheet's own cell text, unlike the scores before it, which are
        // calculated and rounded to hundredths.
        row.insert(row.end(), {computed_cell(s, model::total_column()), now});
        out += record(row);
    }
    return out;
}

// I.D.s after a # so that a spreadsheet keeps their zeros; the points
// possible in each column's header; a # at the end of every line.
std::string org_id_layout() {
    Fields header = {"OrgDefinedId", "Last Name", "First Name"};
    for (int c = 0; c < model::graded_count(); ++c) {
        std::string points = points_field(c);
        // A column titled Quiz with a Max-score of 10 becomes "Quiz Points Grade <Numeric
        // MaxPoints:10>"; a blank Max-score is written as 0 so that the number is not left out.
        header.push_back(column_title(c) + " Points Grade <Numeric MaxPoints:" + (points.empty() ? "0" : points) + ">");
    }
    header.push_back("End-of-Line Indicator");
    std::string out = record(header);
    for (int s = 0; s < model::student_count(); ++s) {
        std::string id = student_id(s);
        // A student without an I.D. gets an empty field, not a lone #.
        Fields row = {id.empty() ? "" : "#" + id, name_part(s, true), name_part(s, false)};
        for (int c = 0; c < model::graded_count(); ++c) row.push_back(score_field(s, c));
        row.push_back("#");
        out += record(row);
    }
    return out;
}

// Tab-separated UTF-16 (little-endian, with its byte-order mark); the
// gradesheet's characters are all ASCII.
std::string utf16(const std::string& ascii) {
    // Each character becomes its own byte and then a zero byte, so A is 41 00. This works only
    // while the text is ASCII, as multi-byte characters would come out as several wrong ones.
    std::string out = "\xFF\xFE";
    for (char ch : ascii) {
        out += ch;
        out += '\0';
    }
    return out;
}

std::string tab_utf16_layout() {
    Fields header = {"Last Name", "First Name", "Username", "Student ID", "Last Access", "Availability"};
    for (int c = 0; c < model::graded_count(); ++c) {
        std::string points = points_field(c);
        header.push_back(column_title(c) + " [Total Pts: " + (points.empty() ? "0" : points) + " Score]");
    }
    std::string out = record(header, '\t');
    for (int s = 0; s < model::student_count(); ++s) {
        Fields row = {name_part(s, true), name_part(s, false), "", student_id(s), "", ""};
        for (int c = 0; c < model::graded_count(); ++c) row.push_back(score_field(s, c));
        out += record(row, '\t');
    }
    // Converted last, so that quoting and joining work on single-byte text and the byte-order mark
    // appears once.
    return utf16(out);
}

// Help, name check and writing all go through this table, so a new layout needs a writer and an
// entry here. The help lists them in this order.
constexpr LayoutForm LAYOUTS[] = {
    {"final", "ID,Name,Total,Letter: final grades, for a school system's upload", final_layout},
    {"points-line", "Student, SIS User ID, a column per title, a Points Possible line", points_line_layout},
    {"course-total", "First name, Surname, ID number, Assignment: columns, Course total", course_total_layout},
    {"org-id", "OrgDefinedId #I.D., Title Points Grade <Numeric MaxPoints:n>, #", org_id_layout},
    {"tab-utf16", "UTF-16, tabs: Last Name, Student ID, Title [Total Pts: n Score]", tab_utf16_layout},
};

const LayoutForm* find_layout(std::string_view name) {
    for (const LayoutForm& layout : LAYOUTS)
        if (layout.name == name) return &layout;
    return nullptr;
}

}  // namespace

std::string layout_help() {
    std::string out;
    for (const LayoutForm& layout : LAYOUTS) {
        char line[160];
        // The precision arguments bound each view, which need not end in a null. A line longer
        // than the buffer would be cut and lose its line end.
        std::snprintf(line, sizeof line, "%-13.*s %.*s\n", static_cast<int>(layout.name.size()), layout.name.data(),
                      static_cast<int>(layout.summary.size()), layout.summary.data());
        out += line;
    }
    return out;
}

bool layout_known(std::string_view name) { return find_layout(name) != nullptr; }

std::string layout_file(std::string_view name) {
    const LayoutForm* layout = find_layout(name);
    // An unknown name gives an empty text and no error, so callers have to ask layout_known first.
    return layout ? layout->write() : "";
}

double counted_score(int student, int column) {
    std::string_view cell = model::cell_text(model::student_line(student), column);
    if (text::is_blank(cell)) return -1.0;
    double value = grading::entry_value(cell);
    // The sign is tested before scaling; otherwise a scale of +5 would turn the -1 of a non-score
    // into a score of 4.
    return value < 0.0 ? -1.0 : grading::apply_scale(value, column, 0);
}

double points_possible(int column) {
    std::string_view cell = model::column_max(column);
    if (text::is_blank(cell)) return -1.0;
    double value = grading::entry_value(cell);
    return value < 0.0 ? -1.0 : value;
}

std::string layout_number(double value) {
    // For 91.875 this is floor(9187.5 + 0.5) = 9188, printed as 91.88.
    double hundredths = std::floor(value * 100.0 + 0.5);
    char out[48];
    std::snprintf(out, sizeof out, "%.2f", hundredths / 100.0);
    std::string text = out;
    while (text.back() == '0') text.pop_back();
    // 10.00 has become "10." by now, and the point goes too. The loop above stopped at that point,
    // which keeps the zero of 10.
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace exporter
