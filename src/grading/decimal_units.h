// The figures of the best-ratio drop choice as exact decimals: entries,
// Max-score cells and scale operands, and entries scaled, each a whole
// number of a power of ten.
#pragma once

#include <array>
#include <cmath>
#include <string_view>

namespace grading {

// units times 10^-decimals.
struct Decimal {
    long long units = 0;
    int decimals = 0;
};

// Entries and Max-score cells are numbers of at most six characters, one of
// them the point (or letter values of at most five, the letter screen's
// width), so at most five decimals; a scale operand is at most the five
// characters after an operator in front, so at most four. An entry scaled
// by '*' then has at most nine.
constexpr int MOST_ENTRY_DECIMALS = 5;
constexpr int MOST_OPERAND_DECIMALS = 4;
constexpr int MOST_DECIMALS = MOST_ENTRY_DECIMALS + MOST_OPERAND_DECIMALS;

constexpr std::array<long long, MOST_DECIMALS + 1> POWERS_OF_TEN = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// A column's scale as apply_scale reads it, read once.
struct ColumnScale {
    bool unscaled = true;   // "+0" in characters 4-5: values pass unchanged, even below 0
    char operation = '0';   // '*', '+' or '-'; '0' for none: values only kept from below 0
    double operand = 0.0;
    bool exact = true;      // exact_operand is the operand
    Decimal exact_operand;
};

// The six characters of a Scale-line cell.
ColumnScale read_column_scale(std::string_view cell);

// apply_scale(value, column, 0) for the column of this scale.
inline double scale_value(const ColumnScale& scale, double value) {
    if (scale.unscaled) return value;
    double result = value;
    if (scale.operation == '*') result = value * scale.operand;
    else if (scale.operation == '+') result = value + scale.operand;
    else if (scale.operation == '-') result = value - scale.operand;
    return result > 0.0 ? result : 0.0;
}

// exact_decimal of an x that is no whole number.
bool exact_fraction(double x, int most, Decimal& decimal);

// The decimal of the fewest decimals, at most most, whose nearest double x
// is, as parse_number reads such a text; false for any other double. Whole
// numbers, the common figures, are read here.
inline bool exact_decimal(double x, int most, Decimal& decimal) {
    if (std::fabs(x) < 0x1p52) {
        auto whole = static_cast<long long>(x);
        if (static_cast<double>(whole) == x) {
            decimal = {whole, 0};
            return true;
        }
    }
    return exact_fraction(x, most, decimal);
}

// scaled_decimal of a scaled column whose scale is no exact product.
bool scaled_fraction(const ColumnScale& scale, const Decimal& entry, Decimal& scaled);

// The exact value of an entry scaled; false when the scale's operand is no
// exact decimal or the units do not fit 64 bits. A product, the common
// scale, is formed here.
inline bool scaled_decimal(const ColumnScale& scale, const Decimal& entry, Decimal& scaled) {
    if (scale.unscaled) {
        scaled = entry;
        return true;
    }
    if (scale.operation != '*' || !scale.exact) return scaled_fraction(scale, entry, scaled);
    long long units;
    if (__builtin_mul_overflow(entry.units, scale.exact_operand.units, &units)) return false;
    scaled = {units > 0 ? units : 0, entry.decimals + scale.exact_operand.decimals};
    return true;
}

// decimal in units of 10^-decimals (at least its own decimals, at most
// MOST_DECIMALS); false when they do not fit 64 bits.
inline bool units_of(const Decimal& decimal, int decimals, long long& units) {
    return !__builtin_mul_overflow(decimal.units, POWERS_OF_TEN[static_cast<std::size_t>(decimals - decimal.decimals)],
                                   &units);
}

}  // namespace grading
