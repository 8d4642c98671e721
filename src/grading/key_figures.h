// The figures of the last student computed: per key prefix every number the
// key walk arrived at, and the student's accumulators and final cells. The
// printed summary reads them from the working storage.
#pragma once

#include <array>

#include "model/gradesheet.h"

namespace grading {

constexpr int MAX_DROP = 9;            // most entries a fixed key prefix drops
constexpr int MAX_VARIABLE_DROP = 3;   // most entries a variable key prefix drops
constexpr int NO_COLUMN = -1;
constexpr int NO_KEY = -1;

enum KeyKind : int { KEY_FIXED = 0, KEY_VARIABLE = 1, KEY_LETTER = 2 };
enum KeyCredit : int { KEY_CREDIT = 0, KEY_EXTRA_CREDIT = 1, KEY_NO_CREDIT = 2 };

// One entry of a variable key prefix: its value and its column's maximum,
// and for the best-ratio drop choice the same two as whole numbers of the
// key prefix's decimal unit (exact only when the walk found them so).
struct VariableEntry {
    double value;
    double max;
    long long value_units;
    long long max_units;
};

struct KeyFigures {
    KeyKind kind = KEY_FIXED;
    KeyCredit credit = KEY_CREDIT;
    bool walked = false;         // false when the walk skipped the key prefix
    bool optional = false;       // a threshold cell of the key prefix is filled
    bool percent_flag = false;   // optional grading on the key percentage ('%')
    double weight = 0.0;         // w, % of Total Grade
    double entry_max = 0.0;      // Mk, the per-entry max of a fixed or letter key prefix
    int to_drop = 0;             // d
    double score = 0.0;          // S, after the drops
    double maximum = 0.0;        // K, after the drops
    int counted = 0;             // n, after the drops
    int dropped = 0;             // entries dropped
    bool drop_exact = false;     // the best-ratio drop compared its ratios exactly
    std::array<double, MAX_DROP> dropped_value{};  // adjusted (scaled) values
    std::array<double, MAX_DROP> dropped_max{};    // their column maxima
    double percent = 0.0;        // p, the key percentage
    double grade = 0.0;          // g of optional grading
    double extrapolated = 0.0;   // g' of optional grading
    int grade_cell = -1;         // the grade cell that gave g (0 A .. 4 F, 5 none reached)
    int first_column = NO_COLUMN;  // the key prefix's column list
    int column_count = 0;          // N, all its columns
};

struct StudentFigures {
    int student = -1;
    int key_count = 0;
    std::array<KeyFigures, model::MAX_KEY_PREFIXES> keys{};
    // Next column of the same key prefix, ascending; NO_COLUMN ends a list.
    std::array<int, model::MAX_GRADED_COLUMNS> next_column{};
    // The key prefix of each graded column, NO_KEY for none.
    std::array<int, model::MAX_GRADED_COLUMNS> column_key{};
    // Percentage mode keeps T, X and A in whole tenths during the walk, so a
    // sum of rounded contributions is exact; the values follow at its end.
    long long total_tenths = 0;
    long long extra_tenths = 0;
    long long adjustment_tenths = 0;
    double total_grade = 0.0;      // T: points mode during the walk, both modes after it
    double extra_percent = 0.0;    // X, after the walk
    double weights_entered = 0.0;  // W
    double adjustment = 0.0;       // A, after the walk
    double regular_points = 0.0;   // R
    double extra_points = 0.0;     // E
    double possible_points = 0.0;  // P
    double earned_possible = 0.0;  // M
    double capped_total = 0.0;     // T after the points percentage and the 999.9 cap
    double total = 0.0;            // the Total cell's value
    double estimate = 0.0;         // the Est. cell's value
    std::array<char, 2> letter{' ', ' '};
};

}  // namespace grading
