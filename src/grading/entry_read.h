// Quick readers for the grading loops: the common cell forms are read in
// line, everything else goes to the general routines with the same result.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "grading/decimal_units.h"
#include "grading/grade_values.h"
#include "model/gradesheet.h"

namespace grading {

namespace entry_read_detail {

constexpr std::uint64_t BYTES_80 = 0x8080808080808080ULL;
constexpr std::uint64_t BYTES_30 = 0x3030303030303030ULL;
constexpr std::uint64_t BYTES_46 = 0x4646464646464646ULL;
constexpr std::uint64_t BYTES_20 = 0x2020202020202020ULL;

constexpr std::uint64_t BYTES_2E = 0x2E2E2E2E2E2E2E2EULL;
constexpr std::uint64_t BYTES_7F = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t SIX_BYTES = 0x0000FFFFFFFFFFFFULL;

constexpr double TENS[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};

// The bytes of x that are zero, as their high bits.
inline std::uint64_t zero_bytes(std::uint64_t x) { return ~(((x & BYTES_7F) + BYTES_7F) | x) & BYTES_80; }

// The digits in the low digits bytes of z (1 to 8) as a whole number;
// false when one of them is no digit.
inline bool read_digits(std::uint64_t z, int digits, std::uint64_t& number) {
    std::uint64_t used = ~0ULL >> (64 - 8 * digits);
    // Every used byte below 0x80, at least '0' and below ':'.
    bool all_digits = (z & BYTES_80 & used) == 0 &&
                      (((z | BYTES_80) - BYTES_30) & BYTES_80 & used) == (BYTES_80 & used) &&
                      ((z + BYTES_46) & BYTES_80 & used) == 0;
    if (!all_digits) return false;
    // Eight digits with leading zeros, then pairs, fours and eights.
    std::uint64_t v = ((z - BYTES_30) & used) << (8 * (8 - digits));
    v = v * 10 + (v >> 8);
    number = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
              (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >> 32;
    return true;
}

// The number in a six-character cell of blanks then digits with at most
// one point, eight bytes at a time, as parse_number makes it: the digits as
// a whole number over ten to the digits after the point (both exact, so the
// quotient is the same double), and the fewest places of its decimal;
// false for any other form. The eight bytes read run into the next cell,
// which every graded cell has.
inline bool read_number_cell(const char* cell, double& value, int& places) {
    if constexpr (std::endian::native != std::endian::little) return false;
    std::uint64_t x;
    std::memcpy(&x, cell, sizeof x);
    x &= SIX_BYTES;
    std::uint64_t nonblank = (x ^ BYTES_20) & SIX_BYTES;
    if (nonblank == 0) return false;
    int blanks = std::countr_zero(nonblank) / 8;
    int length = model::CELL_WIDTH - blanks;
    std::uint64_t z = x >> (8 * blanks);
    std::uint64_t points = zero_bytes(z ^ BYTES_2E) & (~0ULL >> (64 - 8 * length));
    std::uint64_t number;
    if (points == 0) {
        if (!read_digits(z, length, number)) return false;
        value = static_cast<double>(number);
        places = 0;
        return true;
    }
    if ((points & (points - 1)) != 0 || length == 1) return false;
    int point = std::countr_zero(points) / 8;
    std::uint64_t below = point == 0 ? 0 : z & (~0ULL >> (64 - 8 * point));
    if (!read_digits(below | (z >> (8 * (point + 1))) << (8 * point), length - 1, number)) return false;
    int digits_after = length - 1 - point;
    value = static_cast<double>(number) / TENS[digits_after];
    // The zeros that end the text are no places of its decimal.
    std::uint64_t zeros_at_top = zero_bytes(x ^ BYTES_30) << 16;
    int ending_zeros = std::countl_zero(~zeros_at_top & BYTES_80) / 8;
    places = digits_after - std::min(ending_zeros, digits_after);
    return true;
}

}  // namespace entry_read_detail

// entry_value of a six-character cell of a graded column. Blanks then
// digits with at most one point are read here, as the same number the
// general parser makes (such a cell holds no letter grade).
inline double read_entry(const char* cell) {
    double value;
    int places;
    if (entry_read_detail::read_number_cell(cell, value, places)) return value;
    return entry_value(std::string_view(cell, model::CELL_WIDTH));
}

// An entry without an exact decimal of at most MOST_ENTRY_DECIMALS places.
constexpr signed char NO_PLACES = -1;

// read_entry, and the places of the entry's exact decimal (exact_decimal's),
// or NO_PLACES.
inline double read_entry(const char* cell, signed char& places) {
    double value;
    int read_places;
    if (entry_read_detail::read_number_cell(cell, value, read_places)) {
        places = static_cast<signed char>(read_places);
        return value;
    }
    value = entry_value(std::string_view(cell, model::CELL_WIDTH));
    Decimal decimal;
    places = exact_decimal(value, MOST_ENTRY_DECIMALS, decimal) ? static_cast<signed char>(decimal.decimals) : NO_PLACES;
    return value;
}

}  // namespace grading
