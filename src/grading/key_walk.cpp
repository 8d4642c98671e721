#include "grading/key_walk.h"

#include <algorithm>
#include <cstdint>

#include "grading/decimal_units.h"
#include "grading/entry_columns.h"
#include "grading/entry_read.h"
#include "grading/grade_values.h"
#include "model/key_prefix.h"
#include "model/letter_grades.h"

using model::CELL_WIDTH;
using model::KP_DROP;
using model::KP_FLAG;
using model::KP_MAX_GRADE;
using model::KP_MAX_LETTER;
using model::KP_THRESHOLDS;
using model::KP_THRESHOLD_WIDTH;
using model::KP_WEIGHT;
using model::KeyPrefix;
using model::MAX_GRADED_COLUMNS;
using model::MAX_KEY_PREFIXES;

namespace grading {

namespace {

// Three prefix characters as one number, so matching a column is one compare.
std::uint32_t prefix_code(std::string_view three) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(three[0])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(three[1])) << 8 |
           static_cast<unsigned char>(three[2]);
}

int read_drop_count(std::string_view field) {
    int count = 0;
    for (char ch : field)
        if (ch >= '0' && ch <= '9') count = count * 10 + (ch - '0');
    return count;
}

double non_negative(double value) { return value > 0.0 ? value : 0.0; }

void read_key_rules(KeyFigures& key, const KeyPrefix& line) {
    std::string_view text(line);
    key = KeyFigures{};
    key.credit = model::is_extra_credit(line) ? KEY_EXTRA_CREDIT : model::is_no_credit(line) ? KEY_NO_CREDIT : KEY_CREDIT;
    double letter = model::letter_to_percent(text.substr(KP_MAX_LETTER, 2), 0);
    if (model::is_variable_max(line)) {
        key.kind = KEY_VARIABLE;
    } else if (letter != -1.0) {
        key.kind = KEY_LETTER;
        key.entry_max = letter;
    } else {
        key.entry_max = non_negative(text::parse_number(text.substr(KP_MAX_GRADE, 5)));
    }
    int most = key.kind == KEY_VARIABLE ? MAX_VARIABLE_DROP : MAX_DROP;
    // Each 5-character read takes the blank before its 4-character field.
    key.to_drop = std::min(read_drop_count(text.substr(KP_DROP - 1, 5)), most);
    key.weight = non_negative(text::parse_number(text.substr(KP_WEIGHT - 1, 5)));
    key.percent_flag = line[KP_FLAG] == '%';
    key.optional = !text::is_blank(text.substr(KP_THRESHOLDS));
}

// Neighbouring columns mostly share a key prefix, so the last match is
// tried first.
void link_columns(StudentFigures& f, std::array<std::array<int, MAX_GRADED_COLUMNS>, MAX_KEY_PREFIXES>& key_columns) {
    std::array<std::uint32_t, MAX_KEY_PREFIXES> codes{};
    std::array<int, MAX_KEY_PREFIXES> last{};
    for (int j = 0; j < f.key_count; ++j) {
        codes[j] = prefix_code(model::sheet.keys[j]);
        last[j] = NO_COLUMN;
    }
    // The one matching rule of column_prefix, read straight from the key line.
    const char* keys = model::cells_start(model::sheet.key_line);
    int j = 0;
    for (int c = 0; c < model::graded_count(); ++c) {
        std::uint32_t code = prefix_code(model::key_cell_prefix(std::string_view(model::cell_at(keys, c), CELL_WIDTH)));
        f.column_key[c] = NO_KEY;
        if (j == f.key_count || codes[j] != code) {
            j = 0;
            while (j < f.key_count && codes[j] != code) ++j;
            if (j == f.key_count) continue;
        }
        f.column_key[c] = j;
        f.next_column[c] = NO_COLUMN;
        if (last[j] == NO_COLUMN) f.keys[j].first_column = c;
        else f.next_column[last[j]] = c;
        last[j] = c;
        key_columns[j][f.keys[j].column_count++] = c;
    }
}

