// A saved gradesheet as records of typed fields, shared by the CSV and the
// workbook export: each field is a number, a text or empty, so that both
// writers give a spreadsheet the grade book's own types and only format.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace exporter {

struct ExportOptions {
    bool descriptions = false;  // the graded columns' descriptions as well as their keys
    bool statistics = false;    // the statistics lines follow the students
};

enum class FieldKind { EMPTY, NUMBER, TEXT };

struct Field {
    FieldKind kind = FieldKind::EMPTY;
    std::string text;  // trimmed of its padding; empty for EMPTY
    bool operator==(const Field&) const = default;
};

using Record = std::vector<Field>;

// A cell's field by the typed-field rule: blanks give EMPTY; digits with at
// most one '.' and an optional leading '-' give NUMBER; anything else TEXT.
Field typed_field(std::string_view text);
// A field that is text whatever it holds (an I.D. of digits, a name, a
// heading); EMPTY when blank.
Field text_field(std::string_view text);

struct SheetRecords {
    Record keys;                 // ID (with an I.D. field), Name, every key, Total, Est., Letter
    Record descriptions;         // the keys record with each graded column's description
    std::size_t first_graded;    // where the graded columns start in every record
    std::size_t graded;          // how many there are
    std::vector<Record> students;    // in gradesheet order
    std::vector<Record> statistics;  // the four statistics lines
};

// The cells of the gradesheet exactly as they stand; nothing is computed,
// so Totals and letters are those last stored in the sheet.
SheetRecords sheet_records();

// A heading record, then one record per key prefix: the prefix, its
// description, Max Grade, # to drop and % of Total Grade.
std::vector<Record> category_records();

}  // namespace exporter
