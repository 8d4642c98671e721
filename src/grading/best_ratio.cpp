// The best-ratio drop choice without trying every combination.
//
// For a trial ratio q a combination C leaves a ratio of at least q exactly
// when the sum over C of (v - q m) is at most S - q K; so the best drops for
// q are the d entries with the lowest v - q m, and repeating that from the
// ratio they leave climbs to the best ratio in a few rounds (Dinkelbach's
// iteration). Then only the combinations that can come within rounding of
// that ratio are tried, in lexicographic order, each computed exactly as the
// full trial computes it: that settles the floating-point value and the tie
// rule. When every value is a whole number of some binary fraction the
// climb runs in whole numbers, so the best ratio is known beforehand and the
// first combination reaching it ends the search.
#include "grading/best_ratio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double NO_RATIO = -99999.0;  // the full trial's best before any combination
constexpr int MOST_ROUNDS = 64;        // the climb settles in a handful

struct Drops {
    const VariableEntry* entry;
    int count;
    int drop;
    double score;
    double maximum;
};

using Combination = std::array<int, MAX_VARIABLE_DROP>;

Combination first_combination() { return {0, 1, 2}; }

// The ratio a combination leaves, its sums formed in position order as the
// full trial forms them; false when it leaves no maximum.
bool ratio_left(const Drops& p, const Combination& c, double& ratio) {
    double values = p.entry[c[0]].value;
    double maxima = p.entry[c[0]].max;
    for (int t = 1; t < p.drop; ++t) {
        values += p.entry[c[t]].value;
        maxima += p.entry[c[t]].max;
    }
    double rest = p.maximum - maxima;
    if (!(rest > 0.0)) return false;
    ratio = (p.score - values) / rest;
    return true;
}

// The positions of the drop lowest weights, ascending.
template <typename Weight>
Combination lowest(const Weight* weight, int count, int drop) {
    std::array<Weight, MAX_VARIABLE_DROP> held{};  // the lowest so far, ascending
    Combination at{};
    int holding = 0;
    for (int i = 0; i < count; ++i) {
        Weight w = weight[i];
        int k;
        if (holding == drop) {
            if (!(w < held[drop - 1])) continue;
            k = drop - 1;
        } else {
            k = holding++;
        }
        for (; k > 0 && w < held[k - 1]; --k) {
            held[k] = held[k - 1];
            at[k] = at[k - 1];
        }
        held[k] = w;
        at[k] = i;
    }
    for (int a = 1; a < drop; ++a)
        for (int b = a; b > 0 && at[b] < at[b - 1]; --b) std::swap(at[b], at[b - 1]);
    return at;
}

// The climb in doubles: the best ratio it meets, NO_RATIO when it meets
// none. Only a starting point for the trial, which is exact on its own.
double climb_in_doubles(const Drops& p) {
    std::array<double, MAX_GRADED_COLUMNS> weight;
    double best = NO_RATIO;
    double ratio;
    if (ratio_left(p, first_combination(), ratio) && ratio > best) best = ratio;
    double q = best > NO_RATIO ? best : 0.0;
    for (int round = 0; round < MOST_ROUNDS; ++round) {
        for (int i = 0; i < p.count; ++i) weight[i] = p.entry[i].value - q * p.entry[i].max;
        if (!ratio_left(p, lowest(weight.data(), p.count, p.drop), ratio) || !(ratio > best)) break;
        best = q = ratio;
    }
    return best;
}

// The climb in whole numbers, possible when every value, maximum and both
// sums are whole multiples of one binary fraction and small enough that
// every sum the full trial forms is exact.
// Products of two stay below 2^58, weights below 2^60, sums of three of
// them below 2^62.
constexpr long long WHOLE_LIMIT = 1LL << 29;
constexpr int MOST_FRACTION_BITS = 16;

struct WholeDrops {
    std::array<long long, MAX_GRADED_COLUMNS> value;
    std::array<long long, MAX_GRADED_COLUMNS> max;
    long long score;
    long long maximum;
};

bool is_whole(double x) {
    return std::fabs(x) < 0x1p62 && x == static_cast<double>(static_cast<long long>(x));
}

// Binary digits x needs after the point; -1 when more than the most.
int fraction_bits(double x) {
    for (int bits = 0; bits <= MOST_FRACTION_BITS; ++bits)
        if (is_whole(std::ldexp(x, bits))) return bits;
    return -1;
}