double column_maximum(int column) { return non_negative(read_entry(model::column_max(column).data())); }

// Whether the scaled entry's exact decimal is the entry's times a fixed
// decimal (no scale, or an exact '*'), as scaled_decimal forms it.
void read_multiplier(ColumnRules& rules) {
    const ColumnScale& scale = rules.scale;
    rules.multiplied = rules.max_exact && (scale.unscaled || (scale.operation == '*' && scale.exact));
    rules.kept_from_below_zero = !scale.unscaled;
    rules.multiplier = scale.unscaled ? 1 : scale.exact_operand.units;
    rules.multiplier_decimals = scale.unscaled ? 0 : scale.exact_operand.decimals;
}

// A column's max grade is read only where it is used: for a variable key
// prefix, and in points mode for the possible points of a credit one.
void read_column_rules(const StudentFigures& f, std::array<ColumnRules, MAX_GRADED_COLUMNS>& column_rules) {
    const char* scales = model::cells_start(model::sheet.scale_line);
    bool points = !model::percentage_mode();
    for (int c = 0, n = std::min(model::graded_count(), MAX_GRADED_COLUMNS); c < n; ++c) {
        int j = f.column_key[c];
        bool used = j != NO_KEY && (f.keys[j].kind == KEY_VARIABLE || (points && f.keys[j].credit == KEY_CREDIT));
        ColumnRules& rules = column_rules[c];
        rules.max = used ? column_maximum(c) : 0.0;
        std::string_view scale(model::cell_at(scales, c), CELL_WIDTH);
        rules.scale.unscaled = model::cell_unscaled(scale);
        if (!rules.scale.unscaled) rules.scale = read_column_scale(scale);
        // Only the drop choice of a variable key prefix reads the exact max.
        if (j != NO_KEY && f.keys[j].kind == KEY_VARIABLE)
            rules.max_exact = exact_decimal(rules.max, MOST_ENTRY_DECIMALS, rules.exact_max);
        read_multiplier(rules);
    }
}

// A blank cell is threshold 0; a label that is no letter grade is read as
// a number.
void read_grade_cells(GradeCells& cells, const KeyPrefix& line) {
    std::string_view text(line);
    std::string_view labels(model::sheet.keys_header);
    for (int i = 0; i < 5; ++i) {
        int cell = KP_THRESHOLDS + KP_THRESHOLD_WIDTH * i;
        cells.threshold[i] = text::parse_number(text.substr(cell, KP_THRESHOLD_WIDTH));
        double letter = model::letter_to_percent(labels.substr(cell + 3, 2), 0);
        cells.value[i] = letter != -1.0 ? letter : text::parse_number(labels.substr(cell, KP_THRESHOLD_WIDTH));
    }
}

void lower_possible_points(StudentFigures& f, const KeyFigures& key, double max) {
    if (!model::percentage_mode() && key.credit == KEY_CREDIT) f.possible_points -= max;
}

// The entry of column c, scaled; false when the student has none.
bool scaled_entry_of(const GradingStorage& s, int c, double& value) {
    value = s.walked_entries[c];
    if (!is_entry(value)) return false;
    value = scale_value(s.column_rules[c].scale, value);
    return true;
}

// The drop buffer: the first d entries are held back; each later entry
// passes through it and the largest value comes out counted, so of two equal
// values the later one counts. True when the student has an entry.
bool take_fixed_entries(GradingStorage& s, KeyFigures& key, const int* columns, int count) {
    std::array<double, MAX_DROP> held;
    int holding = 0;
    double score = 0.0;
    int counted = 0;
    for (int t = 0; t < count; ++t) {
        double value;
        if (!scaled_entry_of(s, columns[t], value)) continue;
        if (holding < key.to_drop) {
            held[holding++] = value;
            continue;
        }
        for (int b = 0; b < holding; ++b) {
            double h = held[b];
            held[b] = std::min(h, value);  // exchanged only when the held value is greater
            value = std::max(h, value);
        }
        score += value;
        ++counted;
    }
    key.score = score;
    key.counted = counted;
    key.dropped = holding;
    for (int b = 0; b < holding; ++b) {
        key.dropped_value[b] = held[b];
        key.dropped_max[b] = key.entry_max;
        lower_possible_points(s.figures, key, key.entry_max);
    }
    return holding + counted > 0;
}

