// The best-ratio drop choice without trying every combination.
//
// Every value and maximum is a whole number of one decimal unit, so the
// ratio a combination leaves is a fraction s / t of whole numbers (t > 0)
// and s / t > s' / t' exactly when s t' > s' t: equal ratios are equal.
//
// For the ratio q = s / t of a combination, another combination C leaves a
// higher ratio exactly when the sum over C of the weights v t - s m is below
// S t - s K (which is that sum over the combination itself); so the d
// entries of the lowest weights leave the highest ratio above q if any does,
// and repeating that from the ratio they leave climbs to the best ratio in a
// few rounds (Dinkelbach's iteration), ending when the lowest sum is
// S t - s K. The combinations of the best ratio are then those whose weights
// add up to that lowest sum: the weights below the d-th lowest and some of
// those equal to it. The first of them in lexicographic order takes the
// earliest of the equal ones (the lowest position in which two differ is
// its own), which is what the last round holds.
//
// A list with at most d maxima above 0, where a combination can leave no
// maximum, is chosen apart: a combination that leaves a maximum drops some
// of those entries, not all, and fills the rest of the drop with entries of
// no maximum, best with the lowest values; so each set of those entries
// gives one candidate (2^d at most), and the first of the highest wins.
//
// The key walk gives the units (decimal_units.h). Figures that are no exact
// decimals within the bounds below (no cell that the entry rules accept
// holds them, only a hand-made file) keep the full trial in doubles.
//
// Bounds: at most MAX_GRADED_COLUMNS (200 < 2^7.7) figures, each at most
// 2^55 in size, so S, K and every s and t stay within 2^62.7 and fit 64
// bits (2^55 is the largest limit for which they do). The widest figure a
// typed cell makes is 99999 scaled by *9999 in units of 10^-7 (when another
// entry of the key prefix is .0001 scaled by *.001): below 10^16 < 2^54.
// Products of a figure and a sum stay within 2^117.7, weights within
// 2^118.7 and sums of three of them within 2^120.3; products of two sums
// within 2^125.4 and S t - s K within 2^126.4, all inside the 2^127 of a
// signed 128-bit number. When the values' sizes and K both add up to less
// than 2^30 (whole numbers and tenths mostly do), every product stays within
// 2^60, weights within 2^61, sums of three and S t - s K within 2^63: 64
// bits hold them.
#include "grading/best_ratio.h"

#include <algorithm>
#include <bit>