// The most binary digits after the point that any figure needs; -1 when
// one needs more than the most.
int common_fraction_bits(const Drops& p) {
    int bits = 0;
    auto need = [&bits](double x) {
        if (bits < 0 || (bits == 0 && is_whole(x))) return;
        int needed = fraction_bits(x);
        bits = needed < 0 ? -1 : std::max(bits, needed);
    };
    need(p.score);
    need(p.maximum);
    for (int i = 0; i < p.count; ++i) {
        need(p.entry[i].value);
        need(p.entry[i].max);
    }
    return bits;
}

bool to_whole(double x, double unit, long long& whole) {
    double scaled = x * unit;
    if (!(std::fabs(scaled) <= static_cast<double>(WHOLE_LIMIT))) return false;
    whole = static_cast<long long>(scaled);
    return static_cast<double>(whole) == scaled;
}

// Every figure times unit, when all of them come out whole.
bool scale_to_whole(const Drops& p, WholeDrops& w, double unit) {
    if (!to_whole(p.score, unit, w.score) || !to_whole(p.maximum, unit, w.maximum)) return false;
    long long values = 0;
    long long maxima = 0;
    int with_max = 0;
    for (int i = 0; i < p.count; ++i) {
        if (!to_whole(p.entry[i].value, unit, w.value[i]) || !to_whole(p.entry[i].max, unit, w.max[i])) return false;
        if (w.max[i] < 0) return false;
        values += w.value[i] < 0 ? -w.value[i] : w.value[i];
        maxima += w.max[i];
        with_max += w.max[i] > 0;
        if (values > WHOLE_LIMIT || maxima > WHOLE_LIMIT) return false;
    }
    return maxima == w.maximum && with_max > p.drop;
}

// False unless the sums are exact and every combination leaves a maximum:
// the maxima add up to K and more than d of them are above 0. Whole
// numbers, the common case, are tried first.
bool make_whole(const Drops& p, WholeDrops& w) {
    if (scale_to_whole(p, w, 1.0)) return true;
    int bits = common_fraction_bits(p);
    return bits > 0 && scale_to_whole(p, w, std::ldexp(1.0, bits));
}

void left_whole(const Drops& p, const WholeDrops& w, const Combination& c, long long& score, long long& rest) {
    score = w.score;
    rest = w.maximum;
    for (int t = 0; t < p.drop; ++t) {
        score -= w.value[c[t]];
        rest -= w.max[c[t]];
    }
}

// The weights of the trial and, from each position on, the lowest weight
// and the lowest sum of two; a combination whose weights add up to more
// than limit cannot reach the ratio sought.
template <typename Weight>
struct TrialWeights {
    std::array<Weight, MAX_GRADED_COLUMNS + 1> weight;
    std::array<Weight, MAX_GRADED_COLUMNS + 1> lowest_one;
    std::array<Weight, MAX_GRADED_COLUMNS + 1> lowest_two;
    Weight limit;
};

template <typename Weight>
void find_suffix_lowest(TrialWeights<Weight>& t, int count, Weight none) {
    t.lowest_one[count] = t.lowest_two[count] = none;
    for (int i = count - 1; i >= 0; --i) {
        t.lowest_one[i] = std::min(t.weight[i], t.lowest_one[i + 1]);
        t.lowest_two[i] = std::min(t.lowest_two[i + 1], t.weight[i] + t.lowest_one[i + 1]);
    }
}

// In doubles: the weights v - q m with q a little below floor, and S - q K
// with a margin far above any rounding of either side.
void weigh(const Drops& p, double floor, TrialWeights<double>& t) {
    // Below floor by more than its rounding; the tiny term keeps a floor of
    // 0 from admitting a negative quotient that rounds to -0.
    double q = floor - std::fabs(floor) * 0x1p-50 - 0x1p-1000;
    double values = std::fabs(p.score);
    double maxima = std::fabs(p.maximum);
    for (int i = 0; i < p.count; ++i) {
        t.weight[i] = p.entry[i].value - q * p.entry[i].max;
        values += std::fabs(p.entry[i].value);
        maxima += std::fabs(p.entry[i].max);
    }
    // Every sum here and in the trial's ratios is off by a few units of
    // 2^-53 of values + |q| maxima at most; the margin is 2^9 of them.
    t.limit = (p.score - q * p.maximum) + 0x1p-44 * (values + std::fabs(q) * maxima);
    find_suffix_lowest(t, p.count, std::numeric_limits<double>::infinity());
}

