#include "export/records.h"

#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "text/text.h"

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

bool is_number(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    bool digit = false;
    int points = 0;
    for (char ch : text) {
        if (is_digit(ch)) digit = true;
        else if (ch == '.') ++points;
        else return false;
    }
    return digit && points <= 1;
}

// I.D. area, name area (the label on a statistics line) and every cell up
// to Lettr of a student or statistics line.
Record line_record(const std::string& line) {
    Record record;
    if (sheet.id_width > 0) record.push_back(text_field(id_area(line)));
    record.push_back(text_field(name_area(line)));
    for (int k = 0; k <= letter_column(); ++k) record.push_back(typed_field(cell_text(line, k)));
    return record;
}

Record heading_record(bool descriptions) {
    Record record;
    if (sheet.id_width > 0) record.push_back(text_field("ID"));
    record.push_back(text_field("Name"));
    for (int k = 0; k < graded_count(); ++k)
        record.push_back(text_field(descriptions ? std::string_view(column_description(k)) : column_key(k)));
    for (std::string_view heading : {"Total", "Est.", "Letter"}) record.push_back(text_field(heading));
    return record;
}

}  // namespace

Field typed_field(std::string_view text) {
    std::string_view trimmed = trim_blanks(text);
    if (trimmed.empty()) return {};
    return {is_number(trimmed) ? FieldKind::NUMBER : FieldKind::TEXT, std::string(trimmed)};
}

Field text_field(std::string_view text) {
    std::string_view trimmed = trim_blanks(text);
    if (trimmed.empty()) return {};
    return {FieldKind::TEXT, std::string(trimmed)};
}

SheetRecords sheet_records() {
    SheetRecords records{.keys = heading_record(false),
                         .descriptions = heading_record(true),
                         .first_graded = sheet.id_width > 0 ? 2u : 1u,
                         .graded = static_cast<std::size_t>(graded_count()),
                         .students = {},
                         .statistics = {}};
    for (int student = 0; student < student_count(); ++student)
        records.students.push_back(line_record(student_line(student)));
    for (int row = missing_row(); row <= deviation_row(); ++row)
        records.statistics.push_back(line_record(sheet.rows[row]));
    return records;
}

std::vector<Record> category_records() {
    std::vector<Record> records;
    Record heading;
    for (std::string_view text : {"Key prefix", "Description", "Max Grade", "# to drop", "% of Total Grade"})
        heading.push_back(text_field(text));
    records.push_back(heading);
    for (int j = 0; j < key_prefix_count(); ++j) {
        std::string_view line(sheet.keys[j]);
        records.push_back({text_field(line.substr(KP_PREFIX, 3)),
                           text_field(line.substr(KP_DESCRIPTION, DESCRIPTION_WIDTH)),
                           typed_field(line.substr(KP_MAX_GRADE, 5)), typed_field(line.substr(KP_DROP, 4)),
                           typed_field(line.substr(KP_WEIGHT, 4))});
    }
    return records;
}
