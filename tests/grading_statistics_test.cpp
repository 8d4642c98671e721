/*
 * Checks the statistics rows under the columns, the choice of the nearest letter, the sorted lists
 * of calculated values and the sort beneath the figures. Graded columns are measured straight from
 * their entries. The calculated columns go through lists, which are rebuilt from cells that
 * compute_student has already filled, or adjusted by removing and inserting one student's values.
 * The expected figures are cell texts, so padding and rounding are tested along with the
 * arithmetic. The sort is compared with std::sort on random columns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "fixture.h"
#include "grading/compute.h"
#include "grading/statistics.h"
#include "grading/value_sort.h"
#include "grading/working_storage.h"

using namespace grading;

namespace {

// The working storage these cases compute in, fresh at the start.
GradingStorage storage;

}  // namespace

using namespace model;

namespace {

struct StatisticsCells {
    std::string missing, average, median, deviation;
};

StatisticsCells statistics_of(int column) {
    return {fixture::cell(missing_row(), column), fixture::cell(average_row(), column),
            fixture::cell(median_row(), column), fixture::cell(deviation_row(), column)};
}

// One graded column Q-1 (max max) with one student per entry ("" missing).
void column_with(const std::vector<std::string>& entries, std::string_view max = "100") {
    fixture::reset();
    fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = std::string(max), .weight = "100"});
    fixture::add_column("Q-1", max);
    for (const std::string& entry : entries) {
        int student = fixture::add_student("S");
        // A missing entry is never written, so the cell stays as the new student line has it.
        if (!entry.empty()) fixture::set_entry(student, 0, entry);
    }
}

}  // namespace

// The deviation divides by one less than the number of entries: 70, 80, 90 and 100 have squared
// distances from 85 that add up to 500, and the root of 500 / 3 is 12.9. A single entry therefore
// has none, and its average and median are blank too. An even count takes the middle of the two
// central values, here 80 and 90. Letters are averaged by value and shown as the nearest letter,
// but their deviation stays a number.
TEST(ColumnStatistics, GradedColumns) {
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        std::string max;
        StatisticsCells expected;
    };
    const std::vector<Case> cases = {
        {"four entries, one missing", {"70", "80", "", "90", "100"}, "100", {"     1", "  85.0", "  85.0", "  12.9"}},
        {"odd count", {"5", "9", "10"}, "10", {"     0", "   8.0", "   9.0", "   2.6"}},
        {"single entry", {"7", ""}, "10", {"     1", "      ", "      ", "      "}},
        {"no entry", {"", ""}, "10", {"     2", "      ", "      ", "      "}},
        {"letters", {"A ", "B ", "B "}, "A ", {"     0", "    B+", "    B ", "   5.8"}},
        {"above 999.9", {"1500", "1600"}, "2000", {"     0", "  1550", "  1550", "  70.7"}},
        // Whole numbers up to 1023 apart are sorted by counting, 1024 apart
        // by comparing: both give the same figures.
        {"whole numbers 1023 apart", {"1023", "0", "1023"}, "2000", {"     0", " 682.0", "  1023", " 590.6"}},
        {"whole numbers 1024 apart", {"1024", "0", "1024"}, "2000", {"     0", " 682.7", "  1024", " 591.2"}},
    };
    for (const Case& c : cases) {
        column_with(c.entries, c.max);
        column_statistics(storage, 0);
        StatisticsCells got = statistics_of(0);
        EXPECT_EQ(got.missing, c.expected.missing) << c.name;
        EXPECT_EQ(got.average, c.expected.average) << c.name;
        EXPECT_EQ(got.median, c.expected.median) << c.name;
        EXPECT_EQ(got.deviation, c.expected.deviation) << c.name;
    }
}

// Scaled by *2 the average would be 170.0; it must stay 85.0.
TEST(ColumnStatistics, EntriesAsTypedNotScaled) {
    column_with({"70", "80", "90", "100"});
    fixture::set_scale(0, "*2");
    column_statistics(storage, 0);
    EXPECT_EQ(statistics_of(0).average, "  85.0");
}

// With the 70 blanked only one entry is left, too few for either figure. The cells must be
// cleared, or the earlier 75.0 and 7.1 would remain.
TEST(ColumnStatistics, StaleCellsAreBlanked) {
    column_with({"70", "80"});
    column_statistics(storage, 0);
    fixture::set_entry(0, 0, " ");
    column_statistics(storage, 0);
    EXPECT_EQ(statistics_of(0).average, "      ");
    EXPECT_EQ(statistics_of(0).deviation, "      ");
}

// 91.5 lies halfway between B at 90 and B+ at 93, and a tie goes to the lower letter. A value
// below the F at 60 gets no letter at all.
TEST(NearestLetter, DefaultTable) {
    fixture::reset();
    const std::vector<std::pair<double, std::string_view>> cases = {
        {91.6, "B+"}, {91.4, "B "}, {91.5, "B "}, {101.6, "A "}, {120.0, "A+"}, {59.0, ""}, {60.0, "F "}};
    for (const auto& [value, letter] : cases) EXPECT_EQ(nearest_letter(0, value), letter) << value;
}

// The first argument picks a row of the letter table. With B+ gone from row 1, 91.6 falls to B and
// 95.5 to A-, while row 0 still answers B+.
TEST(NearestLetter, BlankGradeIsSkipped) {
    fixture::reset();
    sheet.letters.threshold[1][3] = -1.0;  // B+ blanked
    EXPECT_EQ(nearest_letter(1, 91.6), "B ");
    EXPECT_EQ(nearest_letter(1, 95.5), "A-");
    EXPECT_EQ(nearest_letter(0, 91.6), "B+");
}

// The student without an entry has a Total of 0.0 that counts: 170 / 3 gives 56.7 and none is
// missing. The blank letter does not count, so the letter list holds two values and one is
// missing.
TEST(CalculatedLists, RebuildAndStatistics) {
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"});
    fixture::add_column("T-1", "100");
    const std::vector<std::string> entries = {"90", "", "80"};
    for (const std::string& entry : entries) {
        int student = fixture::add_student("S");
        if (!entry.empty()) fixture::set_entry(student, 0, entry);
        compute_student(storage, student);
    }
    rebuild_calculated_lists();
    const CalculatedList& total = calculated_lists[LIST_TOTAL];
    ASSERT_EQ(total.count, 3);
    EXPECT_EQ(total.values[0], 0.0);
    EXPECT_EQ(total.values[2], 90.0);
    EXPECT_EQ(total.sum, 170.0);
    EXPECT_EQ(calculated_lists[LIST_LETTER].count, 2);
    calculated_statistics();
    EXPECT_EQ(statistics_of(total_column()).missing, "     0");
    EXPECT_EQ(statistics_of(total_column()).average, "  56.7");
    EXPECT_EQ(statistics_of(total_column()).median, "  80.0");
    EXPECT_EQ(statistics_of(letter_column()).missing, "     1");
    EXPECT_EQ(statistics_of(letter_column()).average, "    C+");  // 85: 87 - 85 is not below 85 - 83
    EXPECT_EQ(statistics_of(letter_column()).deviation, "   7.1");
}

// Removal looks for the values now in the student's cells, so it has to come before the entry is
// changed and recomputed, and insertion after. Here 70 leaves the list and 95 joins it, which
// makes the sum 80 + 90 + 95 = 265.
TEST(CalculatedLists, RemoveAndInsertKeepOrder) {
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"});
    fixture::add_column("T-1", "100");
    for (std::string entry : {"90", "70", "80"}) {
        int student = fixture::add_student("S");
        fixture::set_entry(student, 0, entry);
        compute_student(storage, student);
    }
    rebuild_calculated_lists();
    remove_student_values(1);
    fixture::set_entry(1, 0, "95");
    compute_student(storage, 1);
    insert_student_values(1);
    const CalculatedList& estimate = calculated_lists[LIST_ESTIMATE];
    ASSERT_EQ(estimate.count, 3);
    EXPECT_EQ(std::vector<double>(estimate.values.begin(), estimate.values.begin() + 3),
              (std::vector<double>{80.0, 90.0, 95.0}));
    EXPECT_EQ(estimate.sum, 265.0);
    EXPECT_EQ(calculated_lists[LIST_LETTER].values[2], 93.0);  // B+ through the Total Grade column

    // A value that is not in a list removes nothing.
    fixture::set_entry(1, 0, "50");
    // The cells now give 50 while the lists still hold 95, so the removal finds no match.
    compute_student(storage, 1);
    remove_student_values(1);
    EXPECT_EQ(estimate.count, 3);
    EXPECT_EQ(calculated_lists[LIST_LETTER].count, 3);  // the blank letter is not looked for
}

// The list holds 50.0 but the cell reads 60.0 by the time of the removal. A list of one is emptied
// without a match, and its sum becomes exactly 0.0, not 50 - 60.
TEST(CalculatedLists, ListOfOneEmptiesWhateverIsRemoved) {
    fixture::reset();
    fixture::add_student("S");
    fixture::set_entry(0, total_column(), "50.0");
    rebuild_calculated_lists();
    fixture::set_entry(0, total_column(), "60.0");
    remove_student_values(0);
    EXPECT_EQ(calculated_lists[LIST_TOTAL].count, 0);
    EXPECT_EQ(calculated_lists[LIST_TOTAL].sum, 0.0);
}

// A blank Total is counted when the lists are rebuilt, yet removing that student's line takes
// nothing out, so both counts stay at 2.
TEST(CalculatedLists, NeverComputedLineRemovesNothing) {
    fixture::reset();
    fixture::add_student("S");
    fixture::set_entry(0, total_column(), "50.0");
    fixture::add_student("NEW");  // Total and Est. blank
    rebuild_calculated_lists();
    ASSERT_EQ(calculated_lists[LIST_TOTAL].count, 2);
    remove_student_values(1);
    EXPECT_EQ(calculated_lists[LIST_TOTAL].count, 2);
    EXPECT_EQ(calculated_lists[LIST_ESTIMATE].count, 2);
}

TEST(CalculatedLists, TheResetEmptiesThem) {
    fixture::reset();
    for (const char* name : {"A", "B", "C"}) fixture::add_student(name);
    rebuild_calculated_lists();
    // Makes sure the lists were filled, or the zeros checked below would prove nothing.
    ASSERT_EQ(calculated_lists[LIST_TOTAL].count, 3);
    init_gradesheet();  // as "Clear entire gradesheet" and a retrieve do
    for (const CalculatedList& list : calculated_lists) {
        EXPECT_EQ(list.count, 0);
        EXPECT_EQ(list.sum, 0.0);
    }
}

namespace {

// Values of a column as cells make them: decimals of one to five places
// over narrow and wide spans, whole numbers, many equal, an unreadable -1,
// doubles no short text makes (a hand-made letter value), and whole numbers
// up to the bound of those sorted by counting.
std::vector<double> column_of(int shape, int count, std::mt19937& random) {
    static const double TENS[] = {1, 10, 100, 1000, 10000, 100000};
    std::vector<double> values;
    int places = 1 + static_cast<int>(random() % 5);
    long long span = shape % 3 == 0 ? 100 : shape % 3 == 1 ? 10000 : 10000000;
    for (int i = 0; i < count; ++i) {
        long long units = static_cast<long long>(random() % static_cast<unsigned long long>(span));
        int p = shape == 4 ? static_cast<int>(random() % 6) : places;  // places mixed
        // Dividing a whole number by a power of ten rounds once, to the double nearest the
        // decimal: 1234 / 100 is the same double as 12.34 read from text.
        double v = static_cast<double>(units) / TENS[p];
        if (shape == 5) v = static_cast<double>(random() % 7);                 // whole, many equal
        if (shape == 6 && random() % 8 == 0) v = -1.0;                        // unreadable cells
        if (shape == 7 && random() % 8 == 0) v = 93.0 + 1.0 / 3.0;            // no decimal
        if (shape == 8) v = static_cast<double>(units) / TENS[places] + 1.0e6;  // beyond the keys' range
        if (shape == 9) v = (random() % 2 ? 1 : -1) * (0x1p30 - static_cast<double>(random() % 1030));  // at the bound
        if (shape == 10) v = 0x1p30 - static_cast<double>(random() % 1020);  // one narrow span at the bound
        values.push_back(v);
    }
    return values;
}

}  // namespace

// The sort of the statistics arranges every column as a plain sort does and
// adds the same sum in ascending order, bit for bit.
TEST(ColumnStatistics, SortAgreesWithAPlainSort) {
    // A fixed seed repeats the same columns on every run, so a failing round can be found again by
    // its number.
    std::mt19937 random(31);
    // One scratch serves all rounds, so anything a sort leaves in it meets the next column, of
    // another shape and length.
    static SortScratch scratch;
    for (int round = 0; round < 3000; ++round) {
        int shape = round % 11;
        int count = static_cast<int>(random() % 202);
        std::vector<double> values = column_of(shape, count, random);
        std::vector<double> expected = values;
        std::sort(expected.begin(), expected.end());
        double expected_sum = 0.0;
        for (double v : expected) expected_sum += v;
        // Starts at a wrong value so that the sort must set the sum itself, even for an empty
        // column, where 0.0 is expected.
        double sum = -1.0;
        sort_ascending(scratch, values.data(), count, sum);
        // An empty vector may have a null data pointer, which memcmp must not be given even for
        // zero bytes.
        ASSERT_TRUE(count == 0 || std::memcmp(values.data(), expected.data(), sizeof(double) * values.size()) == 0)
            << "round " << round << ", shape " << shape;
        // Floating-point sums depend on the order of adding, so equal bits show that the values
        // were added in ascending order or to the same effect.
        ASSERT_EQ(std::memcmp(&sum, &expected_sum, sizeof sum), 0) << "round " << round << ", shape " << shape;
    }
}
