#include "grading/statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "grading/cell_format.h"
#include "grading/entry_read.h"
#include "grading/value_sort.h"
#include "model/letter_grades.h"

using model::CELL_WIDTH;
using model::CalculatedList;
using model::GRADE_COUNT;
using model::LETTER_NAMES;
using model::LIST_ESTIMATE;
using model::LIST_LETTER;
using model::LIST_TOTAL;
using model::MAX_GRADED_COLUMNS;
using model::MAX_STUDENTS;

namespace grading {

namespace {

// Letter-table column whose letters a column's values are shown as; -1 for
// a numeric column.
int letter_table_of(int column) {
    if (column == model::letter_column()) return 1;
    if (column < model::graded_count() && model::column_letter_graded(column)) return 0;
    return -1;
}

void write_number(int row, int column, double value) {
    char six[CELL_WIDTH];
    format_six(six, value, value > 999.9);
    put_cell(model::sheet.rows[row], column, six);
}

void write_letter(int row, int column, int table, double value) {
    std::string_view letter = nearest_letter(table, value);
    if (letter.empty()) return;
    char six[CELL_WIDTH] = {' ', ' ', ' ', ' ', letter[0], letter[1]};
    put_cell(model::sheet.rows[row], column, six);
}

double median_of(const double* values, int count) {
    if (count % 2 == 0) return (values[count / 2 - 1] + values[count / 2]) * 0.5;
    return values[count / 2];
}

// A column's values in ascending order, their sum in that order and the
// sum in that order of their squared distances from the mean.
struct ColumnSums {
    int column;
    double* sorted;
    int count;
    double sum;
    double squares;
};

double mean_of(const ColumnSums& c) { return c.count > 0 ? c.sum / c.count : 0.0; }

// The sums of up to INTERLEAVED columns at once (squares when set, else
// the values): each column's sum stays one chain of additions in ascending
// order, and the chains of the columns overlap instead of waiting for each
// other.
constexpr int INTERLEAVED = 4;

void add_in_ascending_order(ColumnSums* group, int n, bool squares) {
    std::array<double, INTERLEAVED> sum{};
    std::array<double, INTERLEAVED> mean{};
    int common = group[0].count;
    for (int j = 0; j < n; ++j) {
        mean[j] = squares ? mean_of(group[j]) : 0.0;
        common = std::min(common, group[j].count);
    }
    auto term = [&](int j, int i) {
        double v = group[j].sorted[i];
        return squares ? (v - mean[j]) * (v - mean[j]) : v;
    };
    if (n == INTERLEAVED) {
        for (int i = 0; i < common; ++i) {
            sum[0] += term(0, i);
            sum[1] += term(1, i);
            sum[2] += term(2, i);
            sum[3] += term(3, i);
        }
    } else {
        common = 0;
    }
    for (int j = 0; j < n; ++j) {
        for (int i = common; i < group[j].count; ++i) sum[j] += term(j, i);
        (squares ? group[j].squares : group[j].sum) = sum[j];
    }
}

// The four statistics cells of a column from its values in ascending order
// and their sums in that order.
void write_column_statistics(const ColumnSums& c) {
    int column = c.column;
    int count = c.count;
    put_cell(model::sheet.rows[model::missing_row()], column, model::missing_count_cell(model::student_count() - count).c_str());
    for (int row : {model::average_row(), model::median_row(), model::deviation_row()}) put_cell(model::sheet.rows[row], column, "      ");
    if (count < 2) return;
    double mean = c.sum / count;
    double median = median_of(c.sorted, count);
    int table = letter_table_of(column);
    if (table < 0) {
        write_number(model::average_row(), column, mean);
        write_number(model::median_row(), column, median);
    } else {
        write_letter(model::average_row(), column, table, mean);
        write_letter(model::median_row(), column, table, median);
    }
    // The sample standard deviation.
    write_number(model::deviation_row(), column, std::sqrt(c.squares / (count - 1)));
}

// The statistics cells of a column from its values in ascending order and
// their sum in that order.
void write_statistics(int column, double* sorted, int count, double sum) {
    ColumnSums c{column, sorted, count, sum, 0.0};
    add_in_ascending_order(&c, 1, true);
    write_column_statistics(c);
}

// The statistics of up to INTERLEAVED columns of values, each sorted in place.
void statistics_of_group(GradingStorage& storage, ColumnSums* group, int n) {
    bool summed = true;
    for (int j = 0; j < n; ++j) {
        summed &= sort_values(storage.sort, group[j].sorted, group[j].count, group[j].sum);
    }
    if (!summed) add_in_ascending_order(group, n, false);
    add_in_ascending_order(group, n, true);
    for (int j = 0; j < n; ++j) write_column_statistics(group[j]);
}

void statistics_of_values(GradingStorage& storage, int column, double* values, int count) {
    ColumnSums c{column, values, count, 0.0, 0.0};
    statistics_of_group(storage, &c, 1);
}

const char* statistics_cell(int line, int column) {
    return model::cell_data(model::sheet.rows[static_cast<std::size_t>(model::missing_row() + line)], column);
}

// Whether the column's statistics cells hold what the last full pass wrote
// from the same inputs.
bool as_written(const WrittenStatistics& w, int c, const double* values, int count, bool same_letters) {
    bool letter_graded = model::column_letter_graded(c);
    if (!w.written[c] || w.count[c] != count || w.students[c] != model::student_count() ||
        w.letter_graded[c] != letter_graded || (letter_graded && !same_letters))
        return false;
    if (count > 0 && std::memcmp(values, w.entries[c].data(), sizeof(double) * static_cast<std::size_t>(count)) != 0)
        return false;
    for (int line = 0; line < 4; ++line)
        if (std::memcmp(statistics_cell(line, c), w.cells[c].data() + CELL_WIDTH * line, CELL_WIDTH) != 0) return false;
    return true;
}

// Before the values are sorted in place.
void remember_inputs(WrittenStatistics& w, int c, const double* values, int count) {
    std::copy(values, values + count, w.entries[c].begin());
    w.count[c] = count;
    w.students[c] = model::student_count();
    w.letter_graded[c] = model::column_letter_graded(c);
}

void remember_cells(WrittenStatistics& w, int c) {
    for (int line = 0; line < 4; ++line)
        std::memcpy(w.cells[c].data() + CELL_WIDTH * line, statistics_cell(line, c), CELL_WIDTH);
    w.written[c] = true;
}

double lettr_value(std::string_view cell) { return model::letter_to_percent(model::cell_letter(cell), 1); }

void remove_value(CalculatedList& list, double value) {
    if (list.count == 0) return;
    if (list.count == 1) {
        list.count = 0;
        list.sum = 0.0;
        return;
    }
    double* end = list.values.data() + list.count;
    double* at = std::lower_bound(list.values.data(), end, value);
    if (at == end || *at != value) return;
    std::copy(at + 1, end, at);
    --list.count;
    list.sum = ascending_sum(list.values.data(), list.count);
}

// Later equal values stay behind the new one: it goes after them.
void insert_value(CalculatedList& list, double value) {
    if (list.count == static_cast<int>(list.values.size())) return;
    int i = list.count;
    while (i > 0 && list.values[i - 1] > value) {
        list.values[i] = list.values[i - 1];
        --i;
    }
    list.values[i] = value;
    ++list.count;
    list.sum = ascending_sum(list.values.data(), list.count);
}

void append_value(CalculatedList& list, double value) {
    if (list.count == static_cast<int>(list.values.size())) return;
    list.values[list.count++] = value;
}

// A student line's Total and Est. go to their lists, its letter too when
// it has one.
template <typename Apply>
void apply_line_values(const std::string& line, Apply apply) {
    apply(model::calculated_lists[LIST_TOTAL], text::parse_number(model::cell_text(line, model::total_column())));
    apply(model::calculated_lists[LIST_ESTIMATE], text::parse_number(model::cell_text(line, model::estimate_column())));
    std::string_view letter = model::cell_text(line, model::letter_column());
    if (!text::is_blank(letter)) apply(model::calculated_lists[LIST_LETTER], lettr_value(letter));
}

}  // namespace

std::string_view nearest_letter(int table_column, double value) {
    const auto& entries = model::sheet.letters.threshold[table_column];
    int previous = -1;
    int i = 0;
    for (; i < GRADE_COUNT - 1; ++i) {
        if (entries[i] == -1.0) continue;
        if (entries[i] <= value) break;
        previous = i;
    }
    if (i == GRADE_COUNT - 1) return {};
    if (previous > 0 && entries[previous] - value < value - entries[i]) i = previous;
    return LETTER_NAMES.substr(2 * i, 2);
}

void column_statistics(GradingStorage& storage, int column) {
    std::array<double, MAX_STUDENTS>& values = storage.column_values;
    int count = 0;
    for (int i = 0; i < model::student_count() && count < MAX_STUDENTS; ++i) {
        const char* cell = model::cell_at(model::cells_start(model::student_line(i)), column);
        if (model::cell_missing(cell)) continue;
        values[count++] = read_entry(cell);
    }
    statistics_of_values(storage, column, values.data(), count);
}

void all_column_statistics(GradingStorage& storage, EntryColumns& columns) {
    auto step = storage.progress.step;
    WrittenStatistics& written = storage.written;
    bool same_letters = written.letters == model::sheet.letters.threshold[0];
    std::array<ColumnSums, INTERLEAVED> group;
    int n = 0;
    for (int c = 0, last = std::min(model::graded_count(), MAX_GRADED_COLUMNS); c < last; ++c) {
        if (step != nullptr) step(RECALC_COLUMNS, c);
        double* values = columns.value[c].data();
        if (!as_written(written, c, values, columns.count[c], same_letters)) {
            remember_inputs(written, c, values, columns.count[c]);
            group[n++] = {c, values, columns.count[c], 0.0, 0.0};
        }
        if (n == INTERLEAVED || (c == last - 1 && n > 0)) {
            statistics_of_group(storage, group.data(), n);
            for (int j = 0; j < n; ++j) remember_cells(written, group[j].column);
            n = 0;
        }
    }
    written.letters = model::sheet.letters.threshold[0];
}

void calculated_statistics() {
    const int columns[3] = {model::total_column(), model::estimate_column(), model::letter_column()};
    for (int l = 0; l < 3; ++l) {
        CalculatedList& list = model::calculated_lists[l];
        write_statistics(columns[l], list.values.data(), list.count, list.sum);
    }
}

void rebuild_calculated_lists() {
    for (CalculatedList& list : model::calculated_lists) {
        list.count = 0;
        list.sum = 0.0;
    }
    for (int i = 0; i < model::student_count(); ++i) apply_line_values(model::student_line(i), append_value);
    for (CalculatedList& list : model::calculated_lists) {
        std::sort(list.values.begin(), list.values.begin() + list.count);
        list.sum = ascending_sum(list.values.data(), list.count);
    }
}

void remove_student_values(int student) {
    const std::string& line = model::student_line(student);
    // A line whose Total and Est. are blank was never computed: none of its
    // values is in the lists.
    if (text::is_blank(model::cells_text(line, model::total_column(), 2))) return;
    apply_line_values(line, remove_value);
}

void insert_student_values(int student) { apply_line_values(model::student_line(student), insert_value); }

}  // namespace grading
