// Sorting a column's values for its statistics: entries are decimals of a
// few places, so they are sorted as whole numbers of their common decimal
// unit, by counting over a narrow span and by radix over a wide one.
#pragma once

#include <array>
#include <cstdint>

#include "model/gradesheet.h"

namespace grading {

// Whole numbers within a span this wide are sorted by counting them.
constexpr int COUNTED_SPAN = 1024;

// The working storage of one sort.
struct SortScratch {
    std::array<int, model::MAX_STUDENTS + 1> whole{};
    std::array<std::array<unsigned char, COUNTED_SPAN>, 4> tally{};  // at most 201 of a value
    std::array<std::uint64_t, model::MAX_STUDENTS + 1> keys{};
    std::array<std::uint64_t, model::MAX_STUDENTS + 1> keys_moved{};
    std::array<double, model::MAX_STUDENTS + 1> copy{};
    // The counted values written out in runs of SPREAD_RUN, with room for the last.
    static constexpr int SPREAD_RUN = 16;
    std::array<double, model::MAX_STUDENTS + 1 + SPREAD_RUN> spread{};
    std::array<std::array<int, 256>, 4> digit_count{};  // a key's units span below 2^32
};

// Every sum of the statistics runs over the values in ascending order, so
// the figures depend only on the values, never on the students' order or
// on the history of the edits.
double ascending_sum(const double* sorted, int count);

// Sorts count (at most MAX_STUDENTS + 1) values ascending, as std::sort
// would arrange them, and gives their sum added in ascending order.
void sort_ascending(SortScratch& scratch, double* values, int count, double& sum);

// The same, but the sum is given only when the sort finds it on the way
// (whole numbers, whose sum is exact in any order): true then.
bool sort_values(SortScratch& scratch, double* values, int count, double& sum);

}  // namespace grading