// The entry of column c as an exact decimal, as exact_decimal finds it:
// from the places read with it (the units are the nearest whole number to
// the entry times ten to them).
bool entry_decimal(const GradingStorage& s, int c, Decimal& entry) {
    double value = s.walked_entries[c];
    if (s.walked_places == nullptr) return exact_decimal(value, MOST_ENTRY_DECIMALS, entry);
    int places = s.walked_places[c];
    if (places < 0) return false;
    double units = value * static_cast<double>(POWERS_OF_TEN[static_cast<std::size_t>(places)]);
    entry = {static_cast<long long>(units < 0.0 ? units - 0.5 : units + 0.5), places};
    return true;
}

// The entry of column c, scaled, as an exact decimal, and the column's max;
// false when either is none.
bool exact_entry(const GradingStorage& s, int c, Decimal& value, Decimal& max) {
    const ColumnRules& rules = s.column_rules[c];
    Decimal entry;
    max = rules.exact_max;
    return rules.max_exact && entry_decimal(s, c, entry) && scaled_decimal(rules.scale, entry, value);
}

// The listed entries' units are kept in units of the most decimals among
// them so far (the key prefix's unit once all are listed): an entry of more
// decimals first brings the earlier ones to its unit. Each figure is
// multiplied up in steps to the power of ten the final unit gives it, so it
// overflows exactly when it would at once. False on an overflow.
bool raise_listed(VariableEntry* entry_list, int listed, int from, int to) {
    long long factor = POWERS_OF_TEN[static_cast<std::size_t>(to - from)];
    for (int t = 0; t < listed; ++t) {
        VariableEntry& entry = entry_list[t];
        if (__builtin_mul_overflow(entry.value_units, factor, &entry.value_units) ||
            __builtin_mul_overflow(entry.max_units, factor, &entry.max_units))
            return false;
    }
    return true;
}

// The scaled entry and the max of column c as exact decimals: for the
// common forms (places read with the entry, no scale or an exact '*') in
// line, as exact_entry finds them; false when either is none.
bool listed_decimals(const GradingStorage& s, int c, Decimal& value, Decimal& max) {
    const ColumnRules& rules = s.column_rules[c];
    int places = s.walked_places == nullptr ? NO_PLACES : s.walked_places[c];
    if (!rules.multiplied || places < 0) return exact_entry(s, c, value, max);
    double units = s.walked_entries[c] * static_cast<double>(POWERS_OF_TEN[static_cast<std::size_t>(places)]);
    auto entry = static_cast<long long>(units < 0.0 ? units - 0.5 : units + 0.5);
    max = rules.exact_max;
    value.decimals = places + rules.multiplier_decimals;
    if (__builtin_mul_overflow(entry, rules.multiplier, &value.units)) return false;
    if (rules.kept_from_below_zero && value.units < 0) value.units = 0;
    return true;
}

// The entry of column c, scaled, and its column's max as units of the
// common unit, raised first when either has more decimals; the unit, or
// NO_PLACES on an overflow or a figure that is no exact decimal.
int listed_units(GradingStorage& s, int c, int listed, int unit, VariableEntry& entry) {
    Decimal value, max;
    if (!listed_decimals(s, c, value, max)) return NO_PLACES;
    int most = std::max({unit, value.decimals, max.decimals});
    if (most > unit && !raise_listed(s.entry_list.data(), listed, unit, most)) return NO_PLACES;
    // Whole numbers, the common figures, need no multiplying (a test of the
    // unit alone, which stays as it is along the list).
    if (most == 0) {
        entry.value_units = value.units;
        entry.max_units = max.units;
        return most;
    }
    bool fits = units_of(value, most, entry.value_units) && units_of(max, most, entry.max_units);
    return fits ? most : NO_PLACES;
}