namespace grading {

namespace {

using Wide = WideUnits;

constexpr double NO_RATIO = -99999.0;  // the full trial's best before any combination
constexpr long long NO_RATIO_WHOLE = -99999;
constexpr long long FIGURE_LIMIT = 1LL << 55;
constexpr long long NARROW_LIMIT = 1LL << 30;

// The climb settles in a handful of rounds; a limit only guards the loop.
constexpr int MOST_ROUNDS = 64;

using Combination = std::array<int, MAX_VARIABLE_DROP>;

Combination first_combination() { return {0, 1, 2}; }

// Calls try_one with every combination in lexicographic order of positions,
// with the sums of its values and maxima formed in position order.
template <typename Sum, typename Values, typename Maxima, typename Try>
void every_combination(int count, int drop, Values value, Maxima max, Try try_one) {
    for (int i = 0; i < count; ++i) {
        if (drop == 1) {
            try_one(value(i), max(i), Combination{i, 0, 0});
            continue;
        }
        for (int j = i + 1; j < count; ++j) {
            Sum values = value(i) + value(j);
            Sum maxima = max(i) + max(j);
            if (drop == 2) {
                try_one(values, maxima, Combination{i, j, 0});
                continue;
            }
            for (int k = j + 1; k < count; ++k) try_one(values + value(k), maxima + max(k), Combination{i, j, k});
        }
    }
}

// The full trial in doubles, for figures that are no whole numbers of a
// decimal unit within the bounds (only a hand-made file holds them).
Combination drops_in_doubles(const VariableEntry* e, int count, int drop, double score, double maximum) {
    double best = NO_RATIO;
    Combination chosen = first_combination();
    every_combination<double>(
        count, drop, [e](int i) { return e[i].value; }, [e](int i) { return e[i].max; },
        [&](double values, double maxima, const Combination& c) {
            double rest = maximum - maxima;
            if (!(rest > 0.0)) return;
            double ratio = (score - values) / rest;
            if (ratio > best) {
                best = ratio;
                chosen = c;
            }
        });
    return chosen;
}

struct Problem {
    const VariableEntry* entry;
    int count;
    int drop;
    long long score;    // S in units
    long long maximum;  // K in units
    int with_max;       // entries whose maximum is above 0
    long long sizes;    // the values' sizes added up
};

// False when a figure is outside the bounds above or a maximum below 0.
bool whole_problem(const VariableEntry* e, int count, int drop, Problem& p) {
    p = {e, count, drop, 0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        long long v = e[i].value_units;
        long long m = e[i].max_units;
        if (v > FIGURE_LIMIT || v < -FIGURE_LIMIT || m > FIGURE_LIMIT || m < 0) return false;
        p.score += v;
        p.sizes += v < 0 ? -v : v;
        p.maximum += m;
        p.with_max += m > 0;
    }
    return true;
}

// A ratio left by a combination: score / rest.
struct Ratio {
    long long score;
    long long rest;
};

Ratio left_by(const Problem& p, const Combination& c) {
    Ratio r{p.score, p.maximum};
    for (int t = 0; t < p.drop; ++t) {
        r.score -= p.entry[c[t]].value_units;
        r.rest -= p.entry[c[t]].max_units;
    }
    return r;
}

// Both rests above 0.
template <typename Weight = Wide>
bool higher(const Ratio& a, const Ratio& b) {
    return static_cast<Weight>(a.score) * b.rest > static_cast<Weight>(b.score) * a.rest;
}

constexpr Ratio NO_RATIO_LEFT{NO_RATIO_WHOLE, 1};

// The full trial in whole numbers, should the climb not settle.
Combination every_combination_exactly(const Problem& p) {
    Ratio best = NO_RATIO_LEFT;
    Combination chosen = first_combination();
    const VariableEntry* e = p.entry;
    every_combination<long long>(
        p.count, p.drop, [e](int i) { return e[i].value_units; }, [e](int i) { return e[i].max_units; },
        [&](long long values, long long maxima, const Combination& c) {
            Ratio r{p.score - values, p.maximum - maxima};
            if (r.rest > 0 && higher(r, best)) {
                best = r;
                chosen = c;
            }
        });
    return chosen;
}

// The first drop positions of c in ascending order.
void sort_positions(Combination& c, int drop) {
    for (int a = 1; a < drop; ++a)
        for (int b = a; b > 0 && c[b] < c[b - 1]; --b) std::swap(c[b], c[b - 1]);
}

// Takes weight w of position i into the drop lowest held so far (by
// ascending weight, of equal weights the earlier first).
template <typename Weight>
void hold_if_lower(Weight w, int i, int drop, std::array<Weight, MAX_VARIABLE_DROP>& held, Combination& at,
                   int& holding) {
    int k;
    if (holding == drop) {
        if (!(w < held[drop - 1])) return;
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

// The positions of the drop lowest weights for the ratio r, ascending (of
// equal weights the earlier), in one pass over the entries.
template <typename Weight>
Combination weigh(const Problem& p, const Ratio& r) {
    std::array<Weight, MAX_VARIABLE_DROP> held{};
    Combination at{};
    int holding = 0;
    for (int i = 0; i < p.count; ++i) {
        Weight w = static_cast<Weight>(p.entry[i].value_units) * r.rest -
                   static_cast<Weight>(r.score) * p.entry[i].max_units;
        hold_if_lower(w, i, p.drop, held, at, holding);
    }
    sort_positions(at, p.drop);
    return at;
}

// The climb from the ratio S / K of no drop: its weights add up to 0, so
// the d lowest add up to 0 or less and leave S / K or more, never above the
// best; near it mostly, as d is small. False when it has not settled. Then
// best holds the best ratio and chosen the lowest weights for it: those of
// the first combination that leaves it.
template <typename Weight>
bool climb(const Problem& p, Ratio& best, Combination& chosen) {
    best = left_by(p, weigh<Weight>(p, Ratio{p.score, p.maximum}));
    for (int round = 0; round < MOST_ROUNDS; ++round) {
        chosen = weigh<Weight>(p, best);
        Ratio next = left_by(p, chosen);
        if (!higher<Weight>(next, best)) return true;
        best = next;
    }
    return false;
}

// Positions in order: the lowest position in which two combinations of one
// size differ belongs to the earlier one.
bool earlier(const Combination& a, const Combination& b, int drop) {
    return std::lexicographical_compare(a.begin(), a.begin() + drop, b.begin(), b.begin() + drop);
}

// The positions of the entries of no maximum, at most drop of them, by
// ascending value and of equal values the earlier first; returns how many.
int lowest_without_maximum(const Problem& p, Combination& at) {
    std::array<long long, MAX_VARIABLE_DROP> held{};
    int holding = 0;
    for (int i = 0; i < p.count; ++i)
        if (p.entry[i].max_units == 0) hold_if_lower(p.entry[i].value_units, i, p.drop, held, at, holding);
    return holding;
}

// The entries with a maximum above 0 (at most d of them) and the lowest
// entries of no maximum.
struct FewMaxima {
    Combination with{};
    int with_count = 0;
    Combination lowest_zero{};
    int zero_count = 0;
};

// The combination that drops the entries with a maximum in set (a set of
// bits over f.with) and fills the drop with the lowest entries of no
// maximum; false when there are too few of them or set drops too many.
bool candidate_of(const FewMaxima& f, unsigned set, int drop, Combination& c) {
    int from_zero = drop - std::popcount(set);
    if (from_zero < 0 || from_zero > f.zero_count) return false;
    int size = 0;
    for (int t = 0; t < f.with_count; ++t)
        if (set >> t & 1u) c[size++] = f.with[t];
    for (int t = 0; t < from_zero; ++t) c[size++] = f.lowest_zero[t];
    sort_positions(c, drop);
    return true;
}

// At most d maxima above 0: for each set of the entries with a maximum that
// is not all of them, those dropped with the lowest entries of no maximum;
// the highest ratio, of equal ones the first combination.
Combination drops_with_few_maxima(const Problem& p) {
    FewMaxima f;
    for (int i = 0; i < p.count; ++i)
        if (p.entry[i].max_units > 0) f.with[f.with_count++] = i;
    f.zero_count = lowest_without_maximum(p, f.lowest_zero);
    Combination chosen = first_combination();
    Ratio best = NO_RATIO_LEFT;
    for (unsigned set = 0; set + 1 < 1u << f.with_count; ++set) {
        Combination c{};
        if (!candidate_of(f, set, p.drop, c)) continue;
        Ratio r = left_by(p, c);
        if (!higher(r, NO_RATIO_LEFT)) continue;
        bool equal = !higher(r, best) && !higher(best, r);
        if (higher(r, best) || (equal && earlier(c, chosen, p.drop))) {
            best = r;
            chosen = c;
        }
    }
    return chosen;
}

template <typename Weight>
Combination drops_in_whole_numbers(const Problem& p) {
    Ratio best;
    Combination chosen = first_combination();
    if (!climb<Weight>(p, best, chosen)) return every_combination_exactly(p);
    if (!higher<Weight>(best, NO_RATIO_LEFT)) return first_combination();
    return chosen;
}

Combination drops_in_whole_numbers(const Problem& p) {
    if (p.with_max <= p.drop) return drops_with_few_maxima(p);
    if (p.sizes < NARROW_LIMIT && p.maximum < NARROW_LIMIT) return drops_in_whole_numbers<long long>(p);
    return drops_in_whole_numbers<Wide>(p);
}

}  // namespace

bool best_ratio_drops(const VariableEntry* entries, int count, int drop, bool whole, double score, double maximum,
                      int* chosen) {
    Problem p;
    bool exactly = whole && whole_problem(entries, count, drop, p);
    Combination c = exactly ? drops_in_whole_numbers(p) : drops_in_doubles(entries, count, drop, score, maximum);
    std::copy(c.begin(), c.begin() + drop, chosen);
    return exactly;
}

}  // namespace grading
