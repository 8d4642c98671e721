#include "export/csv.h"

#include <vector>

#include "model/gradesheet.h"
#include "model/text.h"

namespace {

std::string record(const std::vector<std::string_view>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += csv_field(fields[i]);
    }
    out += "\r\n";
    return out;
}

std::string header_record(const CsvOptions& options) {
    std::vector<std::string_view> fields;
    if (sheet.id_width > 0) fields.push_back("ID");
    fields.push_back("Name");
    for (int k = 0; k < graded_count(); ++k)
        fields.push_back(trim_blanks(options.descriptions ? std::string_view(column_description(k)) : column_key(k)));
    for (std::string_view heading : {"Total", "Est.", "Letter"}) fields.push_back(heading);
    return record(fields);
}

// A student or statistics line: its I.D. area, name area (the label on a
// statistics line) and every cell up to Lettr.
std::string line_record(const std::string& line) {
    std::string_view text(line);
    std::vector<std::string_view> fields;
    if (sheet.id_width > 0) fields.push_back(trim_blanks(text.substr(0, sheet.id_width)));
    fields.push_back(trim_blanks(text.substr(sheet.id_width, NAME_WIDTH)));
    for (int k = 0; k <= letter_column(); ++k) fields.push_back(trim_blanks(cell_text(line, k)));
    return record(fields);
}

}  // namespace

std::string csv_field(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
    return out;
}

std::string gradesheet_csv(const CsvOptions& options) {
    std::string out = header_record(options);
    for (int student = 0; student < student_count(); ++student) out += line_record(student_line(student));
    if (options.statistics)
        for (int row = missing_row(); row <= deviation_row(); ++row) out += line_record(sheet.rows[row]);
    return out;
}
