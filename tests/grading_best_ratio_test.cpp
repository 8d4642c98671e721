// The best-ratio drop choice against the trial of every combination with
// the ratios compared exactly, on seeded random entry lists of every shape
// that makes the choice hard: equal ratios, entries at their maxima, zero
// maxima, decimals and scales, negative values; and through the key walk
// on gradesheets whose cells hold decimals and whose columns are all scaled.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fixture.h"
#include "grading/best_ratio.h"
#include "grading/compute.h"
#include "grading/decimal_units.h"
#include "grading/grade_values.h"
#include "grading/key_figures.h"
#include "grading/working_storage.h"

using namespace grading;

namespace {

// The working storage these cases compute in, fresh at the start.
GradingStorage storage;

}  // namespace

using namespace model;

namespace {

using Wide = __int128;
using Chosen = std::array<int, 3>;

// Calls consider with every combination in lexicographic order of positions.
template <typename Consider>
void every_combination(int n, int drop, Consider consider) {
    for (int i = 0; i < n; ++i) {
        if (drop == 1) consider(Chosen{i, 0, 0});
        for (int j = i + 1; drop > 1 && j < n; ++j) {
            if (drop == 2) consider(Chosen{i, j, 0});
            for (int k = j + 1; drop > 2 && k < n; ++k) consider(Chosen{i, j, k});
        }
    }
}

// The reference in whole units: a combination replaces the best only with a
// strictly higher ratio, compared by cross-multiplication, starting from
// -99999 and the first combination; one that leaves no maximum is never
// chosen.
Chosen exhaustive_exactly(const std::vector<VariableEntry>& e, int drop) {
    Wide score = 0, maximum = 0;
    for (const VariableEntry& entry : e) score += entry.value_units, maximum += entry.max_units;
    Wide best_score = -99999, best_rest = 1;
    Chosen chosen{0, 1, 2};
    every_combination(static_cast<int>(e.size()), drop, [&](Chosen c) {
        Wide s = score, rest = maximum;
        for (int t = 0; t < drop; ++t) s -= e[c[t]].value_units, rest -= e[c[t]].max_units;
        if (rest > 0 && s * best_rest > best_score * rest) best_score = s, best_rest = rest, chosen = c;
    });
    return chosen;
}

// The reference in doubles, the sums formed in position order.
Chosen exhaustive_in_doubles(const std::vector<VariableEntry>& e, int drop, double score, double maximum) {
    double best = -99999.0;
    Chosen chosen{0, 1, 2};
    every_combination(static_cast<int>(e.size()), drop, [&](Chosen c) {
        double values = e[c[0]].value, maxima = e[c[0]].max;
        for (int t = 1; t < drop; ++t) values += e[c[t]].value, maxima += e[c[t]].max;
        double rest = maximum - maxima;
        if (!(rest > 0.0)) return;
        double ratio = (score - values) / rest;
        if (ratio > best) best = ratio, chosen = c;
    });
    return chosen;
}

enum Shape {
    RANDOM_WHOLE,  // scores 0 .. max, maxima 1 .. 100
    AT_MAXIMA,     // every entry at its maximum: every ratio equal
    FEW_RATIOS,    // each entry at 1/2, 3/4 or all of its maximum: many exact ties
    ZERO_MAXIMA,   // some maxima 0 (a blank Max-score cell)
    MOSTLY_ZERO,   // at most d maxima above 0
    TENTHS,        // entries and maxima with one decimal
    SCALED,        // tenths times an operand of up to three decimals
    DUPLICATES,    // a few (value, max) pairs repeated
    NEGATIVE,      // an unreadable cell reads as -1
    LARGE,         // figures near the largest the exact choice takes
    SHAPES
};

const char* shape_name(Shape shape) {
    static const char* names[] = {"random whole", "at maxima", "few ratios", "zero maxima", "mostly zero",
                                  "tenths", "scaled", "duplicates", "negative", "large"};
    return names[shape];
}

// An entry of value units / per and max units / per, the doubles read as
// parse_number reads such decimals.
VariableEntry decimal_entry(long long value, long long max, double per) {
    return {static_cast<double>(value) / per, static_cast<double>(max) / per, value, max};
}

std::vector<VariableEntry> entries_of(Shape shape, int n, int drop, std::mt19937& random) {
    auto upto = [&random](long long top) {
        return static_cast<long long>(random() % static_cast<unsigned long long>(top + 1));
    };
    std::vector<VariableEntry> e;
    std::vector<std::array<long long, 2>> pool;
    for (int i = 0; i < 4; ++i) {
        long long m = 1 + upto(20);
        pool.push_back({upto(m), m});
    }
    long long operand = 1 + upto(1999);  // thousandths
    for (int i = 0; i < n; ++i) {
        long long m = 1 + upto(99);
        long long v = upto(m);
        switch (shape) {
            case RANDOM_WHOLE: break;
            case AT_MAXIMA: v = m; break;
            case FEW_RATIOS: m = 4 * (1 + upto(10)), v = m * (2 + upto(2)) / 4; break;
            case ZERO_MAXIMA: if (upto(3) == 0) m = 0; break;
            case MOSTLY_ZERO: m = i < drop && upto(1) == 0 ? 1 + upto(9) : 0; break;
            case TENTHS: m = 10 + upto(990), v = upto(m); break;
            case SCALED: {
                // Tenths scaled by thousandths: units of 10^-4, maxima too.
                m = 10 + upto(990);
                v = upto(1) == 0 ? m : upto(m);
                e.push_back({static_cast<double>(v) / 10.0 * (static_cast<double>(operand) / 1000.0),
                             static_cast<double>(m) / 10.0, v * operand, m * 1000});
                continue;
            }
            case DUPLICATES: v = pool[i % 4][0], m = pool[i % 4][1]; break;
            case NEGATIVE: if (upto(4) == 0) v = -1; break;
            case LARGE: m = (1LL << 55) - upto(1000), v = upto(1) == 0 ? m : m - upto(1LL << 40); break;
            case SHAPES: break;
        }
        e.push_back(decimal_entry(v, m, shape == TENTHS ? 10.0 : 1.0));
    }
    return e;
}

std::string describe(const std::vector<VariableEntry>& e) {
    std::string text;
    for (const VariableEntry& entry : e) {
        char pair[64];
        std::snprintf(pair, sizeof pair, " %lld/%lld", entry.value_units, entry.max_units);
        text += pair;
    }
    return text;
}

// The score and maximum as the key walk forms them: added in column order.
void sums_of(const std::vector<VariableEntry>& e, double& score, double& maximum) {
    score = maximum = 0.0;
    for (const VariableEntry& entry : e) score += entry.value, maximum += entry.max;
}

Chosen choose(const std::vector<VariableEntry>& e, int drop, bool whole) {
    double score, maximum;
    sums_of(e, score, maximum);
    Chosen chosen{0, 0, 0};
    best_ratio_drops(e.data(), static_cast<int>(e.size()), drop, whole, score, maximum, chosen.data());
    return chosen;
}

void expect_same_choice(const std::vector<VariableEntry>& e, int drop, const std::string& what) {
    Chosen expected = exhaustive_exactly(e, drop);
    Chosen chosen = choose(e, drop, true);
    for (int t = 0; t < drop; ++t)
        ASSERT_EQ(chosen[t], expected[t]) << what << ", n " << e.size() << ", d " << drop << ", drop " << t << ":"
                                          << describe(e);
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
        std::vector<std::array<long long, 2>> entries;  // value and max units
        int drop;
        Chosen expected;
    };
    const std::vector<TieCase> cases = {
        // Every ratio equal: the first combination.
        {"all at their maxima", {{10, 10}, {20, 20}, {5, 5}, {7, 7}, {30, 30}}, 2, {0, 1, 0}},
        {"all at their maxima, three", {{10, 10}, {20, 20}, {5, 5}, {7, 7}, {30, 30}}, 3, {0, 1, 2}},
        // Dropping 0 of 10 at position 1 or 3 leaves the same.
        {"equal entries apart", {{9, 10}, {0, 10}, {9, 10}, {0, 10}, {9, 10}}, 1, {1, 0, 0}},
        {"equal pairs", {{5, 10}, {0, 10}, {5, 10}, {0, 10}, {0, 10}, {10, 10}}, 2, {1, 3, 0}},
        // 1/2 left either way: dropping 1 of 3, or 0 of 1 after it.
        {"equal ratios from unequal drops", {{1, 3}, {0, 1}, {5, 9}}, 1, {0, 0, 0}},
        {"the same, the other way round", {{0, 1}, {1, 3}, {5, 9}}, 1, {0, 0, 0}},
        // 11/10 of each maximum (tenths scaled by 1.1, in hundredths): every
        // ratio exactly 1.1, though in doubles a later one rounds higher.
        {"scaled entries at their maxima", {{110, 100}, {660, 600}}, 1, {0, 0, 0}},
        // Only the positions with a maximum can stay.
        {"zero maxima decide", {{5, 0}, {3, 10}, {4, 0}, {8, 10}}, 2, {1, 2, 0}},
        {"the one maximum stays", {{5, 0}, {3, 10}, {4, 0}}, 1, {2, 0, 0}},
        {"every maximum zero", {{5, 0}, {3, 0}, {4, 0}, {1, 0}}, 3, {0, 1, 2}},
        // Every ratio at or below -99999: the first combination.
        {"no ratio above the start", {{-100000, 1}, {-100000, 1}, {-100000, 2}}, 1, {0, 0, 0}},
        {"none above the start, few maxima", {{-1, 0}, {-1, 0}, {-100000, 1}, {-1, 0}}, 1, {0, 0, 0}},
    };
    for (const TieCase& c : cases) {
        std::vector<VariableEntry> e;
        for (const auto& pair : c.entries) e.push_back(decimal_entry(pair[0], pair[1], 1.0));
        Chosen chosen = choose(e, c.drop, true);
        for (int t = 0; t < c.drop; ++t) EXPECT_EQ(chosen[t], c.expected[t]) << c.name << ", drop " << t;
        expect_same_choice(e, c.drop, c.name);
    }
}

