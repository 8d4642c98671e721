// A saved gradesheet as records of typed fields, shared by the CSV and the
// workbook export: each field is a number, a text or empty, so that both
// writers give a spreadsheet the grade book's own types and only format.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace exporter {

struct ExportOptions {
    bool descriptions = false;  // the graded columns' descriptions as well as their keys
    bool statistics = false;    // the statistics lines follow the students
    bool raw = false;           // entries as typed, not as the Total counts them
};

enum class FieldKind { EMPTY, NUMBER, TEXT };

struct Field {
    FieldKind kind = FieldKind::EMPTY;
    std::string text;   // trimmed of its padding; empty for EMPTY
    std::string typed;  // a scaled entry's text as typed; empty for any other field
    bool operator==(const Field&) const = default;
};

using Record = std::vector<Field>;

// A cell's field by the typed-field rule: blanks give EMPTY; digits with at
// most one '.' and an optional leading '-' give NUMBER; anything else TEXT.
Field typed_field(std::string_view text);
// A field that is text whatever it holds (an I.D. of digits, a name, a
// heading); EMPTY when blank.
Field text_field(std::string_view text);

// How many digits follow the '.' of a number field's text.
int decimals_of(std::string_view number);

// A value as the shortest decimal that reads back as the same double, in
// fixed notation ("82.9", "9", "0.05").
std::string shortest_decimal(double value);

struct SheetRecords {
    Record keys;                 // ID (with an I.D. field), Name, every key, Total, Est., Letter
    Record descriptions;         // the keys record with each graded column's description
    Record max_scores;           // "Max-score": each graded column's Max-score cell
    Record scales;               // "Scale": the scale of each scaled column and of a scaled Total
    bool scaled = false;         // some column is scaled: the Scale record is written
    std::size_t first_graded;    // where the graded columns start in every record
    std::size_t graded;          // how many there are
    std::vector<Record> students;    // in gradesheet order
    std::vector<Record> statistics;  // the four statistics lines
};

// The cells of the gradesheet as they stand; nothing is computed, so
// Totals and letters are those last stored in the sheet. Unless
// options.raw, an entry of a scaled column is the value the Total counts
// (the column's scale applied), with the entry as typed beside it.
SheetRecords sheet_records(const ExportOptions& options);

// A heading record, then one record per key prefix: the prefix, its
// description, what it counts as, Max Grade, # to drop, % of Total Grade,
// what its optional grading works on and its five grade cells.
std::vector<Record> category_records();

// A heading record, then each letter name with its two thresholds.
std::vector<Record> letter_table_records();

// The Totals' spread: students per letter grade of the Lettr column, in
// the letter table's order, and per tenth of the column maximum (0-9 % to
// 90-99 %, then 100 % and over), as the bar graph of the Total reads them.
struct Distribution {
    std::vector<std::string> letters;
    std::vector<int> letter_counts;
    std::vector<std::string> bins;
    std::vector<int> bin_counts;
};
Distribution total_distribution();

}  // namespace exporter