bool drops_by_selection(const KeyFigures& key) {
    return !model::percentage_mode() || (key.optional && !key.percent_flag);
}

// Every entry counts for now; with a # to drop the entries are also listed
// with their column maxima, for the best ratio also in units (whole tells
// whether all of them are exact). True when the student has an entry.
bool take_variable_entries(GradingStorage& s, KeyFigures& key, const int* columns, int count, int& listed,
                           bool& whole) {
    double score = 0.0;
    double maximum = 0.0;
    int counted = 0;
    listed = 0;
    whole = key.to_drop > 0 && !drops_by_selection(key);
    int unit = 0;
    for (int t = 0; t < count; ++t) {
        int c = columns[t];
        double value;
        if (!scaled_entry_of(s, c, value)) continue;
        double max = s.column_rules[c].max;
        score += value;
        maximum += max;
        ++counted;
        if (key.to_drop == 0) continue;
        VariableEntry& entry = s.entry_list[listed];
        entry = {value, max, 0, 0};
        if (whole) {
            unit = listed_units(s, c, listed, unit, entry);
            whole = unit != NO_PLACES;
        }
        ++listed;
    }
    key.score = score;
    key.maximum = maximum;
    key.counted = counted;
    return counted > 0;
}

// Returns how many entries of a variable key prefix were listed.
int take_entries(GradingStorage& s, int j, KeyFigures& key, bool& any_entry, bool& whole) {
    int listed = 0;
    const int* columns = s.key_columns[j].data();
    whole = false;
    any_entry = key.kind == KEY_VARIABLE ? take_variable_entries(s, key, columns, key.column_count, listed, whole)
                                         : take_fixed_entries(s, key, columns, key.column_count);
    if (any_entry && model::percentage_mode() && key.credit == KEY_CREDIT) s.figures.weights_entered += key.weight;
    return listed;
}

void finish_entries(GradingStorage& s, KeyFigures& key, int listed, bool whole) {
    if (key.kind != KEY_VARIABLE) {
        key.maximum = key.counted * key.entry_max;
        return;
    }
    if (key.to_drop == 0) return;
    drop_variable_entries(key, s.entry_list.data(), listed, drops_by_selection(key), whole);
    for (int i = 0; i < key.dropped; ++i) lower_possible_points(s.figures, key, key.dropped_max[i]);
}

// Optional grading: the first threshold cell the measure reaches, 5 when
// it reaches none; the value of its label is the grade value.
int reached_cell(const GradeCells& cells, double measure) {
    int i = 0;
    while (i < 5 && measure < cells.threshold[i]) ++i;
    return i;
}

double cell_value(const GradeCells& cells, int i) { return i < 5 ? cells.value[i] : 0.0; }

// False when the '%' flag asks for the key percentage and there is no key
// maximum to take it of.
bool grade_optionally(KeyFigures& key, const GradeCells& cells) {
    if (key.percent_flag && !(key.maximum > 0.0)) return false;
    double key_percent = key.percent_flag ? key.score * 100.0 / key.maximum : 0.0;
    double actual = key.percent_flag ? key_percent : key.score;
    double extrapolated = key.percent_flag ? key_percent : key.column_count * key.score / key.counted;
    key.grade_cell = reached_cell(cells, actual);
    key.grade = cell_value(cells, key.grade_cell);
    key.extrapolated = cell_value(cells, reached_cell(cells, extrapolated));
    return true;
}

