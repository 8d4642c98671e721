#include "grading/value_sort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace grading {

namespace {

constexpr int MOST_PLACES = 5;  // a six-character cell holds at most five decimals
constexpr std::array<double, MOST_PLACES + 1> PLACE_SCALE = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};
constexpr double WIDEST_KEY = 0x1p31;
constexpr int INDEX_BITS = 8;  // a value's index rides below its key
static_assert(model::MAX_STUDENTS + 1 <= 1 << INDEX_BITS);

// The bounds of the values, and whether each is a whole number within
// 2^30. Adding 1.5 * 2^52 and taking it off again rounds a value below 2^51
// to a whole number, so the difference to the value is +0 exactly for a
// whole one (NaN for none); the bounds then tell whether all are within
// 2^30. The loop carries only the bounds and the differences' bits.
bool whole_bounds(const double* values, int count, double& low, double& high) {
    constexpr double ROUNDING = 0x1.8p52;
    constexpr double WIDEST = 0x1p30;
    low = high = values[0];
    std::uint64_t differences = 0;
    for (int i = 0; i < count; ++i) {
        double v = values[i];
        differences |= std::bit_cast<std::uint64_t>((v + ROUNDING) - ROUNDING - v);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    return differences == 0 && low > -WIDEST && high < WIDEST;
}

// Whole numbers within COUNTED_SPAN of each other, sorted by counting;
// their sum is exact in any order. False, values untouched, otherwise.
bool sort_by_counting(SortScratch& s, double* values, int count, double& sum) {
    sum = 0.0;
    if (count == 0) return true;
    double low_value;
    double high_value;
    if (!whole_bounds(values, count, low_value, high_value)) return false;
    auto low = static_cast<int>(low_value);
    auto high = static_cast<int>(high_value);
    if (high - low >= COUNTED_SPAN) return false;
    // Four tallies, taken in turn, so that a run of equal values does not
    // wait on one counter.
    int span = high - low + 1;
    for (auto& tally : s.tally) std::fill(tally.begin(), tally.begin() + span, 0);
    auto at_tally = [&](int i) { return static_cast<std::size_t>(static_cast<int>(values[i]) - low); };
    int i = 0;
    for (; i + 4 <= count; i += 4)
        for (int t = 0; t < 4; ++t) ++s.tally[t][at_tally(i + t)];
    for (; i < count; ++i) ++s.tally[0][at_tally(i)];
    // Each value is written a whole run at a time, the next value over what
    // runs past its count: no branch on the count but for a longer run.
    long long total = 0;
    double* out = s.spread.data();
    for (int v = 0, at = 0; v < span; ++v) {
        auto k = static_cast<std::size_t>(v);
        int times = s.tally[0][k] + s.tally[1][k] + s.tally[2][k] + s.tally[3][k];
        total += static_cast<long long>(times) * (low + v);
        auto value = static_cast<double>(low + v);
        int done = 0;
        do {
            for (int r = 0; r < SortScratch::SPREAD_RUN; ++r) out[at + done + r] = value;
            done += SortScratch::SPREAD_RUN;
        } while (done < times);
        at += times;
    }
    std::copy(out, out + count, values);
    sum = static_cast<double>(total);
    return true;
}

// The nearest whole number; |x| below 2^62.
long long nearest_whole(double x) { return static_cast<long long>(x < 0.0 ? x - 0.5 : x + 0.5); }

// The values as whole numbers of units of 10^-places into s.whole, with
// the lowest and highest; false when one is no whole number of them
// (within the rounding of the product: a decimal read from a text is the
// double nearest to it) or out of range. The values are copied to s.copy.
bool units_at(SortScratch& s, const double* values, int count, int places, long long& low, long long& high) {
    double scale = PLACE_SCALE[static_cast<std::size_t>(places)];
    low = high = 0;
    for (int i = 0; i < count; ++i) {
        double units = values[i] * scale;
        if (!(std::fabs(units) < WIDEST_KEY)) return false;
        long long key = nearest_whole(units);
        double whole = static_cast<double>(key);
        if (!(std::fabs(units - whole) <= std::fabs(whole) * 0x1p-48)) return false;
        s.whole[i] = static_cast<int>(key);
        s.copy[i] = values[i];
        low = i == 0 ? key : std::min(low, key);
        high = i == 0 ? key : std::max(high, key);
    }
    return true;
}

// One radix pass over the digit at shift (width bits) of the keys.
void radix_pass(std::array<int, 256>& tally, int width, const std::uint64_t* from, std::uint64_t* to, int count,
                int shift) {
    std::uint64_t mask = (1u << width) - 1;
    for (int d = 0, at = 0; d < 1 << width; ++d) {
        int n = tally[d];
        tally[d] = at;
        at += n;
    }
    for (int i = 0; i < count; ++i) to[tally[from[i] >> shift & mask]++] = from[i];
}

// The units above their index as keys, sorted by radix: as few passes of
// at most eight bits as the span needs, the bits shared evenly among them,
// every pass's tallies counted in one pass over the keys. Returns the
// sorted keys.
const std::uint64_t* sort_keys(SortScratch& s, int count, long long low, std::uint64_t span) {
    int bits = std::bit_width(span);
    int passes = std::max(1, (bits + 7) / 8);
    int width = (bits + passes - 1) / passes;
    std::uint64_t mask = (1u << width) - 1;
    auto& tallies = s.digit_count;
    for (int p = 0; p < passes; ++p) std::fill(tallies[p].begin(), tallies[p].begin() + (1 << width), 0);
    std::uint64_t* from = s.keys.data();
    std::uint64_t* to = s.keys_moved.data();
    for (int i = 0; i < count; ++i) {
        auto units = static_cast<std::uint64_t>(s.whole[i] - low);
        from[i] = units << INDEX_BITS | static_cast<std::uint64_t>(i);
        ++tallies[0][units & mask];
        if (passes > 1) ++tallies[1][units >> width & mask];
        if (passes > 2) ++tallies[2][units >> 2 * width & mask];
        if (passes > 3) ++tallies[3][units >> 3 * width & mask];
    }
    for (int p = 0; p < passes; ++p) {
        radix_pass(tallies[p], width, from, to, count, INDEX_BITS + width * p);
        std::swap(from, to);
    }
    return from;
}

// Values that are whole numbers of one decimal unit (the fewest places
// that hold them all), as keys of those units above their index, sorted by
// radix. A key is a monotone function of its value, so the keys' order is
// the values' order wherever the keys differ; the values are checked to
// ascend afterwards, which also settles equal keys. False, values
// untouched, when a value is no such number or the order fails the check.
bool sort_by_units(SortScratch& s, double* values, int count) {
    long long low;
    long long high;
    int places = 0;
    while (!units_at(s, values, count, places, low, high))
        if (++places > MOST_PLACES) return false;
    const std::uint64_t* keys = sort_keys(s, count, low, static_cast<std::uint64_t>(high - low));
    bool ascending = true;
    for (int i = 0; i < count; ++i) {
        values[i] = s.copy[keys[i] & ((1u << INDEX_BITS) - 1)];
        ascending &= i == 0 || values[i - 1] <= values[i];
    }
    if (ascending) return true;
    std::copy(s.copy.begin(), s.copy.begin() + count, values);
    return false;
}

}  // namespace

double ascending_sum(const double* sorted, int count) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i) sum += sorted[i];
    return sum;
}

bool sort_values(SortScratch& s, double* values, int count, double& sum) {
    if (sort_by_counting(s, values, count, sum)) return true;
    if (!sort_by_units(s, values, count)) std::sort(values, values + count);
    return false;
}

void sort_ascending(SortScratch& s, double* values, int count, double& sum) {
    if (!sort_values(s, values, count, sum)) sum = ascending_sum(values, count);
}

}  // namespace grading
