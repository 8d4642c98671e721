/*
 * Turns records into CSV text in layers: csv_field quotes one field by its kind, record_line joins
 * fields and ends the line, and gradesheet_csv stacks the lines in file order. Nothing is written
 * to a stream here; the text is built whole in memory and returned.
 */
#include "export/csv.h"

#include <string_view>

namespace exporter {

namespace {

constexpr std::string_view FORMULA_STARTS = "=+-@\t\r";

}  // namespace

std::string record_line(const Record& record) {
    std::string out;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i > 0) out += ',';
        out += csv_field(record[i]);
    }
    out += "\r\n";
    return out;
}

std::string csv_field(const Field& field) {
    // A database's loader takes an empty field for a missing value, where
    // "" would be an empty text.
    if (field.kind == FieldKind::EMPTY) return "";
    if (field.kind == FieldKind::NUMBER) return field.text;
    std::string out = "\"";
    // The apostrophe goes inside the quotes: a text -5 becomes "'-5", while a number -5 has
    // already returned bare above.
    if (!field.text.empty() && FORMULA_STARTS.find(field.text.front()) != std::string_view::npos) out += '\'';
    for (char ch : field.text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
    return out;
}

std::string gradesheet_csv(const ExportOptions& options) {
    SheetRecords records = sheet_records(options);
    std::string out = record_line(options.descriptions ? records.descriptions : records.keys);
    out += record_line(records.max_scores);
    if (records.scaled) out += record_line(records.scales);
    for (const Record& student : records.students) out += record_line(student);
    if (options.statistics)
        for (const Record& line : records.statistics) out += record_line(line);
    return out;
}

}  // namespace exporter