// Figures without whole units (or too large for them) keep the trial in
// doubles.
TEST(BestRatioDrops, TrialInDoublesWithoutWholeUnits) {
    std::mt19937 random(99);
    for (int round = 0; round < 200; ++round)
        for (int drop = 1; drop <= 3; ++drop) {
            int n = drop + 1 + static_cast<int>(random() % 12);
            bool too_large = round % 2 == 1;
            std::vector<VariableEntry> e;
            for (int i = 0; i < n; ++i) {
                double m = 1 + random() % 5;
                double v = (random() % 2 == 0 ? m : static_cast<double>(random() % 6)) * 1.1;
                e.push_back({v, m, too_large ? 1LL << 56 : 0, 0});
            }
            double score, maximum;
            sums_of(e, score, maximum);
            Chosen expected = exhaustive_in_doubles(e, drop, score, maximum);
            Chosen chosen = choose(e, drop, too_large);
            for (int t = 0; t < drop; ++t) ASSERT_EQ(chosen[t], expected[t]) << "n " << n << ", d " << drop;
        }
}

namespace {

constexpr long long MILLION = 1000000;

// A decimal text of a cell as an exact whole number of 10^-6.
long long micro_units(const std::string& text) {
    long long units = 0;
    int decimals = -1;
    for (char ch : text) {
        if (ch == '.') decimals = 0;
        else if (ch >= '0' && ch <= '9') units = units * 10 + (ch - '0'), decimals += decimals >= 0;
    }
    for (int d = decimals < 0 ? 0 : decimals; d < 6; ++d) units *= 10;
    return units;
}

// The exact value of an entry scaled by "*x", "+x" or "-x", in 10^-12.
long long scaled_units(const std::string& entry, const std::string& scale) {
    long long e = micro_units(entry);
    long long x = micro_units(scale.substr(1));
    long long v = scale[0] == '*' ? e * x : scale[0] == '+' ? (e + x) * MILLION : (e - x) * MILLION;
    return v > 0 ? v : 0;
}

std::string decimal_text(std::mt19937& random, int top_tenths, int decimals) {
    int tenths = static_cast<int>(random() % static_cast<unsigned>(top_tenths + 1));
    char text[16];
    if (decimals == 0) std::snprintf(text, sizeof text, "%d", tenths / 10);
    else std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
    return text;
}

}  // namespace

