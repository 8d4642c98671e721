// The values the grading reads from cells: entries, scales, rounding and
// the letter of a value.
#pragma once

#include <cmath>
#include <string_view>

namespace grading {

// The value of a graded cell: a letter grade at its All Entries value,
// otherwise the number.
double entry_value(std::string_view cell);

// The column's scale applied (direction 0) or undone (direction 1); the
// Total column's scale for column == graded_count().
double apply_scale(double value, int column, int direction);

// A value in whole tenths, rounded half up for every sign (in line: the key
// walk rounds every contribution).
inline long long tenths_half_up(double value) {
    // Tenths are counted in 64 bits: a 16-bit count would wrap from 3276.8 on.
    // Far beyond any cell's reach the count is held at a bound that 18 key
    // prefixes cannot add past.
    constexpr double BOUND = 1.0e15;
    double tenths = value * 10.0 + 0.5;
    if (std::isnan(tenths)) return 0;
    if (!(tenths < BOUND)) return static_cast<long long>(BOUND);
    if (!(tenths > -BOUND)) return -static_cast<long long>(BOUND);
    // The whole part toward zero, one less for a negative fraction: floor.
    auto whole = static_cast<long long>(tenths);
    return static_cast<double>(whole) > tenths ? whole - 1 : whole;
}

// Tenths rounded half up.
double round_tenth(double value);

// Two-character letter name for a value in letter-table column 0 or 1, or
// two blanks.
std::string_view letter_for_value(int table_column, double value);

}  // namespace grading
