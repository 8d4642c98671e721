/*
 * Cuts the lines of the shared sheet into fields marked as empty, number or text, so the sheet
 * must be loaded first. typed_field judges a cell by its characters, while text_field keeps
 * whatever is not blank as text. Heading, student and statistics records all start with the I.D.
 * under the same condition, a width above zero, which keeps their columns aligned.
 */
#include "export/records.h"

#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "text/text.h"

using model::DESCRIPTION_WIDTH;
using model::KP_DESCRIPTION;
using model::KP_DROP;
using model::KP_MAX_GRADE;
using model::KP_PREFIX;
using model::KP_WEIGHT;

namespace exporter {

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// Takes "-5", "9.25", "5." and ".5"; refuses "-", ".", "+5", "1e3" and "1.2.3". At least one digit
// is needed.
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
    if (model::sheet.id_width > 0) record.push_back(text_field(model::id_area(line)));
    record.push_back(text_field(model::name_area(line)));
    // The bound is inclusive: the letter closes the record, as its heading closes the heading
    // record.
    for (int k = 0; k <= model::letter_column(); ++k) record.push_back(typed_field(model::cell_text(line, k)));
    return record;
}

Record heading_record(bool descriptions) {
    Record record;
    if (model::sheet.id_width > 0) record.push_back(text_field("ID"));
    record.push_back(text_field("Name"));
    for (int k = 0; k < model::graded_count(); ++k)
        record.push_back(
            text_field(descriptions ? std::string_view(model::column_description(k)) : model::column_key(k)));
    for (std::string_view heading : {"Total", "Est.", "Letter"}) record.push_back(text_field(heading));
    return record;
}

}  // namespace

Field typed_field(std::string_view text) {
    std::string_view trimmed = text::trim_blanks(text);
    // A blank cell gives the default field, EMPTY without text, so a missing score stays distinct
    // from a score of 0.
    if (trimmed.empty()) return {};
    return {is_number(trimmed) ? FieldKind::NUMBER : FieldKind::TEXT, std::string(trimmed)};
}

Field text_field(std::string_view text) {
    std::string_view trimmed = text::trim_blanks(text);
    if (trimmed.empty()) return {};
    return {FieldKind::TEXT, std::string(trimmed)};
}

SheetRecords sheet_records() {
    // Both headers are built whatever the options say, and the writer chooses. first_graded is 2
    // after ID and Name, 1 when Name stands alone.
    SheetRecords records{.keys = heading_record(false),
                         .descriptions = heading_record(true),
                         .first_graded = model::sheet.id_width > 0 ? 2u : 1u,
                         .graded = static_cast<std::size_t>(model::graded_count()),
                         .students = {},
                         .statistics = {}};
    for (int student = 0; student < model::student_count(); ++student)
        records.students.push_back(line_record(model::student_line(student)));
    // Both ends are included, and the statistics keep the order they have in the sheet's rows.
    for (int row = model::missing_row(); row <= model::deviation_row(); ++row)
        records.statistics.push_back(line_record(model::sheet.rows[row]));
    return records;
}

std::vector<Record> category_records() {
    std::vector<Record> records;
    Record heading;
    for (std::string_view text : {"Key prefix", "Description", "Max Grade", "# to drop", "% of Total Grade"})
        heading.push_back(text_field(text));
    records.push_back(heading);
    for (int j = 0; j < model::key_prefix_count(); ++j) {
        std::string_view line(model::sheet.keys[j]);
        // Prefix and description stay text even when they consist of digits; the other three are
        // typed by content. substr throws if its start lies past the end, so a key line has to
        // reach each of these offsets.
        records.push_back({text_field(line.substr(KP_PREFIX, 3)),
                           text_field(line.substr(KP_DESCRIPTION, DESCRIPTION_WIDTH)),
                           typed_field(line.substr(KP_MAX_GRADE, 5)), typed_field(line.substr(KP_DROP, 4)),
                           typed_field(line.substr(KP_WEIGHT, 4))});
    }
    return records;
}

}  // namespace exporter