// Through the key walk: one variable key prefix, every column scaled, cells
// with decimals; the dropped entries are those the exact trial of every
// combination chooses, with the values the walk scales them to. Entries at
// their maxima under one '*' scale tie exactly, where doubles rounding the
// products mostly find a later combination higher.
TEST(BestRatioDrops, KeyWalkOnScaledDecimalSheets) {
    std::mt19937 random(2025);
    const char* scales[] = {"*1.1", "*.95", "+2.5", "-1", "*1.25", "*2", "+.5"};
    for (int round = 0; round < 60; ++round) {
        int drop = 1 + round % 3;
        int n = drop + 1 + static_cast<int>(random() % 12);
        bool at_maxima = round % 4 < 2;
        const char* one_scale = scales[random() % 2];
        fixture::reset();
        fixture::add_key({.prefix = "V-", .description = "Projects", .max_grade = "V",
                          .drop = std::to_string(drop), .weight = "100"});
        int student = fixture::add_student("SMITH");
        std::vector<std::string> entries, column_scales;
        std::vector<long long> maxima;
        for (int c = 0; c < n; ++c) {
            std::string max = decimal_text(random, 500, round % 2);
            if (max == "0" || max == "0.0") max = "1";
            column_scales.push_back(at_maxima ? one_scale : scales[random() % 7]);
            entries.push_back(at_maxima ? max : decimal_text(random, 500, 1));
            fixture::add_column("V-" + std::to_string(c + 1), max);
            fixture::set_scale(c, column_scales.back());
            fixture::set_entry(student, c, entries.back());
            maxima.push_back(micro_units(max) * MILLION);
        }
        std::vector<VariableEntry> exact;
        for (int c = 0; c < n; ++c) exact.push_back({0, 0, scaled_units(entries[c], column_scales[c]), maxima[c]});
        Chosen expected = exhaustive_exactly(exact, drop);
        StudentFigures figures;
        ASSERT_TRUE(compute_student_figures(storage, student, figures));
        const KeyFigures& key = figures.keys[0];
        ASSERT_EQ(key.dropped, drop);
        for (int t = 0; t < drop; ++t) {
            int c = expected[t];
            std::string what = "round " + std::to_string(round) + ", drop " + std::to_string(t);
            EXPECT_EQ(key.dropped_value[t], apply_scale(entry_value(fixture::cell(student, c)), c, 0)) << what;
            EXPECT_EQ(key.dropped_max[t], entry_value(column_max(c))) << what;
        }
    }
}

