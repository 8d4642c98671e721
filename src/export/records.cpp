#include "export/records.h"

#include <charconv>
#include <cstdio>

#include "grading/column_graph.h"
#include "grading/grade_values.h"
#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "model/letter_grades.h"
#include "text/text.h"

using model::DESCRIPTION_WIDTH;
using model::KP_DESCRIPTION;
using model::KP_DROP;
using model::KP_FLAG;
using model::KP_MAX_GRADE;
using model::KP_PREFIX;
using model::KP_THRESHOLD_WIDTH;
using model::KP_THRESHOLDS;
using model::KP_WEIGHT;

namespace exporter {

namespace {

constexpr int GRADE_CELLS = 5;
constexpr int BIN_COUNT = 11;  // 0-9 % .. 90-99 %, then 100 % and over
constexpr int LETTERS_GIVEN = model::GRADE_COUNT - 1;  // F- is never given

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

// A column's scale cell holds a scale that changes its entries: an
// operator, and not the "+0" of an unscaled column.
bool is_scaled(int column) {
    std::string_view cell = model::column_scale(column);
    return grading::column_has_scale(column) && !model::cell_unscaled(cell);
}

// The digits a scale's result needs: the entry's and the operand's, added
// for a product, the larger for a sum or difference.
int scaled_decimals(int entry_decimals, int column) {
    std::string_view cell = model::column_scale(column);
    std::size_t op = cell.find_first_of("*+-");
    int operand = decimals_of(text::trim_blanks(cell.substr(op + 1)));
    return cell[op] == '*' ? entry_decimals + operand : std::max(entry_decimals, operand);
}

// The cell's entry as the Total counts it: its value (a letter grade at
// its All Entries value) with the column's scale applied, cut to the
// decimals that result holds exactly. A text that is no entry stays.
Field counted_entry(std::string_view cell, int column) {
    Field typed = typed_field(cell);
    double value = grading::entry_value(cell);
    if (typed.kind == FieldKind::EMPTY || value < 0.0) return typed;
    int entry_decimals =
        typed.kind == FieldKind::NUMBER ? decimals_of(typed.text) : decimals_of(shortest_decimal(value));
    double counted = grading::apply_scale(value, column, 0);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::min(scaled_decimals(entry_decimals, column), 9), counted);
    std::string shown = text;
    if (shown.find('.') != std::string::npos) {
        while (shown.back() == '0') shown.pop_back();
        if (shown.back() == '.') shown.pop_back();
    }
    if (shown == "-0") shown = "0";
    return {FieldKind::NUMBER, shown, typed.text};
}

// I.D. area, name area (the label on a statistics line) and every cell up
// to Lettr of a student or statistics line; entries of the scaled columns
// as the Total counts them when counted is set.
Record line_record(const std::string& line, const std::vector<bool>& counted) {
    Record record;
    if (model::sheet.id_width > 0) record.push_back(text_field(model::id_area(line)));
    record.push_back(text_field(model::name_area(line)));
    for (int k = 0; k <= model::letter_column(); ++k) {
        std::string_view cell = model::cell_text(line, k);
        bool scaled = k < model::graded_count() && counted[static_cast<std::size_t>(k)];
        record.push_back(scaled ? counted_entry(cell, k) : typed_field(cell));
    }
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

// The label, then the field of each graded column and of Total, Est. and
// Letter.
Record header_line_record(std::string_view label, Field (*field_of)(int)) {
    Record record;
    if (model::sheet.id_width > 0) record.push_back({});
    record.push_back(text_field(label));
    for (int k = 0; k <= model::letter_column(); ++k) record.push_back(field_of(k));
    return record;
}

// A graded column's Max-score cell: a number or a letter grade.
Field max_score_field(int column) {
    return column < model::graded_count() ? typed_field(model::column_max(column)) : Field{};
}

// A scale that changes the column's values, as typed; empty where none does.
Field scale_field(int column) {
    return column <= model::total_column() && is_scaled(column) ? text_field(model::column_scale(column)) : Field{};
}

std::string_view kind_of_key(const model::KeyPrefix& line) {
    if (model::is_extra_credit(line)) return "extra credit";
    if (model::is_no_credit(line)) return "no credit";
    return "credit";
}

// Optional grading works on the key percentage ('%') or the points; none
// when its five grade cells are blank.
std::string_view optional_grading_of(std::string_view line) {
    if (text::trim_blanks(line.substr(KP_THRESHOLDS, GRADE_CELLS * KP_THRESHOLD_WIDTH)).empty()) return "";
    return line[KP_FLAG] == '%' ? "key %" : "points";
}

std::string threshold_text(double threshold) { return threshold < 0.0 ? "" : shortest_decimal(threshold); }

}  // namespace

Field typed_field(std::string_view text) {
    std::string_view trimmed = text::trim_blanks(text);
    if (trimmed.empty()) return {};
    return {is_number(trimmed) ? FieldKind::NUMBER : FieldKind::TEXT, std::string(trimmed), {}};
}

Field text_field(std::string_view text) {
    std::string_view trimmed = text::trim_blanks(text);
    if (trimmed.empty()) return {};
    return {FieldKind::TEXT, std::string(trimmed), {}};
}

int decimals_of(std::string_view number) {
    std::size_t point = number.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

std::string shortest_decimal(double value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc{}) return "0";
    return std::string(text, end);
}

SheetRecords sheet_records(const ExportOptions& options) {
    SheetRecords records{.keys = heading_record(false),
                         .descriptions = heading_record(true),
                         .max_scores = header_line_record("Max-score", max_score_field),
                         .scales = header_line_record("Scale", scale_field),
                         .scaled = is_scaled(model::total_column()),
                         .first_graded = model::sheet.id_width > 0 ? 2u : 1u,
                         .graded = static_cast<std::size_t>(model::graded_count()),
                         .students = {},
                         .statistics = {}};
    std::vector<bool> counted(records.graded, false);
    for (int k = 0; k < model::graded_count(); ++k) {
        bool scaled = is_scaled(k);
        records.scaled = records.scaled || scaled;
        counted[static_cast<std::size_t>(k)] = scaled && !options.raw;
    }
    for (int student = 0; student < model::student_count(); ++student)
        records.students.push_back(line_record(model::student_line(student), counted));
    const std::vector<bool> as_saved(records.graded, false);
    for (int row = model::missing_row(); row <= model::deviation_row(); ++row)
        records.statistics.push_back(line_record(model::sheet.rows[row], as_saved));
    return records;
}

std::vector<Record> category_records() {
    std::vector<Record> records;
    Record heading;
    for (std::string_view text : {"Key prefix", "Description", "Counts as", "Max Grade", "# to drop",
                                  "% of Total Grade", "Optional grading on"})
        heading.push_back(text_field(text));
    // The grade cells are headed by their labels on the edit-keys screen.
    std::string_view labels(model::sheet.keys_header);
    for (int g = 0; g < GRADE_CELLS; ++g)
        heading.push_back(text_field(labels.substr(KP_THRESHOLDS + g * KP_THRESHOLD_WIDTH, KP_THRESHOLD_WIDTH)));
    records.push_back(heading);
    for (int j = 0; j < model::key_prefix_count(); ++j) {
        const model::KeyPrefix& key = model::sheet.keys[j];
        std::string_view line(key);
        Record record{text_field(line.substr(KP_PREFIX, 3)), text_field(line.substr(KP_DESCRIPTION, DESCRIPTION_WIDTH)),
                      text_field(kind_of_key(key)),          typed_field(line.substr(KP_MAX_GRADE, 5)),
                      typed_field(line.substr(KP_DROP, 4)),   typed_field(line.substr(KP_WEIGHT, 4)),
                      text_field(optional_grading_of(line))};
        for (int g = 0; g < GRADE_CELLS; ++g)
            record.push_back(typed_field(line.substr(KP_THRESHOLDS + g * KP_THRESHOLD_WIDTH, KP_THRESHOLD_WIDTH)));
        records.push_back(record);
    }
    return records;
}

std::vector<Record> letter_table_records() {
    std::vector<Record> records;
    records.push_back({text_field("Letter"), text_field("All Entries"),
                       text_field(model::percentage_mode() ? "Total Grade" : "Total Points")});
    for (int i = 0; i < model::GRADE_COUNT; ++i)
        records.push_back({text_field(model::LETTER_NAMES.substr(2 * i, 2)),
                           typed_field(threshold_text(model::sheet.letters.threshold[0][i])),
                           typed_field(threshold_text(model::sheet.letters.threshold[1][i]))});
    return records;
}

Distribution total_distribution() {
    Distribution d;
    for (int i = 0; i < LETTERS_GIVEN; ++i) {
        if (model::sheet.letters.threshold[1][i] == -1.0) continue;  // never given
        d.letters.emplace_back(text::trim_blanks(model::LETTER_NAMES.substr(2 * i, 2)));
        d.letter_counts.push_back(0);
    }
    for (int s = 0; s < model::student_count(); ++s) {
        std::string_view letter = text::trim_blanks(model::cell_text(model::student_line(s), model::letter_column()));
        for (std::size_t i = 0; i < d.letters.size(); ++i)
            if (d.letters[i] == letter) ++d.letter_counts[i];
    }
    int total = model::total_column();
    grading::GraphBins bins =
        grading::bin_graph_values(grading::graph_student_values(total), total, grading::graph_column_maximum(total));
    d.bin_counts.assign(BIN_COUNT, 0);
    for (int p = 0; p < grading::GRAPH_BINS; ++p) d.bin_counts[std::min(p / 10, BIN_COUNT - 1)] += bins.count[p];
    d.bin_counts[BIN_COUNT - 1] += bins.above_top;
    for (int b = 0; b + 1 < BIN_COUNT; ++b)
        d.bins.push_back(std::to_string(10 * b) + "-" + std::to_string(10 * b + 9) + " %");
    d.bins.push_back("100 % and over");
    return d;
}

}  // namespace exporter
