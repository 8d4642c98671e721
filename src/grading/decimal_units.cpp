#include "grading/decimal_units.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/gradesheet.h"

namespace grading {

namespace {

long long power_of_ten(int exponent) { return POWERS_OF_TEN[static_cast<std::size_t>(exponent)]; }

// x times 10^decimals, when it is whole and x its nearest double.
bool decimal_at(double x, int decimals, Decimal& decimal) {
    double per = static_cast<double>(power_of_ten(decimals));
    double scaled = x * per;
    // Also refuses NaN and infinity, which must not reach the integer conversion.
    if (!(std::fabs(scaled) < 0x1p52)) return false;
    // 0.3 at one decimal gives 3, and 3 / 10 is 0.3 again; 0.25 gives 3 too, but 0.3 is not 0.25,
    // so it fails.
    auto units = static_cast<long long>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
    // Both exact, so the quotient is the double nearest units / 10^decimals.
    if (static_cast<double>(units) / per != x) return false;
    decimal = {units, decimals};
    return true;
}

}  // namespace

ColumnScale read_column_scale(std::string_view cell) {
    ColumnScale scale;
    scale.unscaled = model::cell_unscaled(cell);
    if (scale.unscaled) return scale;
    std::size_t at = cell.find_first_of("*+-");
    if (at == std::string_view::npos) return scale;
    double operand = text::parse_number(cell.substr(at + 1));
    if (operand < 0.0) return scale;
    scale.operation = cell[at];
    scale.operand = operand;
    scale.exact = exact_decimal(operand, MOST_OPERAND_DECIMALS, scale.exact_operand);
    return scale;
}

// The fewest decimals that hold x, so that the units of a product or of a
// common unit stay as small as the texts allow; tenths come first.
bool exact_fraction(double x, int most, Decimal& decimal) {
    for (int decimals = 1; decimals <= most; ++decimals)
        if (decimal_at(x, decimals, decimal)) return true;
    return false;
}

bool scaled_fraction(const ColumnScale& scale, const Decimal& entry, Decimal& scaled) {
    if (!scale.exact) return false;
    const Decimal& operand = scale.exact_operand;
    long long units = entry.units;
    int decimals = entry.decimals;
    bool overflow = false;
    if (scale.operation == '+' || scale.operation == '-') {
        decimals = std::max(entry.decimals, operand.decimals);
        long long addend;
        overflow = __builtin_mul_overflow(units, power_of_ten(decimals - entry.decimals), &units) ||
                   __builtin_mul_overflow(operand.units, power_of_ten(decimals - operand.decimals), &addend) ||
                   __builtin_add_overflow(units, scale.operation == '+' ? addend : -addend, &units);
    }
    if (overflow) return false;
    scaled = {units > 0 ? units : 0, decimals};
    return true;
}

}  // namespace grading