struct Search {
    const Drops& p;
    double floor;
    bool floor_is_best;
    double best = NO_RATIO;
    Combination chosen = first_combination();
};

// True when the search is over.
bool attempt(Search& s, const Combination& c) {
    double ratio;
    if (!ratio_left(s.p, c, ratio) || !(ratio > s.best)) return false;
    s.best = ratio;
    s.chosen = c;
    return s.floor_is_best && ratio >= s.floor;
}

// Every combination within the limit, in lexicographic order.
template <typename Weight>
void trial(Search& s, const TrialWeights<Weight>& t) {
    const auto& w = t.weight;
    int n = s.p.count;
    if (s.p.drop == 1) {
        for (int i = 0; i < n; ++i)
            if (w[i] <= t.limit && attempt(s, {i, 0, 0})) return;
        return;
    }
    for (int i = 0; i + s.p.drop <= n; ++i) {
        if (w[i] + (s.p.drop == 2 ? t.lowest_one[i + 1] : t.lowest_two[i + 1]) > t.limit) continue;
        for (int j = i + 1; j + s.p.drop - 1 <= n; ++j) {
            if (s.p.drop == 2) {
                if (w[i] + w[j] <= t.limit && attempt(s, {i, j, 0})) return;
                continue;
            }
            if (w[i] + w[j] + t.lowest_one[j + 1] > t.limit) continue;
            for (int k = j + 1; k < n; ++k)
                if (w[i] + w[j] + w[k] <= t.limit && attempt(s, {i, j, k})) return;
        }
    }
}

// The climb with ratios as exact fractions score / rest (rest > 0): true
// with a combination of the highest ratio once no round can raise it. Its
// last weights rest (v - m score / rest) then serve the trial: another
// combination's ratio r is below the best r* by (its weights' sum less the
// best's) / (rest rest'), rest' <= K, and can only round to r* when that
// is below 2^-52 r*, that is when the difference of the sums is below
// 2^-52 |score| K.
bool climb_in_whole_numbers(const Drops& p, const WholeDrops& w, Combination& best, TrialWeights<long long>& t) {
    auto& weight = t.weight;
    std::copy(w.value.begin(), w.value.begin() + p.count, weight.begin());
    best = lowest(weight.data(), p.count, p.drop);
    long long score, rest;
    left_whole(p, w, best, score, rest);
    for (int round = 0; round < MOST_ROUNDS; ++round) {
        for (int i = 0; i < p.count; ++i) weight[i] = w.value[i] * rest - score * w.max[i];
        Combination next = lowest(weight.data(), p.count, p.drop);
        long long next_score, next_rest;
        left_whole(p, w, next, next_score, next_rest);
        if (next_score * rest > score * next_rest) {
            best = next;
            score = next_score;
            rest = next_rest;
            continue;
        }
        long long least = 0;
        for (int k = 0; k < p.drop; ++k) least += weight[next[k]];
        auto closable = static_cast<long long>(static_cast<unsigned long long>(score < 0 ? -score : score) *
                                               static_cast<unsigned long long>(w.maximum) >> 50);
        t.limit = least + closable + 1;
        find_suffix_lowest(t, p.count, 1LL << 62);
        return true;
    }
    return false;
}

}  // namespace

void best_ratio_drops(const VariableEntry* entries, int count, int drop, double score, double maximum,
                      int* chosen) {
    Drops p{entries, count, drop, score, maximum};
    Search s{p, NO_RATIO, false};
    static WholeDrops whole;
    static TrialWeights<long long> whole_weights;
    static TrialWeights<double> weights;
    Combination best;
    double ratio;
    if (make_whole(p, whole) && climb_in_whole_numbers(p, whole, best, whole_weights) && ratio_left(p, best, ratio)) {
        // No ratio can round above the exact best one's; at or below the
        // starting best the first combination stays.
        s.floor = ratio;
        s.floor_is_best = true;
        if (ratio > NO_RATIO) trial(s, whole_weights);
    } else {
        s.floor = climb_in_doubles(p);
        weigh(p, s.floor, weights);
        trial(s, weights);
    }
    std::copy(s.chosen.begin(), s.chosen.begin() + drop, chosen);
}
