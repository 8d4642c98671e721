// The grading's working storage: everything a computation writes besides the
// gradesheet, in one fixed-size record that the program creates once and
// passes to every operation that touches it; nothing is allocated during a
// computation and no state hides at file scope.
#pragma once

#include <array>

#include "grading/decimal_units.h"
#include "grading/entry_columns.h"
#include "grading/key_figures.h"
#include "grading/value_sort.h"
#include "model/gradesheet.h"

namespace grading {

enum RecalcPass : int { RECALC_ROWS = 0, RECALC_COLUMNS = 1 };

// What a full recalculation reports: begin once per pass, then step ahead
// of each row or column. Either may be null; nothing is reported then.
struct RecalcProgress {
    void (*begin)(RecalcPass pass) = nullptr;
    void (*step)(RecalcPass pass, int index) = nullptr;
};

// Per graded column, read with the rules: the max grade of its Max-score
// cell and its scale; for the best-ratio drop choice the max as an exact
// decimal (max_exact false when it is none).
struct ColumnRules {
    double max;
    ColumnScale scale;
    bool max_exact;
    Decimal exact_max;
    // The scaled entry's exact decimal is the entry's times multiplier in
    // units of 10^-multiplier_decimals (kept from below 0 when scaled).
    bool multiplied;
    bool kept_from_below_zero;
    long long multiplier;
    int multiplier_decimals;
};

// Per key prefix with optional grading: the thresholds of its five grade
// cells and the values of their labels in the keys header line.
struct GradeCells {
    std::array<double, 5> threshold;
    std::array<double, 5> value;
};

// What the last full recalculation wrote into the statistics lines of each
// graded column, and from what. The four cells are a function of the
// column's entries, the number of students and, for a letter-graded
// column, the All Entries letters alone: a column whose entries (in row
// order), students and letters are those of then, and whose cells still
// hold what was written, is left as it stands.
struct WrittenStatistics {
    std::array<std::array<double, model::MAX_STUDENTS>, model::MAX_GRADED_COLUMNS> entries;
    std::array<int, model::MAX_GRADED_COLUMNS> count;
    std::array<int, model::MAX_GRADED_COLUMNS> students;
    std::array<bool, model::MAX_GRADED_COLUMNS> letter_graded;
    std::array<bool, model::MAX_GRADED_COLUMNS> written;  // false: nothing to compare with
    std::array<std::array<char, 4 * model::CELL_WIDTH>, model::MAX_GRADED_COLUMNS> cells;
    std::array<double, model::GRADE_COUNT> letters;  // the All Entries column then
};

// A computed cell's text and the value it was formatted from.
struct FormattedCell {
    double value;
    bool whole;  // written without decimals
    bool filled;
    std::array<char, model::CELL_WIDTH> six;
};

struct GradingStorage {
    // The figures of the last student computed (the printed summary reads them).
    StudentFigures figures{};
    // The key walk's rules, read once for any number of students.
    double all_possible_points = 0.0;  // P before any drop
    std::array<std::array<int, model::MAX_GRADED_COLUMNS>, model::MAX_KEY_PREFIXES> key_columns{};  // ascending
    std::array<ColumnRules, model::MAX_GRADED_COLUMNS> column_rules{};
    std::array<GradeCells, model::MAX_KEY_PREFIXES> grade_cells{};
    // The walk of one student: its entries and a variable key prefix's list.
    const double* walked_entries = nullptr;
    const signed char* walked_places = nullptr;  // null: found from the entries
    std::array<VariableEntry, model::MAX_GRADED_COLUMNS> entry_list{};
    // One student line's entries, one a graded column.
    std::array<double, model::MAX_GRADED_COLUMNS> row_entries{};
    std::array<signed char, model::MAX_GRADED_COLUMNS> row_places{};  // of their exact decimals
    // A full recalculation reads every entry once: the rows keep them for
    // the columns, and each distinct cell text is read once.
    EntryColumns entry_columns{};
    RememberedTexts remembered{};
    // One column's values for its statistics, and the working storage of their sort.
    std::array<double, model::MAX_STUDENTS> column_values{};
    SortScratch sort{};
    WrittenStatistics written{};
    // Each student's Total and Est. texts, as last formatted.
    std::array<std::array<FormattedCell, 2>, model::MAX_STUDENTS> computed_texts{};
    // What a full recalculation reports its progress to.
    RecalcProgress progress{};
};

}  // namespace grading