// The tie rule mended: entries 1 of 1 and 6 of 6, both scaled *1.1, leave
// 1.1 either way; in doubles dropping the second looked higher, exactly the
// first combination wins. The Total is the same either way.
TEST(BestRatioDrops, ExactTieDropsTheFirstEntry) {
    fixture::reset();
    fixture::add_key({.prefix = "V-", .description = "Projects", .max_grade = "V", .drop = "1", .weight = "100"});
    int student = fixture::add_student("SMITH");
    const char* maxima[] = {"1", "6"};
    for (int c = 0; c < 2; ++c) {
        fixture::add_column("V-" + std::to_string(c + 1), maxima[c]);
        fixture::set_scale(c, "*1.1");
        fixture::set_entry(student, c, maxima[c]);
    }
    StudentFigures figures;
    ASSERT_TRUE(compute_student_figures(storage, student, figures));
    EXPECT_EQ(figures.keys[0].dropped_max[0], 1.0);
    EXPECT_EQ(fixture::cell(student, total_column()), " 110.0");
}

// The walk reads each column's scale once: the same value apply_scale gives,
// bit for bit, for every form of the cell; and the exact decimal beside it.
TEST(DropFigures, ScalesReadOnce) {
    struct ScaleCase {
        const char* cell;
        double value;
        Decimal exact;  // of the value's decimal scaled; {-1, -1} for none
    };
    const std::vector<ScaleCase> cases = {
        {"    +0", -1.0, {-1, 0}},      // unscaled: even a value below 0 stays
        {"  *1.1", 8.0, {88, 1}},
        {"  *1.1", 87.5, {9625, 2}},
        {" *.125", 8.8, {11, 1}},
        {"  +2.5", 0.1, {26, 1}},
        {"    -1", 87.5, {865, 1}},
        {"    -5", 3.0, {0, 0}},        // below 0 becomes 0
        {"     *", 7.0, {0, 0}},        // no operand: times 0
        {"  *abc", 7.0, {7, 0}},        // no number: only kept from below 0
        {"  *abc", -1.0, {0, 0}},
        {"   5  ", -1.0, {0, 0}},       // no operator
        {"*.1234", 12.345, {15233730, 7}},
        {"*99999", 99999.0, {9999800001LL, 0}},
    };
    for (const ScaleCase& c : cases) {
        fixture::reset();
        fixture::add_key({.prefix = "V-", .description = "Projects", .max_grade = "V"});
        fixture::add_column("V-1", "10");
        set_cell(sheet.scale_line, 0, c.cell);
        ColumnScale scale = read_column_scale(c.cell);
        EXPECT_EQ(scale_value(scale, c.value), apply_scale(c.value, 0, 0)) << c.cell << " " << c.value;
        Decimal entry, scaled;
        ASSERT_TRUE(exact_decimal(c.value, MOST_ENTRY_DECIMALS, entry)) << c.value;
        ASSERT_TRUE(scaled_decimal(scale, entry, scaled)) << c.cell;
        // Compared as fractions, so that equal values of other decimals match.
        Wide got = scaled.units, expected = c.exact.units;
        for (int d = scaled.decimals; d < c.exact.decimals; ++d) got *= 10;
        for (int d = c.exact.decimals; d < scaled.decimals; ++d) expected *= 10;
        EXPECT_TRUE(got == expected) << c.cell << " " << c.value << ": " << scaled.units << " e-" << scaled.decimals;
    }
}

