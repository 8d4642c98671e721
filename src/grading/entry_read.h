// Quick readers for the grading loops: the common cell forms are read in
// line, everything else goes to the general routines with the same result.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "grading/grade_values.h"
#include "model/gradesheet.h"

namespace grading {

namespace entry_read_detail {

constexpr std::uint64_t BYTES_80 = 0x8080808080808080ULL;
constexpr std::uint64_t BYTES_30 = 0x3030303030303030ULL;
constexpr std::uint64_t BYTES_46 = 0x4646464646464646ULL;
constexpr std::uint64_t BYTES_20 = 0x2020202020202020ULL;

// The whole number in a six-character cell of blanks then digits, eight
// bytes at a time; false for any other form. The eight bytes read run into
// the next cell, which every graded cell has.
inline bool read_whole_cell(const char* cell, double& value) {
    if constexpr (std::endian::native != std::endian::little) return false;
    std::uint64_t x;
    std::memcpy(&x, cell, sizeof x);
    x &= 0x0000FFFFFFFFFFFFULL;
    std::uint64_t nonblank = (x ^ BYTES_20) & 0x0000FFFFFFFFFFFFULL;
    if (nonblank == 0) return false;
    int blanks = std::countr_zero(nonblank) / 8;
    int digits = model::CELL_WIDTH - blanks;
    std::uint64_t used = ~0ULL >> (64 - 8 * digits);
    std::uint64_t z = x >> (8 * blanks);
    // Every used byte below 0x80, at least '0' and below ':'.
    bool all_digits = (z & BYTES_80 & used) == 0 &&
                      (((z | BYTES_80) - BYTES_30) & BYTES_80 & used) == (BYTES_80 & used) &&
                      ((z + BYTES_46) & BYTES_80 & used) == 0;
    if (!all_digits) return false;
    // Eight digits with leading zeros, then pairs, fours and eights.
    std::uint64_t v = ((z - BYTES_30) & used) << (8 * (8 - digits));
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >> 32;
    value = static_cast<double>(v);
    return true;
}

}  // namespace entry_read_detail

// entry_value of a six-character cell of a graded column. Blanks then
// digits are read here, as the same whole number the general parser makes.
inline double read_entry(const char* cell) {
    double value;
    if (entry_read_detail::read_whole_cell(cell, value)) return value;
    return entry_value(std::string_view(cell, model::CELL_WIDTH));
}

}  // namespace grading
