/*
 * Checks the grade calculation on small sheets whose results can be worked out by hand, together
 * with the helpers that read entries, apply scales, round, choose letters and format cells. A
 * calculation case rebuilds the shared sheet with one student in row 0, runs compute_student, then
 * reads the results from that row's text or from storage.figures. Changes to a scale, a letter
 * threshold or a header label go between the rebuild and the calculation, because the rebuild
 * begins with a reset. The helper tests compare with fixed values or with a second way of getting
 * the same answer, such as snprintf.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "fixture.h"
#include "grading/cell_format.h"
#include "grading/compute.h"
#include "grading/decimal_units.h"
#include "grading/entry_read.h"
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

// One graded column and the single student's entry in it. The key's prefix, such as "HW-" in
// "HW-1", ties the column to a key specification.
struct Column {
    std::string key;
    std::string max;    // the Max-score cell
    std::string entry;  // blank: missing
};

// Input and expected cell texts of one calculation. The texts include their padding, so a wrong
// width fails as well as a wrong number. Cases that check the figures themselves leave the name
// and the expected texts empty and don't call expect_cells.
struct Case {
    const char* name;
    std::vector<fixture::KeySpec> keys;
    std::vector<Column> columns;
    std::string total;
    std::string estimate;
    std::string letter;
    char marker;
};

// One student with the given entries, computed once.
void build(const Case& c) {
    // The reset has to come first, so that the new student lands in row 0, which the checks read.
    // Nothing is calculated here: the caller runs compute_student afterwards, which leaves room to
    // change the sheet in between.
    fixture::reset();
    for (const fixture::KeySpec& key : c.keys) fixture::add_key(key);
    for (const Column& column : c.columns) fixture::add_column(column.key, column.max);
    int student = fixture::add_student("SMITH");
    // The column's position in the case is also its index on the sheet, because the columns were
    // added in this order after the reset. A blank entry is not written at all, which is how a
    // case expresses a missing grade.
    for (int k = 0; k < static_cast<int>(c.columns.size()); ++k)
        if (!c.columns[k].entry.empty()) fixture::set_entry(student, k, c.columns[k].entry);
}

// Compares the visible result of row 0: total, estimate, letter and the one-character marker,
// which is '#' when the total and estimate cells differ and a blank when they agree. The
// two-character letter sits behind four blanks in its six-character cell.
void expect_cells(const Case& c) {
    EXPECT_EQ(fixture::cell(0, total_column()), c.total) << c.name;
    EXPECT_EQ(fixture::cell(0, estimate_column()), c.estimate) << c.name;
    EXPECT_EQ(fixture::cell(0, letter_column()), "    " + c.letter) << c.name;
    EXPECT_EQ(sheet.rows[0][differs_position()], c.marker) << c.name;
}

using K = fixture::KeySpec;

// The two weights add up to 100, so a student with entries under both prefixes gets a total that
// needs no extrapolation. Homework of 17 out of 20 gives 34.0 and a test of 85 gives 51.0,
// together 85.0.
const K HOMEWORK{.prefix = "HW-", .description = "Homework", .max_grade = "10", .weight = "40"};
const K TESTS{.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "60"};

}  // namespace

TEST(ComputeStudent, WorkedExamples) {
    // With one drop, the entries 7, 9, 5 and 10 lose the 5 and leave 26 of 30, or 86.7. That is
    // just short of the 87 needed for B-, so the letter stays C+.
    const K quiz_drop1{.prefix = "Q-", .description = "Quiz", .max_grade = "10", .drop = "1", .weight = "100"};
    // Two drops against a single entry leave nothing to average, yet the weight of 50 still counts
    // as entered. The test's 80 x 50 / 100 = 40.0 is therefore the estimate too; leaving the quiz
    // weight out would extrapolate it to 80.0.
    const K quiz_drop2{.prefix = "Q-", .description = "Quiz", .max_grade = "10", .drop = "2", .weight = "50"};
    const K half_tests{.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "50"};
    // A letter as Max Grade makes the entries letters. B is worth 90 and A- 97, so the average
    // 93.5 at weight 20 gives 18.7, and the test adds 72.0 for a total of 90.7.
    const K letters{.prefix = "L-", .description = "Labs", .max_grade = "A", .weight = "20"};
    const K rest{.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "80"};
    const K whole_tests{.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"};
    // The leading '*' in the description marks extra credit. Its 8 / 10 x 5 = 4.0 is added to
    // total and estimate alike, and takes 90.0 to 94.0.
    const K bonus{.prefix = "B-", .description = "*Bonus", .max_grade = "10", .weight = "5"};
    // Threshold cells turn on optional grading. The three entries sum to 26, below the D cell of
    // 30, and with a blank F cell that earns F, worth 60. Spread over all five columns the sum
    // becomes 26 x 50 / 30 = 43.3, which reaches B, worth 90. The difference of 30 at weight 50
    // adds 15.0 to the estimate: 80.0 becomes 95.0.
    const K optional{.prefix = "O-", .description = "Oral", .max_grade = "10", .weight = "50",
                     .thresholds = {"45", "40", "35", "30", ""}};
    // A Max Grade of "V" takes each column's own maximum. Dropping 10 of 20 leaves 50 of 60, or
    // 83.3 percent, while dropping 5 of 10 would leave 55 of 70, or 78.6. Both entries are worth
    // half their maximum, so the choice depends on what remains and not on the entry's own ratio.
    const K variable{.prefix = "V-", .description = "Projects", .max_grade = "V", .drop = "1", .weight = "100"};
    // Without weights the calculation works in points. There the lowest entry goes, so 5 is
    // dropped and 55.0 points remain, where the best-ratio choice would have left 50.0.
    const K variable_points{.prefix = "V-", .description = "Projects", .max_grade = "V", .drop = "1"};
    // With HW-2 blank, 93 points were earned out of the 110 possible on the entered columns.
    // Applied to all 120 possible points this rate gives 101.45, shown as 101.5. The letter A
    // follows the estimate, since 93.0 would give B+.
    const K homework_points{.prefix = "HW-", .description = "Homework", .max_grade = "10"};
    const K tests_points{.prefix = "T-", .description = "Tests", .max_grade = "100"};
    const std::vector<Case> cases = {
        {"weighted keys", {HOMEWORK, TESTS},
         {{"HW-1", "10", "8"}, {"HW-2", "10", "9"}, {"T-1", "100", "85"}},
         "  85.0", "  85.0", "C+", ' '},
        {"estimate over the weight entered", {HOMEWORK, TESTS},
         {{"HW-1", "10", "8"}, {"HW-2", "10", "9"}, {"T-1", "100", ""}},
         "  34.0", "  85.0", "C+", '#'},
        {"drop buffer keeps the lowest", {quiz_drop1},
         {{"Q-1", "10", "7"}, {"Q-2", "10", "9"}, {"Q-3", "10", "5"}, {"Q-4", "10", "10"}},
         "  86.7", "  86.7", "C+", ' '},
        {"dropped entry still counts its weight", {quiz_drop2, half_tests},
         {{"Q-1", "10", "8"}, {"T-1", "100", "80"}},
         "  40.0", "  40.0", "  ", ' '},
        {"letter-graded average", {letters, rest},
         {{"L-1", "A ", "B "}, {"L-2", "A ", "A-"}, {"T-1", "100", "90"}},
         "  90.7", "  90.7", "B ", ' '},
        {"extra credit after the estimate", {whole_tests, bonus},
         {{"T-1", "100", "90"}, {"B-1", "10", "8"}},
         "  94.0", "  94.0", "B+", ' '},
        {"optional grading and its adjustment", {optional, half_tests},
         {{"O-1", "10", "9"}, {"O-2", "10", "8"}, {"O-3", "10", "9"}, {"O-4", "10", ""}, {"O-5", "10", ""},
          {"T-1", "100", "100"}},
         "  80.0", "  95.0", "B+", '#'},
        {"variable drop by best ratio", {variable},
         {{"V-1", "10", "5"}, {"V-2", "50", "45"}, {"V-3", "20", "10"}},
         "  83.3", "  83.3", "C+", ' '},
        {"variable drop of the lowest in points", {variable_points},
         {{"V-1", "10", "5"}, {"V-2", "50", "45"}, {"V-3", "20", "10"}},
         "  55.0", "  55.0", "  ", ' '},
        {"points mode rate applied to all points", {homework_points, tests_points},
         {{"HW-1", "10", "8"}, {"HW-2", "10", ""}, {"T-1", "100", "85"}},
         "  93.0", " 101.5", "A ", '#'},
        {"no entries at all", {HOMEWORK, TESTS},
         {{"HW-1", "10", ""}, {"T-1", "100", ""}},
         "   0.0", "   0.0", "  ", ' '},
    };
    // The storage is reused from case to case without being cleared here, so the loop also shows
    // that figures of one student sheet don't leak into the next.
    for (const Case& c : cases) {
        build(c);
        compute_student(storage, 0);
        expect_cells(c);
    }
}

// Checks the intermediate figures behind three of the worked examples, which the six-character
// cells would round away or hide.
TEST(ComputeStudent, WorkedFiguresOfTheKeyWalk) {
    build({"", {{.prefix = "Q-", .description = "Quiz", .max_grade = "10", .drop = "1", .weight = "100"}},
           {{"Q-1", "10", "7"}, {"Q-2", "10", "9"}, {"Q-3", "10", "5"}, {"Q-4", "10", "10"}}, "", "", "", ' '});
    compute_student(storage, 0);
    // This refers into the shared storage and is not a copy, so its checks have to run before the
    // next compute_student call replaces the figures.
    const KeyFigures& quiz = storage.figures.keys[0];
    EXPECT_EQ(quiz.score, 26.0);
    EXPECT_EQ(quiz.maximum, 30.0);
    EXPECT_EQ(quiz.counted, 3);
    EXPECT_EQ(quiz.dropped, 1);
    EXPECT_EQ(quiz.dropped_value[0], 5.0);
    EXPECT_NEAR(quiz.percent, 86.667, 0.001);

    build({"", {{.prefix = "O-", .description = "Oral", .max_grade = "10", .weight = "50",
                 .thresholds = {"45", "40", "35", "30", ""}}},
           {{"O-1", "10", "9"}, {"O-2", "10", "8"}, {"O-3", "10", "9"}, {"O-4", "10", ""}, {"O-5", "10", ""}},
           "", "", "", ' '});
    compute_student(storage, 0);
    const KeyFigures& oral = storage.figures.keys[0];
    EXPECT_TRUE(oral.optional);
    // 60 is the grade for the actual sum of 26 and 90 the grade for the extrapolated 43.3. The
    // total takes 60 x 50 / 100 = 30.0, and the adjustment for the estimate is (90 - 60) x 50 /
    // 100 = 15.0.
    EXPECT_EQ(oral.grade, 60.0);
    EXPECT_EQ(oral.extrapolated, 90.0);
    EXPECT_EQ(oral.column_count, 5);
    EXPECT_EQ(storage.figures.total_grade, 30.0);
    EXPECT_EQ(storage.figures.adjustment, 15.0);

    build({"", {{.prefix = "HW-", .description = "Homework", .max_grade = "10"},
                {.prefix = "T-", .description = "Tests", .max_grade = "100"}},
           {{"HW-1", "10", "8"}, {"HW-2", "10", ""}, {"T-1", "100", "85"}}, "", "", "", ' '});
    compute_student(storage, 0);
    // All columns count towards the possible points, 10 + 10 + 100 = 120, but only those with an
    // entry count as earned possible, 10 + 100 = 110. The last figure is the rate 93 / 110 as a
    // percentage, before it is applied to the 120.
    EXPECT_EQ(storage.figures.possible_points, 120.0);
    EXPECT_EQ(storage.figures.regular_points, 93.0);
    EXPECT_EQ(storage.figures.earned_possible, 110.0);
    EXPECT_NEAR(storage.figures.capped_total, 84.545, 0.001);
}

TEST(ComputeStudent, OptionalGradingReachesAThresholdItEquals) {
    // Grade cells A 45, B 40, C 37.5, D 30, F 20 on points, labels A B C D F
    // worth 100, 90, 80, 70 and 60: a measure equal to a threshold has that
    // grade; below the F cell it has none. With the '%' flag the key
    // percentage 8 x 100 / 10 = 80 meets the cell of 80.
    const K points{.prefix = "O-", .description = "Oral", .max_grade = "50", .weight = "100",
                   .thresholds = {"45", "40", "37.5", "30", "20"}};
    const K percent{.prefix = "O-", .description = "Oral", .max_grade = "10", .weight = "100",
                    .percent_flag = true, .thresholds = {"90", "80", "", "", ""}};
    // The single key prefix has weight 100 and no missing entry, so the total and the estimate
    // both show the value of the label reached. The 19.9 case sits just under the F cell and gets
    // 0.0, unlike a blank F cell, which gives F to a low sum.
    const std::vector<Case> cases = {
        {"q = A", {points}, {{"O-1", "50", "45"}}, " 100.0", " 100.0", "A ", ' '},
        {"q = B", {points}, {{"O-1", "50", "40"}}, "  90.0", "  90.0", "B ", ' '},
        {"q = C, a fraction", {points}, {{"O-1", "50", "37.5"}}, "  80.0", "  80.0", "C ", ' '},
        {"q = D", {points}, {{"O-1", "50", "30"}}, "  70.0", "  70.0", "D ", ' '},
        {"q = F", {points}, {{"O-1", "50", "20"}}, "  60.0", "  60.0", "F ", ' '},
        {"q below F", {points}, {{"O-1", "50", "19.9"}}, "   0.0", "   0.0", "  ", ' '},
        {"key percentage = B", {percent}, {{"O-1", "10", "8"}}, "  90.0", "  90.0", "B ", ' '},
    };
    for (const Case& c : cases) {
        build(c);
        compute_student(storage, 0);
        expect_cells(c);
    }
}

TEST(ComputeStudent, VariableDropFollowsOptionalGrading) {
    // Selection drops 5 of 10 (S = 55, grade A); the best ratio would drop 10
    // of 20 (S = 50, grade B). The '%' flag brings back the best ratio.
    auto key = [](bool flag) {
        // The cells are read as points without the flag and as percentages with it, so the
        // thresholds change along with it. With the flag, 50 of 60 is 83.3 and reaches the 80
        // cell; keeping 55 of 70, or 78.6, would miss it.
        return K{.prefix = "V-", .description = "Projects", .max_grade = "V", .drop = "1", .weight = "100",
                 .percent_flag = flag, .thresholds = {flag ? "90" : "52", flag ? "80" : "40", "", "", ""}};
    };
    const std::vector<Column> columns = {{"V-1", "10", "5"}, {"V-2", "50", "45"}, {"V-3", "20", "10"}};
    const std::vector<Case> cases = {
        {"points without the flag: selection", {key(false)}, columns, " 100.0", " 100.0", "A ", ' '},
        {"key percentage with the flag: best ratio", {key(true)}, columns, "  90.0", "  90.0", "B ", ' '},
    };
    for (const Case& c : cases) {
        build(c);
        compute_student(storage, 0);
        expect_cells(c);
    }
    // The storage still holds the last case, the one with the flag. Reordering the cases would
    // break these two checks: without the flag the dropped entry is 5 of 10.
    EXPECT_EQ(storage.figures.keys[0].dropped_value[0], 10.0);
    EXPECT_EQ(storage.figures.keys[0].dropped_max[0], 20.0);
}

TEST(ComputeStudent, CellFormatsAndCaps) {
    // In points mode a value that rounds to 1000.0 is shown without decimals, although "1000.0"
    // would fit the cell. The percentage case below does keep its decimal at 1004.9.
    const K points{.prefix = "P-", .description = "Points", .max_grade = "2000"};
    // The raw percentage of 4000 is held at 999.9, and the 5.0 of extra credit is then added on
    // top, giving 1004.9. The cap therefore limits the regular part and not the final total.
    const K heavy{.prefix = "T-", .description = "Tests", .max_grade = "1", .weight = "100"};
    const K extra{.prefix = "E-", .description = "*Extra", .max_grade = "1", .weight = "5"};
    const std::vector<Case> cases = {
        {"points 999.95 loses its decimals", {points}, {{"P-1", "2000", "999.95"}}, "  1000", "  1000", "A+", ' '},
        {"points 999.8 keeps its decimal", {points}, {{"P-1", "2000", "999.8"}}, " 999.8", " 999.8", "A+", ' '},
        // 40 of 1 is 4000.0, which 16-bit tenths would wrap below zero.
        {"percentage capped before extra credit", {heavy, extra}, {{"T-1", "1", "40"}, {"E-1", "1", "1"}},
         "1004.9", "1004.9", "A+", ' '},
    };
    for (const Case& c : cases) {
        build(c);
        compute_student(storage, 0);
        expect_cells(c);
    }
}

TEST(ComputeStudent, TotalScaleAppliesBeforeExtraCredit) {
    build({"", {{.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"},
                {.prefix = "B-", .description = "*Bonus", .max_grade = "10", .weight = "5"}},
           {{"T-1", "100", "80"}, {"B-1", "10", "8"}}, "", "", "", ' '});
    // Set after build, whose reset comes before the columns are added. The test's 80, the scale's
    // 5 and the bonus of 8 / 10 x 5 = 4 make 89.0 in both cells.
    fixture::set_scale(total_column(), "+5");
    compute_student(storage, 0);
    EXPECT_EQ(fixture::cell(0, total_column()), "  89.0");
    EXPECT_EQ(fixture::cell(0, estimate_column()), "  89.0");
}

TEST(ComputeStudent, WideEstimateStaysInItsCell) {
    // One weight point entered out of 100 extrapolates 999.9 to 99990.
    build({"", {{.prefix = "A-", .description = "Tiny", .max_grade = "1", .weight = "1"},
                {.prefix = "B-", .description = "Rest", .max_grade = "10", .weight = "99"}},
           {{"A-1", "1", "999999"}, {"B-1", "10", ""}}, "", "", "", ' '});
    // Taken before the calculation, because a number with too many characters would lengthen the
    // line and shift the cells behind it. The estimate 99990.0 needs seven characters, so it is
    // shown without its decimal.
    std::size_t width = sheet.rows[0].size();
    compute_student(storage, 0);
    EXPECT_EQ(sheet.rows[0].size(), width);
    EXPECT_EQ(fixture::cell(0, total_column()), " 999.9");
    EXPECT_EQ(fixture::cell(0, estimate_column()), " 99990");
    EXPECT_EQ(fixture::cell(0, letter_column()), "    A+");
    EXPECT_EQ(sheet.rows[0][differs_position()], '#');
}

TEST(ComputeStudent, LineKeepsItsLengthAndBlanksItsTail) {
    build({"", {{.prefix = "Q-", .description = "Quiz", .max_grade = "10", .weight = "100"}},
           {{"Q-1", "10", "9"}}, "", "", "", ' '});
    std::string& line = sheet.rows[0];
    std::size_t width = line.size();
    std::size_t tail = static_cast<std::size_t>(cell_position(letter_column()));
    // Junk from the letter cell to the end of the line stands for leftovers of an earlier
    // calculation. The result has to overwrite all of it, not just the two letter characters.
    std::fill(line.begin() + static_cast<std::ptrdiff_t>(tail), line.end(), 'x');
    compute_student(storage, 0);
    EXPECT_EQ(line.size(), width);
    std::string expected(width - tail, ' ');
    // The letter takes the last two characters of its six-character cell; 90.0 earns B.
    expected.replace(4, 2, "B ");
    EXPECT_EQ(line.substr(tail), expected);
}

TEST(ComputeStudent, ZeroMaximumHoldsBackOnlyWhatDividesByIt) {
    const K variable{.prefix = "V-", .description = "Projects", .max_grade = "V", .weight = "50"};
    const K variable_drop{.prefix = "V-", .description = "Projects", .max_grade = "V", .drop = "1", .weight = "50"};
    const K half_tests{.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "50"};
    const K variable_points{.prefix = "V-", .description = "Projects", .max_grade = "V"};
    const K unassigned{.prefix = "Q-", .description = "Quiz", .max_grade = "", .weight = "50"};
    const K letters_of_f{.prefix = "L-", .description = "Labs", .max_grade = "F", .weight = "50"};
    const K letters_of_f_points{.prefix = "L-", .description = "Labs", .max_grade = "F"};
    const K tests_points{.prefix = "T-", .description = "Tests", .max_grade = "100"};
    const K optional_points{.prefix = "O-", .description = "Oral", .max_grade = "V", .weight = "50",
                            .thresholds = {"9", "", "", "", ""}};
    // A key prefix that can't form a ratio adds nothing, but its weight still counts as entered:
    // the estimate stays at 40.0 and is not extrapolated to 80.0. What needs no division goes on
    // as usual, such as adding points, averaging letters or comparing a sum with a threshold.
    const std::vector<Case> cases = {
        {"blank column max", {variable, half_tests}, {{"V-1", "", "5"}, {"T-1", "100", "80"}},
         "  40.0", "  40.0", "  ", ' '},
        {"no combination leaves a maximum", {variable_drop, half_tests},
         {{"V-1", "", "5"}, {"V-2", "", "6"}, {"T-1", "100", "80"}}, "  40.0", "  40.0", "  ", ' '},
        // Points are added whatever K is; with no possible points nothing is estimated.
        {"zero maxima in points mode", {variable_points}, {{"V-1", "", "5"}}, "   5.0", "   0.0", "  ", '#'},
        {"fixed key without a Max Grade", {unassigned, half_tests}, {{"Q-1", "", "5"}, {"T-1", "100", "80"}},
         "  40.0", "  40.0", "  ", ' '},
        // F worth 0: the letter average S x w / (100 x n) = 190 x 50 / 200.
        {"letter-graded average with a Max Grade worth 0", {letters_of_f, half_tests},
         {{"L-1", "F ", "B "}, {"L-2", "F ", "A "}, {"T-1", "100", "80"}}, "  87.5", "  87.5", "B-", ' '},
        {"letter points with a Max Grade worth 0", {letters_of_f_points, tests_points},
         {{"L-1", "F ", "B "}, {"L-2", "F ", "A "}, {"T-1", "100", "80"}}, " 270.0", " 270.0", "A+", ' '},
        // Optional grading on points needs no K: 10 reaches the A cell (100).
        {"optional grading on points with a zero maximum", {optional_points, half_tests},
         {{"O-1", "", "10"}, {"T-1", "100", "80"}}, "  90.0", "  90.0", "B ", ' '},
    };
    for (const Case& c : cases) {
        build(c);
        // This has to follow build, whose reset comes first. It makes the Max Grade "F" worth 0,
        // so a division by that value would show up. The letter average (90 + 100) x 50 / 200 =
        // 47.5 plus 40.0 still gives 87.5.
        sheet.letters.threshold[0][13] = 0.0;  // F in the All Entries column
        compute_student(storage, 0);
        expect_cells(c);
        // The cell text can't show this failure, because format_six writes a NaN as "   0.0", the
        // same text as a true zero.
        EXPECT_TRUE(std::isfinite(storage.figures.estimate)) << c.name;
    }
}

TEST(ComputeStudent, PercentageContributionsAddAsExactTenths) {
    // Each row's rounded contributions add up to a letter's threshold
    // exactly; added as doubles they fall just below it.
    struct SumCase {
        // The three weights add up to 100, and each entry is out of 100, so a contribution is
        // weight x entry / 100. For 5, 65 and 30 with 31, 107 and 106 the contributions 1.55,
        // 69.55 and 31.8 are rounded to 1.6, 69.6 and 31.8. They add up to 103.0, where the
        // unrounded sum is 102.9 and would miss A+.
        int weights[3];
        const char* entries[3];
        std::string total;
        std::string letter;
    };
    const std::vector<SumCase> cases = {
        {{10, 30, 60}, {"87", "93", "44"}, "  63.0", "F+"},
        {{5, 65, 30}, {"31", "107", "106"}, " 103.0", "A+"},
        {{5, 65, 30}, {"1", "107", "101"}, " 100.0", "A "},
        {{5, 65, 30}, {"1", "107", "91"}, "  97.0", "A-"},
        {{5, 65, 30}, {"11", "107", "76"}, "  93.0", "B+"},
        {{5, 65, 30}, {"11", "107", "66"}, "  90.0", "B "},
        {{5, 65, 30}, {"11", "107", "56"}, "  87.0", "B-"},
        {{5, 60, 35}, {"61", "108", "43"}, "  83.0", "C+"},
        {{5, 60, 35}, {"1", "108", "43"}, "  80.0", "C "},
        {{5, 60, 35}, {"11", "108", "33"}, "  77.0", "C-"},
        {{5, 60, 35}, {"1", "108", "23"}, "  73.0", "D+"},
        {{5, 60, 35}, {"11", "108", "13"}, "  70.0", "D "},
        {{5, 60, 35}, {"1", "108", "6"}, "  67.0", "D-"},
        {{10, 30, 60}, {"87", "83", "44"}, "  60.0", "F "},
    };
    for (const SumCase& sc : cases) {
        std::vector<K> keys;
        std::vector<Column> columns;
        for (int k = 0; k < 3; ++k) {
            // Prefixes A-, B- and C- give each weight a key of its own with one column, so no
            // averaging within a key blurs the contribution.
            std::string prefix(1, static_cast<char>('A' + k));
            keys.push_back({.prefix = prefix + "-", .description = "Part", .max_grade = "100",
                            .weight = std::to_string(sc.weights[k])});
            columns.push_back({prefix + "-1", "100", sc.entries[k]});
        }
        // The case's name points into sc.total, which stays alive for the whole loop pass.
        Case c{sc.total.c_str(), keys, columns, sc.total, sc.total, sc.letter, ' '};
        build(c);
        compute_student(storage, 0);
        expect_cells(c);
    }
}

TEST(ComputeStudent, NegativeAdjustmentRoundsHalfUp) {
    // Labels that rise: q = 6 reaches B (label 100), the extrapolated 12
    // reaches A (label 60), so A = -40.0 exactly and Est. is 60.0.
    build({"", {{.prefix = "O-", .description = "Oral", .max_grade = "10", .weight = "100",
                 .thresholds = {"10", "5", "", "", ""}}},
           {{"O-1", "10", "6"}, {"O-2", "10", ""}}, "", "", "", ' '});
    // The labels sit in five-character fields, so these ten characters replace exactly the A and B
    // labels and the ones after them stay in place. It has to follow build, whose reset comes
    // first.
    sheet.keys_header.replace(KP_THRESHOLDS, 10, "   60  100");
    compute_student(storage, 0);
    EXPECT_EQ(storage.figures.adjustment, -40.0);
    EXPECT_EQ(fixture::cell(0, total_column()), " 100.0");
    EXPECT_EQ(fixture::cell(0, estimate_column()), "  60.0");
    EXPECT_EQ(fixture::cell(0, letter_column()), "    F ");
}

TEST(ComputeStudent, PossiblePointsAddInColumnOrder) {
    // Maxima 0.1, 0.1, 4.7 and 10 in column order make 14.9 and an Est. of
    // 7.45, shown 7.5; added key prefix by key prefix they make 14.8999...
    const K a{.prefix = "A-", .description = "First", .max_grade = "V"};
    const K b{.prefix = "B-", .description = "Second", .max_grade = "V"};
    const K c{.prefix = "C-", .description = "Third", .max_grade = "V"};
    // The columns of A- and B- are interleaved on purpose. With each key's columns grouped
    // together, both ways of adding would meet the maxima in the same order and the test would
    // prove nothing.
    build({"", {a, b, c}, {{"A-1", "0.1", ""}, {"B-1", "0.1", ""}, {"A-2", "4.7", ""}, {"C-1", "10", "5"}},
           "", "", "", ' '});
    compute_student(storage, 0);
    // Exact comparison of doubles, so the expected sum is written with the same grouping as the
    // column order. The rate of 5 / 10 on these 14.9 points gives the 7.45.
    EXPECT_EQ(storage.figures.possible_points, ((0.1 + 0.1) + 4.7) + 10.0);
    EXPECT_EQ(fixture::cell(0, total_column()), "   5.0");
    EXPECT_EQ(fixture::cell(0, estimate_column()), "   7.5");
}

TEST(ComputeStudent, OnlyCreditDropsLowerPossiblePoints) {
    // Points mode: an extra-credit or no-credit key prefix with a # to drop
    // never held a share of the possible points, so its drops leave P alone.
    const K tests{.prefix = "T-", .description = "Tests", .max_grade = "100"};
    const std::vector<K> others = {
        {.prefix = "B-", .description = "*Bonus", .max_grade = "10", .drop = "1"},
        {.prefix = "N-", .description = "#Notes", .max_grade = "10", .drop = "1"},
        {.prefix = "W-", .description = "*Web", .max_grade = "V", .drop = "1"},
    };
    for (const K& other : others) {
        // Gives the extra key prefix one column, whose only entry is dropped. The 5 points
        // therefore never reach the total, and the estimate is the test rate 80 / 100 applied to
        // 200 points.
        std::string key = other.prefix + "1";
        build({"", {tests, other}, {{"T-1", "100", "80"}, {"T-2", "100", ""}, {key, "10", "5"}}, "", "", "", ' '});
        compute_student(storage, 0);
        EXPECT_EQ(storage.figures.possible_points, 200.0) << other.description;
        EXPECT_EQ(fixture::cell(0, total_column()), "  80.0") << other.description;
        EXPECT_EQ(fixture::cell(0, estimate_column()), " 160.0") << other.description;
    }
}

TEST(ComputeStudent, PointsModeWithOnlyExtraCreditEstimatesNoRegularPoints) {
    // No counted credit entry: the 5 bonus points are the whole estimate,
    // not a percentage carried over to the 200 possible points.
    const K tests{.prefix = "T-", .description = "Tests", .max_grade = "100"};
    const K bonus{.prefix = "B-", .description = "*Bonus", .max_grade = "10"};
    build({"", {tests, bonus}, {{"T-1", "100", ""}, {"T-2", "100", ""}, {"B-1", "10", "5"}}, "", "", "", ' '});
    compute_student(storage, 0);
    EXPECT_EQ(fixture::cell(0, total_column()), "   5.0");
    EXPECT_EQ(fixture::cell(0, estimate_column()), "   5.0");
    // Both cells show 5.0, so there is no marker even though two test entries are missing.
    EXPECT_EQ(sheet.rows[0][differs_position()], ' ');
}

TEST(ComputeStudent, CalculationOffAndFigures) {
    build({"", {HOMEWORK, TESTS}, {{"HW-1", "10", "8"}, {"T-1", "100", "85"}}, "", "", "", ' '});
    // With the calculation off, compute_student leaves the cells blank as built, and
    // compute_student_figures returns false with the student number at -1, so a caller can tell
    // that nothing was computed.
    run_flags.calculation_on = false;
    compute_student(storage, 0);
    StudentFigures figures;
    EXPECT_FALSE(compute_student_figures(storage, 0, figures));
    EXPECT_EQ(figures.student, -1);
    EXPECT_EQ(fixture::cell(0, total_column()), "      ");
    // The flag is global and stays off until it is set again, and the calls below need it on.
    run_flags.calculation_on = true;
    EXPECT_TRUE(compute_student_figures(storage, 0, figures));
    // Asking for the figures must write the same line as the plain calculation. Here that is 8 /
    // 10 x 40 + 85 x 60 / 100 = 83.0.
    std::string with_figures = sheet.rows[0];
    compute_student(storage, 0);
    EXPECT_EQ(sheet.rows[0], with_figures);
    EXPECT_EQ(fixture::cell(0, total_column()), "  83.0");
    EXPECT_EQ(figures.student, 0);
    EXPECT_NEAR(figures.total, 83.0, 0.05);
    // The student count is one past the last valid index, and is refused.
    EXPECT_FALSE(compute_student_figures(storage, student_count(), figures));
}

TEST(ComputeStudent, FiguresWalkEveryKeyPrefix) {
    build({"", {HOMEWORK, TESTS, {.prefix = "N-", .description = "#Notes", .max_grade = "10"}},
           {{"HW-1", "10", "8"}, {"T-1", "100", ""}}, "", "", "", ' '});
    compute_student(storage, 0);
    // The plain calculation skips a key prefix that has no entry, whether its column is blank, as
    // for T-, or it has no column, as for N-. Code that needs the figures of every prefix has to
    // go through compute_student_figures, which walks them all.
    EXPECT_TRUE(storage.figures.keys[0].walked);
    EXPECT_FALSE(storage.figures.keys[1].walked);
    EXPECT_FALSE(storage.figures.keys[2].walked);
    StudentFigures figures;
    ASSERT_TRUE(compute_student_figures(storage, 0, figures));
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(figures.keys[j].walked) << j;
}

TEST(GradeHelpers, EntryValue) {
    fixture::reset();
    // Letters take their value from the table that the reset sets up, and a blank cell reads as
    // 0.0, so the value alone doesn't tell a missing entry from a zero.
    EXPECT_EQ(entry_value("    B+"), 93.0);
    EXPECT_EQ(entry_value("    A "), 100.0);
    EXPECT_EQ(entry_value("  87.5"), 87.5);
    EXPECT_EQ(entry_value("      "), 0.0);
}

TEST(GradeHelpers, QuickEntryReadingAgreesWithEntryValue) {
    fixture::reset();
    // Each cell is followed by the next cell's characters, as on a line.
    // Also the places of the value's exact decimal, as the drop choice needs them.
    auto agrees = [](const std::string& cell, const std::string& next) {
        // read_entry gets a bare pointer with no length, so the neighbouring characters are there
        // to show up in the value if it reads past the six of its own cell.
        std::string line = cell + next;
        double quick = read_entry(line.data());
        double general = entry_value(cell);
        signed char places;
        double with_places = read_entry(line.data(), places);
        Decimal decimal;
        // The places come from the value and not from the text. When no exact decimal within the
        // allowed places exists, NO_PLACES is expected.
        int expected = exact_decimal(general, MOST_ENTRY_DECIMALS, decimal) ? decimal.decimals : NO_PLACES;
        // NaN never equals itself, so two NaN results are accepted explicitly. The two read_entry
        // overloads are compared byte by byte, which also covers NaN and the sign of zero.
        return (quick == general || (std::isnan(quick) && std::isnan(general))) &&
               std::memcmp(&with_places, &quick, sizeof quick) == 0 && places == expected;
    };
    for (int whole = 0; whole <= 99999; ++whole) {
        char cell[8];
        std::snprintf(cell, sizeof cell, "%6d", whole);
        ASSERT_TRUE(agrees(cell, "99")) << cell;
    }
    // Odd layouts: letters, signs, inner and trailing blanks, repeated or lone points, and bytes
    // outside the usual characters. The literal with \x7f is split because a hex escape would
    // otherwise take in the digits after it.
    for (const char* cell : {"123456", "012345", "    07", "  8.5 ", "  87.5", "    .5", "    A-", "    B ", "    F+",
                             " 12 34", "  12  ", "    -5", "    +5", "   5a6", "   \x7f" "99", "1     ", "     0",
                             "     .", "    1.", "   1..", "  .1.2", ".12345", "12345.", "  1.2 ", " ..12", "   \xae" "5"})
        for (const char* next : {"  ", "12", "\x01\x7f"}) EXPECT_TRUE(agrees(cell, next)) << cell << "|" << next;
    // Every number with decimals of at most six characters, and cells of
    // digits, points, blanks and a letter mixed at random.
    for (int digits = 1; digits <= 5; ++digits)
        for (int point = 0; point <= digits; ++point)
            for (int n = 0, top = digits == 5 ? 100000 : 1 << (2 * digits + 4); n < top; ++n) {
                // Adding 100000 keeps the leading zeros: for n = 7 and three digits, "100007" is
                // cut to "007". With the point inserted at 1 this becomes "0.07", padded on the
                // left to six characters.
                std::string number = std::to_string(n % 100000 + 100000).substr(6 - digits);
                number.insert(static_cast<std::size_t>(point), ".");
                ASSERT_TRUE(agrees(std::string(6 - number.size(), ' ') + number, "12")) << number;
            }
    // A fixed seed repeats the same sequence on each run, so a failing cell can be reproduced.
    std::mt19937 random(5);
    const std::string alphabet = " .0123456789A+-";
    for (int round = 0; round < 100000; ++round) {
        std::string cell(6, ' ');
        for (char& ch : cell) ch = alphabet[random() % alphabet.size()];
        ASSERT_TRUE(agrees(cell, "34")) << cell;
    }
}

TEST(GradeHelpers, ApplyScale) {
    // Direction 0 applies the scale and 1 takes it back. Going below zero gives 0.0, as 3 - 5
    // does, but "+0" leaves a negative value alone. Undoing "*0" would divide by zero and gives
    // 0.0 instead.
    struct ScaleCase {
        std::string scale;
        double value;
        int direction;
        double expected;
    };
    const std::vector<ScaleCase> cases = {
        {"+0", -3.0, 0, -3.0}, {"-5", 3.0, 0, 0.0}, {"*1.1", 8.0, 0, 8.8}, {"+5", 80.0, 0, 85.0},
        {"+5", 85.0, 1, 80.0}, {"*2", 9.0, 1, 4.5}, {"-5", 80.0, 1, 85.0}, {"*0", 9.0, 1, 0.0},
    };
    for (const ScaleCase& c : cases) {
        fixture::reset();
        fixture::add_column("Q-1", "10");
        fixture::set_scale(0, c.scale);
        EXPECT_NEAR(apply_scale(c.value, 0, c.direction), c.expected, 1e-9) << c.scale << " " << c.value;
    }
}

TEST(GradeHelpers, RoundTenthNeverWraps) {
    // Halves go up, towards positive infinity, so -39.25 becomes -39.2 and not -39.3. The values
    // 3276.8 and -3276.9 are 32768 and -32769 tenths, the first ones outside a signed 16-bit
    // range.
    const std::vector<std::pair<double, double>> cases = {
        {86.6667, 86.7}, {86.65, 86.7}, {86.64, 86.6}, {3276.8, 3276.8}, {5000.04, 5000.0}, {0.0, 0.0},
        {-40.0, -40.0}, {-39.25, -39.2}, {-39.26, -39.3}, {-3276.9, -3276.9}};
    for (auto [value, expected] : cases) EXPECT_NEAR(round_tenth(value), expected, 1e-9) << value;
}

TEST(GradeHelpers, LetterForValue) {
    fixture::reset();
    // The letter is the highest one whose threshold the value reaches: 95 lies between B+ at 93
    // and A- at 97. Below F at 60 the result is two blanks.
    const std::vector<std::pair<double, std::string>> cases = {
        {95, "B+"}, {100, "A "}, {103, "A+"}, {60, "F "}, {59.9, "  "}, {57, "  "}, {0, "  "}, {-5, "  "}};
    for (const auto& [value, letter] : cases) EXPECT_EQ(letter_for_value(1, value), letter) << value;
    // A negative threshold means the letter is not in use and has to be skipped, not compared: 98
    // is above -1 too, but must fall through to B+.
    sheet.letters.threshold[1][2] = -1.0;  // A- blanked in the Total Grade column
    EXPECT_EQ(letter_for_value(1, 98), "B+");
    EXPECT_EQ(letter_for_value(0, 98), "B+");
    EXPECT_EQ(letter_for_value(1, 100), "A ");
}

TEST(GradeHelpers, SixCharacterCellsMatchPrintf) {
    // Ties such as 0.25 and values just off them must round as printf does.
    for (double value : {0.0, 0.05, 0.25, 0.35, 2.45, 86.65, 999.95, 999.94, 12345.6, 99999.9, 999999.4}) {
        for (bool whole : {false, true}) {
            char expected[32];
            std::snprintf(expected, sizeof expected, whole ? "%6.0f" : "%6.1f", value);
            // A number too long with a decimal is shown whole: 12345.6 would take seven characters
            // and becomes " 12346".
            if (std::strlen(expected) > 6) std::snprintf(expected, sizeof expected, "%6.0f", value);
            // Six characters are written without a terminator being relied on; the zeroed seventh
            // byte ends the string.
            char six[7] = {};
            format_six(six, value, whole);
            EXPECT_EQ(std::string(six), std::string(expected)) << value << " " << whole;
        }
    }
    // A sweep: every hundredth up to 2000, sums of thirds and random values.
    std::vector<double> sweep;
    for (int k = 0; k <= 200000; ++k) sweep.push_back(k / 100.0);
    for (int k = 0; k <= 30000; ++k) sweep.push_back(k / 3.0 + k * 0.001);
    std::mt19937 random(5);
    // Dividing a 32-bit random number by a power of two from 0 to 39 spreads the values from tiny
    // fractions up to billions, with many different fractions.
    for (int k = 0; k < 20000; ++k) sweep.push_back(std::ldexp(static_cast<double>(random()), -static_cast<int>(random() % 40)));
    for (double value : sweep) {
        for (bool whole : {false, true}) {
            char expected[32];
            std::snprintf(expected, sizeof expected, whole ? "%6.0f" : "%6.1f", value);
            if (std::strlen(expected) > 6) std::snprintf(expected, sizeof expected, "%6.0f", value);
            // Values too wide even without decimals have no printf text to match. They are held at
            // "999999", which is checked separately below.
            if (std::strlen(expected) > 6) continue;
            char got[7] = {};
            format_six(got, value, whole);
            ASSERT_EQ(std::string(got), std::string(expected)) << value << " " << whole;
        }
    }
    char six[7] = {};
    format_six(six, 1234567.0, false);
    EXPECT_EQ(std::string(six), "999999");
    format_six(six, std::nan(""), false);
    EXPECT_EQ(std::string(six), "   0.0");
}