TEST(DropFigures, ExactDecimalsOfDoubles) {
    struct DecimalCase {
        double x;
        int most;
        bool exact;
        long long units;  // at most decimals
    };
    const std::vector<DecimalCase> cases = {
        {87.0, 5, true, 8700000},
        {87.5, 5, true, 8750000},
        {0.12345, 5, true, 12345},
        {99999.9, 5, true, 9999990000},
        {-1.0, 5, true, -100000},           // an unreadable cell
        {1.2345, 4, true, 12345},           // an operand of four decimals
        {0.1 + 0.2, 5, false, 0},           // no double a decimal text reads as
        {93.123456789, 5, false, 0},        // a letter value from a hand-made file
        {0.123456, 5, false, 0},
        {1e300, 5, false, 0},
    };
    for (const DecimalCase& c : cases) {
        Decimal d;
        ASSERT_EQ(exact_decimal(c.x, c.most, d), c.exact) << c.x;
        long long units = 0;
        if (!c.exact) continue;
        EXPECT_TRUE(units_of(d, c.most, units)) << c.x;
        EXPECT_EQ(units, c.units) << c.x;
    }
}

namespace {

// At most d of the entries have a maximum above 0, at random positions;
// values from a small range (some below 0), so that many combinations tie.
std::vector<VariableEntry> few_maxima(int n, int drop, std::mt19937& random) {
    std::vector<VariableEntry> e;
    for (int i = 0; i < n; ++i) e.push_back(decimal_entry(static_cast<long long>(random() % 5) - 1, 0, 1.0));
    int with = static_cast<int>(random() % static_cast<unsigned>(drop + 1));
    for (int t = 0; t < with; ++t) {
        VariableEntry& entry = e[random() % static_cast<unsigned>(n)];
        entry.max_units = 1 + static_cast<long long>(random() % 3);
        entry.max = static_cast<double>(entry.max_units);
    }
    return e;
}

}  // namespace

TEST(BestRatioDrops, FewMaximaAgainstEveryCombination) {
    std::mt19937 random(4242);
    for (int drop = 1; drop <= 3; ++drop)
        for (int round = 0; round < 120; ++round) {
            int n = round == 0 ? 200 : drop + 1 + static_cast<int>(random() % (round < 100 ? 20 : 199 - drop));
            std::vector<VariableEntry> e = few_maxima(n, drop, random);
            expect_same_choice(e, drop, "few maxima");
            double score, maximum;
            sums_of(e, score, maximum);
            Chosen chosen{};
            EXPECT_TRUE(best_ratio_drops(e.data(), n, drop, true, score, maximum, chosen.data()));
        }
}

namespace {

// Every number text of one to most characters the cell entry accepts:
// digits with at most one point.
template <typename Each>
void every_number_text(int most, Each each) {
    std::string text;
    auto extend = [&](auto& self, bool point) -> void {
        if (!text.empty()) each(text);
        if (static_cast<int>(text.size()) == most) return;
        for (char ch : std::string_view(point ? "0123456789" : "0123456789.")) {
            text.push_back(ch);
            self(self, point || ch == '.');
            text.pop_back();
        }
    };
    extend(extend, false);
}

// The text's digits as a whole number and its decimals, the fewest that
// hold it (trailing zeros after the point taken off).
Decimal decimal_of_text(const std::string& text) {
    Decimal d;
    std::size_t point = text.find('.');
    for (char ch : text)
        if (ch != '.') d.units = d.units * 10 + (ch - '0');
    d.decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    while (d.decimals > 0 && d.units % 10 == 0) d.units /= 10, --d.decimals;
    return d;
}

}  // namespace