// Only what divides by the key maximum K needs one: the average of a
// letter-graded key prefix and optional grading on points do not.
void add_percentage_contribution(StudentFigures& f, KeyFigures& key, const GradeCells& cells) {
    double w = key.weight;
    bool has_maximum = key.maximum > 0.0;
    if (key.optional) {
        if (!grade_optionally(key, cells)) return;
        key.percent = key.grade;
        if (key.credit == KEY_NO_CREDIT) return;
        f.total_tenths += tenths_half_up(w * key.grade / 100.0);
        f.adjustment_tenths += tenths_half_up((key.extrapolated - key.grade) / 100.0 * w);
        return;
    }
    if (key.kind == KEY_LETTER) key.percent = key.score / key.counted;
    else if (has_maximum) key.percent = key.score * 100.0 / key.maximum;
    if (key.credit == KEY_NO_CREDIT) return;
    if (key.credit == KEY_EXTRA_CREDIT) {
        if (has_maximum) f.extra_tenths += tenths_half_up(key.score * w / key.maximum);
    } else if (key.kind == KEY_LETTER) {
        f.total_tenths += tenths_half_up(key.score * w / (100.0 * key.counted));
    } else if (has_maximum) {
        f.total_tenths += tenths_half_up(key.score * w / key.maximum);
    }
}

void add_points_contribution(StudentFigures& f, KeyFigures& key) {
    if (key.maximum > 0.0) key.percent = key.score * 100.0 / key.maximum;
    if (key.credit == KEY_NO_CREDIT) return;
    f.total_grade += key.score;
    if (key.credit == KEY_CREDIT) {
        f.regular_points += key.score;
        f.earned_possible += key.maximum;
    } else {
        f.extra_points += key.score;
    }
}

// Points mode: the max grades of every column of the credit key prefixes,
// added in column order.
double total_possible_points(const GradingStorage& s) {
    const StudentFigures& f = s.figures;
    double possible = 0.0;
    for (int c = 0; c < model::graded_count(); ++c) {
        int j = f.column_key[c];
        if (j != NO_KEY && f.keys[j].credit == KEY_CREDIT) possible += s.column_rules[c].max;
    }
    return possible;
}

}  // namespace

void read_walk_rules(GradingStorage& s) {
    StudentFigures& f = s.figures;
    f.key_count = std::min(model::key_prefix_count(), MAX_KEY_PREFIXES);
    for (int j = 0; j < f.key_count; ++j) {
        read_key_rules(f.keys[j], model::sheet.keys[j]);
        if (f.keys[j].optional) read_grade_cells(s.grade_cells[j], model::sheet.keys[j]);
    }
    link_columns(f, s.key_columns);
    read_column_rules(f, s.column_rules);
    s.all_possible_points = model::percentage_mode() ? 0.0 : total_possible_points(s);
}

void begin_key_walk(GradingStorage& s, int student, const double* entries, const signed char* places) {
    StudentFigures& f = s.figures;
    f.student = student;
    s.walked_entries = entries;
    s.walked_places = places;
    for (int j = 0; j < f.key_count; ++j) {
        KeyFigures& key = f.keys[j];
        key.walked = false;
        key.score = key.maximum = key.percent = key.grade = key.extrapolated = 0.0;
        key.counted = key.dropped = 0;
        key.drop_exact = false;
        key.grade_cell = -1;
    }
    f.total_tenths = f.extra_tenths = f.adjustment_tenths = 0;
    f.total_grade = f.extra_percent = f.weights_entered = f.adjustment = 0.0;
    f.regular_points = f.extra_points = f.earned_possible = 0.0;
    f.possible_points = s.all_possible_points;
    f.capped_total = f.total = f.estimate = 0.0;
    f.letter = {' ', ' '};
}

// A key maximum K of 0 (a blank or zero Max Grade or Max-score cell) only
// holds back what divides by it, so no division by zero can reach a cell.
void walk_key(GradingStorage& s, int j, bool every_key) {
    KeyFigures& key = s.figures.keys[j];
    if (!every_key && model::percentage_mode() && key.weight == 0.0) return;
    if (!every_key && key.column_count == 0) return;
    bool any_entry = false;
    bool whole = false;
    int listed = take_entries(s, j, key, any_entry, whole);
    key.walked = every_key || any_entry || !model::percentage_mode();
    finish_entries(s, key, listed, whole);
    if (key.counted == 0) return;
    if (model::percentage_mode()) add_percentage_contribution(s.figures, key, s.grade_cells[j]);
    else add_points_contribution(s.figures, key);
}

}  // namespace grading
