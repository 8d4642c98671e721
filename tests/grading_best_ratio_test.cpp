// The best-ratio drop choice against the trial of every combination, on
// seeded random entry lists of every shape that makes the choice hard:
// equal ratios, entries at their maxima, zero maxima, fractions that do not
// add exactly, negative values.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "grading/best_ratio.h"

namespace {

// The reference: every combination in lexicographic order of positions, the
// ratio's sums formed in position order; a combination replaces the best
// only with a strictly higher ratio, starting from -99999 and the first
// combination; one that leaves no maximum is never chosen.
std::array<int, 3> exhaustive(const std::vector<VariableEntry>& e, int drop, double score, double maximum) {
    double best = -99999.0;
    std::array<int, 3> chosen{0, 1, 2};
    auto consider = [&](double values, double maxima, std::array<int, 3> c) {
        double rest = maximum - maxima;
        if (!(rest > 0.0)) return;
        double ratio = (score - values) / rest;
        if (ratio > best) {
            best = ratio;
            chosen = c;
        }
    };
    int n = static_cast<int>(e.size());
    for (int i = 0; i < n; ++i) {
        if (drop == 1) {
            consider(e[i].value, e[i].max, {i, 0, 0});
            continue;
        }
        for (int j = i + 1; j < n; ++j) {
            double values = e[i].value + e[j].value;
            double maxima = e[i].max + e[j].max;
            if (drop == 2) {
                consider(values, maxima, {i, j, 0});
                continue;
            }
            for (int k = j + 1; k < n; ++k) consider(values + e[k].value, maxima + e[k].max, {i, j, k});
        }
    }
    return chosen;
}

enum Shape {
    RANDOM_WHOLE,      // scores 0 .. max, maxima 1 .. 100
    AT_MAXIMA,         // every entry at its maximum: every ratio equal
    FEW_RATIOS,        // each entry at 1/2, 3/4 or all of its maximum
    ZERO_MAXIMA,       // some maxima 0 (a blank Max-score cell)
    MOSTLY_ZERO,       // at most d maxima above 0
    TENTHS,            // entries and maxima with one decimal, inexact in binary
    SCALED,            // whole entries times 1.1, as a column scale gives them
    DUPLICATES,        // a few (value, max) pairs repeated
    NEGATIVE,          // an unreadable cell reads as -1
    SHAPES
};

const char* shape_name(Shape shape) {
    static const char* names[] = {"random whole", "at maxima", "few ratios", "zero maxima", "mostly zero",
                                  "tenths", "scaled", "duplicates", "negative"};
    return names[shape];
}

std::vector<VariableEntry> entries_of(Shape shape, int n, int drop, std::mt19937& random) {
    auto upto = [&random](int top) { return static_cast<int>(random() % static_cast<unsigned>(top + 1)); };
    std::vector<VariableEntry> e;
    std::vector<VariableEntry> pool;
    for (int i = 0; i < 4; ++i) {
        double m = 1 + upto(20);
        pool.push_back({static_cast<double>(upto(static_cast<int>(m))), m});
    }
    for (int i = 0; i < n; ++i) {
        double m = 1 + upto(99);
        double v = upto(static_cast<int>(m));
        switch (shape) {
            case RANDOM_WHOLE: break;
            case AT_MAXIMA: v = m; break;
            case FEW_RATIOS: m = 4 * (1 + upto(10)), v = m * (2 + upto(2)) / 4; break;
            case ZERO_MAXIMA: if (upto(3) == 0) m = 0; break;
            case MOSTLY_ZERO: m = i < drop && upto(1) == 0 ? 1 + upto(9) : 0; break;
            case TENTHS: m = (10 + upto(990)) / 10.0, v = upto(static_cast<int>(m * 10)) / 10.0; break;
            case SCALED: v = (upto(1) == 0 ? m : v) * 1.1; break;
            case DUPLICATES: v = pool[i % 4].value, m = pool[i % 4].max; break;
            case NEGATIVE: if (upto(4) == 0) v = -1; break;
            case SHAPES: break;
        }
        e.push_back({v, m});
    }
    return e;
}

// The score and maximum as the key walk forms them: added in column order.
void sums_of(const std::vector<VariableEntry>& e, double& score, double& maximum) {
    score = maximum = 0.0;
    for (const VariableEntry& entry : e) {
        score += entry.value;
        maximum += entry.max;
    }
}

std::string describe(const std::vector<VariableEntry>& e) {
    std::string text;
    for (const VariableEntry& entry : e) {
        char pair[64];
        std::snprintf(pair, sizeof pair, " %.17g/%.17g", entry.value, entry.max);
        text += pair;
    }
    return text;
}

void expect_same_choice(const std::vector<VariableEntry>& e, int drop, const std::string& what) {
    double score, maximum;
    sums_of(e, score, maximum);
    std::array<int, 3> expected = exhaustive(e, drop, score, maximum);
    int chosen[3] = {-1, -1, -1};
    best_ratio_drops(e.data(), static_cast<int>(e.size()), drop, score, maximum, chosen);
    for (int t = 0; t < drop; ++t)
        ASSERT_EQ(chosen[t], expected[static_cast<std::size_t>(t)])
            << what << ", n " << e.size() << ", d " << drop << ", drop " << t << ":" << describe(e);
}

}  // namespace