// Every entry, Max-score cell and letter value the editors accept (at most
// five characters) and every scale operand (at most four after the
// operator) reads as its exact decimal with the fewest decimals, so the
// widest unit the drop choice needs is 10^-7.
TEST(DropFigures, EveryTypeableTextIsItsExactDecimal) {
    struct Kind {
        int characters;
        int most;
        int decimals;  // the most a text of those characters has
    };
    for (Kind kind : {Kind{5, MOST_ENTRY_DECIMALS, 4}, Kind{4, MOST_OPERAND_DECIMALS, 3}}) {
        int texts = 0;
        every_number_text(kind.characters, [&](const std::string& text) {
            ++texts;
            double x = parse_number(text);
            Decimal expected = decimal_of_text(text);
            Decimal d;
            ASSERT_TRUE(exact_decimal(x, kind.most, d)) << text;
            ASSERT_EQ(d.units, expected.units) << text;
            ASSERT_EQ(d.decimals, expected.decimals) << text;
            ASSERT_LE(d.decimals, kind.decimals) << text;
        });
        EXPECT_GT(texts, 10000);
    }
}

namespace {

// A decimal text of at most decimals decimals as a whole number of 10^-decimals.
Wide units_at(const std::string& text, int decimals) {
    Decimal d = decimal_of_text(text);
    Wide units = d.units;
    for (int k = d.decimals; k < decimals; ++k) units *= 10;
    return units;
}

}  // namespace

// The widest figures typed cells make: 99999 scaled by *9999 beside .0001
// scaled by *.001 (units of 10^-7), maxima from .0001 to 9999, and one
// prefix whose columns all have a maximum of 0 but for one (a letter key
// prefix made variable with F valued 0). Every choice is exact and the one
// the trial of every combination makes, here in units of 10^-7.
TEST(BestRatioDrops, WidestTypeableFiguresCompareExactly) {
    std::mt19937 random(77);
    const char* entries[] = {"99999", ".0001", "9999", "9.999", "0", "50000", "1", ".5"};
    const char* maxima[] = {"9999", ".0001", "9.999", "50", "1"};
    const char* scales[] = {"*9999", "*.001", "+9999", "-.001", "*9.99", "+0", "*.999"};
    for (int round = 0; round < 40; ++round) {
        int drop = 1 + round % 3;
        bool few = round % 4 == 3;
        int n = drop + 1 + static_cast<int>(random() % 14);
        fixture::reset();
        if (few) sheet.letters.threshold[0][13] = 0.0;  // F
        fixture::add_key({.prefix = "V-", .description = "Projects", .max_grade = "V",
                          .drop = std::to_string(drop), .weight = "100"});
        int student = fixture::add_student("SMITH");
        int with_max = few ? static_cast<int>(random() % static_cast<unsigned>(n)) : -1;
        std::vector<std::array<Wide, 2>> units;  // value and max
        for (int c = 0; c < n; ++c) {
            std::string max = few && c != with_max ? "F" : maxima[random() % 5];
            std::string entry = c < 2 ? entries[c] : entries[random() % 8];
            std::string scale = c < 2 ? scales[c] : scales[random() % 7];
            fixture::add_column("V-" + std::to_string(c + 1), max == "F" ? "F " : max);
            fixture::set_scale(c, scale);
            fixture::set_entry(student, c, entry);
            Wide v = units_at(entry, 7);
            if (scale[0] == '*') v = units_at(entry, 4) * units_at(scale.substr(1), 3);
            else if (scale != "+0") v += (scale[0] == '+' ? 1 : -1) * units_at(scale.substr(1), 7);
            units.push_back({v > 0 ? v : 0, max == "F" ? 0 : units_at(max, 7)});
        }
        Wide score = 0, maximum = 0;
        for (const auto& u : units) score += u[0], maximum += u[1];
        Wide best_score = -99999, best_rest = 1;
        Chosen expected{0, 1, 2};
        every_combination(n, drop, [&](Chosen c) {
            Wide s = score, rest = maximum;
            for (int t = 0; t < drop; ++t) s -= units[c[t]][0], rest -= units[c[t]][1];
            if (rest > 0 && s * best_rest > best_score * rest) best_score = s, best_rest = rest, expected = c;
        });
        StudentFigures figures;
        ASSERT_TRUE(compute_student_figures(storage, student, figures));
        const KeyFigures& key = figures.keys[0];
        std::string what = "round " + std::to_string(round);
        ASSERT_EQ(key.dropped, drop) << what;
        EXPECT_TRUE(key.drop_exact) << what;
        for (int t = 0; t < drop; ++t) {
            int c = expected[t];
            EXPECT_EQ(key.dropped_value[t], apply_scale(entry_value(fixture::cell(student, c)), c, 0)) << what;
            EXPECT_EQ(key.dropped_max[t], entry_value(column_max(c))) << what;
        }
    }
}