TEST(BestRatioDrops, SmallListsOfEveryShape) {
    std::mt19937 random(20240601);
    for (int round = 0; round < 300; ++round)
        for (int s = 0; s < SHAPES; ++s)
            for (int drop = 1; drop <= 3; ++drop) {
                int n = drop + 1 + static_cast<int>(random() % 10);
                expect_same_choice(entries_of(static_cast<Shape>(s), n, drop, random), drop,
                                   shape_name(static_cast<Shape>(s)));
            }
}

TEST(BestRatioDrops, EveryLengthUpToTwoHundred) {
    std::mt19937 random(7);
    for (int drop = 1; drop <= 3; ++drop)
        for (int n = drop + 1; n <= 200; ++n) {
            Shape shape = static_cast<Shape>((n + drop) % SHAPES);
            expect_same_choice(entries_of(shape, n, drop, random), drop, shape_name(shape));
        }
}

TEST(BestRatioDrops, TieRules) {
    struct TieCase {
        const char* name;
        std::vector<VariableEntry> entries;
        int drop;
    };
    const std::vector<TieCase> cases = {
        // Every ratio equal: the first combination.
        {"all at their maxima", {{10, 10}, {20, 20}, {5, 5}, {7, 7}, {30, 30}}, 2},
        // Dropping 0 of 10 or 0 of 10 at positions 1 and 3 leaves the same.
        {"equal entries apart", {{9, 10}, {0, 10}, {9, 10}, {0, 10}, {9, 10}}, 1},
        {"equal pairs", {{5, 10}, {0, 10}, {5, 10}, {0, 10}, {0, 10}, {10, 10}}, 2},
        // 3/4 left either way: dropping 1 of 2 or 2 of 4.
        {"equal ratios from unequal drops", {{1, 2}, {3, 4}, {2, 4}, {6, 8}}, 1},
        // Only the positions with a maximum can stay.
        {"zero maxima decide", {{5, 0}, {3, 10}, {4, 0}, {8, 10}}, 2},
        {"no combination leaves a maximum", {{5, 0}, {3, 10}, {4, 0}}, 1},
        {"every maximum zero", {{5, 0}, {3, 0}, {4, 0}, {1, 0}}, 3},
        // Sums of tenths that differ in the last bit by their order.
        {"inexact sums", {{0.1, 0.3}, {0.2, 0.3}, {0.3, 0.3}, {0.1, 0.3}, {0.2, 0.3}}, 2},
    };
    for (const TieCase& c : cases) expect_same_choice(c.entries, c.drop, c.name);
}
