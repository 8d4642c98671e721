/*
 * Prints one student's summary into a string and checks its lines, in percentage and in points
 * mode, with dropped entries, page breaks and jobs given up. The sheet builders add key prefixes
 * first, then a student, then columns with that student's entries. The summary helper runs
 * print_student_summary inside a print job and returns everything captured so far. No test
 * computes the grades beforehand: the print call does that itself, so cells may be compared only
 * after it. Loops over cases reset the shared sheet and capture each time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"
#include "model/gradesheet.h"
#include "print/summary.h"
#include "print_support.h"
#include "screen/screen.h"

using namespace model;
using namespace print;
using namespace screen;

namespace {

using K = fixture::KeySpec;

// One graded column together with the single student's entry in it. An empty entry is a missing
// grade, and an empty scale leaves the column without an adjustment.
struct Column {
    const char* key;
    const char* max;
    const char* description;
    const char* entry;
    const char* scale = "";
};

// The key prefixes of the columns are added by the caller beforehand. An empty list adds nothing,
// which one case uses for a prefix without columns.
void add_columns(int student, const std::vector<Column>& columns) {
    for (const Column& c : columns) {
        int k = fixture::add_column(c.key, c.max, c.description);
        fixture::set_entry(student, k, c.entry);
        if (*c.scale != '\0') fixture::set_scale(k, c.scale);
    }
}

// Percentage mode: drops, a letter-graded key prefix with a scaled entry,
// optional grading, extra credit and no credit; long enough for a second page.
void percentage_sheet() {
    // Without the bonus the weights add up to 30 + 20 + 40 + 10 = 100. Among the quizzes Q-2
    // counts as 9 + 1 = 10, so the 5 of Q-3 is the lowest value. P-3 has no grade, and the notes
    // carry no weight.
    sheet.config.course = "Algebra I";
    sheet.config.semester = "Fall 2024";
    sheet.file_name = "ALG.QSH";
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "10", .drop = "1", .weight = "30"});
    fixture::add_key({.prefix = "L-", .description = "Labs", .max_grade = "A", .weight = "20"});
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "40"});
    fixture::add_key({.prefix = "P-", .description = "Projects", .max_grade = "10", .weight = "10",
                      .thresholds = {"27", "24", "21", "18", ""}});
    fixture::add_key({.prefix = "B-", .description = "*Bonus", .max_grade = "10", .weight = "5"});
    fixture::add_key({.prefix = "N-", .description = "#Notes", .max_grade = "10"});
    int ada = fixture::add_student("Ada Lovelace");
    add_columns(ada, {{"Q-1", "10", "Quiz 1", "7"},
                      {"Q-2", "10", "Quiz 2", "9", "+1"},
                      {"Q-3", "10", "Quiz 3", "5"},
                      {"Q-4", "10", "Quiz 4", "10"},
                      {"L-1", "A ", "Lab 1", "B ", "+5"},
                      {"L-2", "A ", "Lab 2", "A-"},
                      {"T-1", "100", "Midterm", "85"},
                      {"P-1", "10", "Poster", "9"},
                      {"P-2", "10", "Model", "8"},
                      {"P-3", "10", "Essay", ""},
                      {"B-1", "10", "Puzzle", "8"},
                      {"N-1", "10", "Notebook", "9"}});
}

// Points mode with an I.D. field, a variable maximum with a drop and extra
// credit.
void points_sheet() {
    // No key prefix has a weight here, unlike in the percentage sheet. The labs take their maximum
    // from each column: dropping V-3 leaves 50 of 60, a better ratio than the 55 of 70 left
    // without V-1, though V-1 has the lowest value.
    add_id_field(6);
    sheet.config.course = "Physics";
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "10"});
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100"});
    fixture::add_key({.prefix = "V-", .description = "Labs", .max_grade = "V", .drop = "1"});
    fixture::add_key({.prefix = "E-", .description = "*Extra", .max_grade = "5"});
    int bo = fixture::add_student("Bo Chen");
    // Five digits in a field of 6 leave a blank between the I.D. and the name.
    sheet.rows[bo].replace(0, 5, "12345");
    add_columns(bo, {{"HW-1", "10", "Sheet 1", "8"},
                     {"HW-2", "10", "Sheet 2", ""},
                     {"T-1", "100", "Final", "85"},
                     {"V-1", "10", "Pendulum", "5"},
                     {"V-2", "50", "Optics", "45"},
                     {"V-3", "20", "Circuits", "10"},
                     {"E-1", "5", "Talk", "3"}});
}

class Summary : public print_support::PrintTest {
protected:
    // The job must end with 0, so a test that expects Esc calls with_job itself. The text returned
    // is the whole capture, not just this call's part, so a second summary in one test needs a
    // reset before it.
    std::string summary(int student, char pause = 'n') {
        EXPECT_EQ(with_job(pause, ID_NONE, [&](PrintJob& job) { return print_student_summary(fixture::storage, job, student); }), 0);
        return printed;
    }
};

}  // namespace

TEST_F(Summary, PercentageModeWithDropsLettersOptionalExtraAndNoCredit) {
    percentage_sheet();
    print_support::expect_golden(summary(0), "summary_percentage.txt");
    // The closing lines show the very cells the computation wrote.
    std::string last = print_support::lines(print_support::pages(printed).back()).back();
    // The cells are read after the summary has run, because printing is what fills them. The first
    // four characters of the letter cell are skipped, as the closing line shows only the rest.
    EXPECT_NE(last.find(fixture::cell(0, estimate_column()) + "%   " + fixture::cell(0, letter_column()).substr(4)),
              std::string::npos)
        << last;
}

TEST_F(Summary, PointsModeWithIdAndVariableMaximum) {
    points_sheet();
    print_support::expect_golden(summary(0), "summary_points.txt");
}

TEST_F(Summary, LongerThanAPageRepeatsTheHeadingAfterAReadiedBreak) {
    percentage_sheet();
    // One key for the question at the start and one for the page break. A leftover key would mean
    // that a question was not asked.
    feed_key('x');
    feed_key('x');
    summary(0, 'y');
    EXPECT_EQ(keys_pending(), 0);  // readied at the start and at the page break
    std::vector<std::string> pages = print_support::pages(printed);
    ASSERT_EQ(pages.size(), 2u);
    std::vector<std::string> second = print_support::lines(pages[1]);
    ASSERT_GE(second.size(), 6u);
    // Nine characters are centred on 80 columns by whole division: 40 - 9 / 2 = 36 spaces.
    EXPECT_EQ(second[0], std::string(36, ' ') + "Algebra I");
    EXPECT_EQ(second[1], std::string(36, ' ') + "Fall 2024");
    EXPECT_EQ(second[2], "");
    // DATE_LINE_END includes the line end that lines() has taken off, so it is put back for the
    // comparison.
    EXPECT_EQ(second[3] + "\n", std::string("Filename: ALG") + print_support::DATE_LINE_END);
    EXPECT_EQ(second[4], "Ada Lovelace        ");
}

namespace {

// The keys of the column lines marked "dropped".
std::vector<std::string> dropped_keys(const std::string& printed) {
    std::vector<std::string> keys;
    for (const std::string& line : print_support::lines(printed))
        if (line.size() > 8 && line.ends_with(" dropped")) keys.push_back(line.substr(5, 4));
    return keys;
}

}  // namespace

TEST_F(Summary, EachDroppedEntryMarksOneColumn) {
    struct Case {
        const char* name;
        K key;
        std::vector<Column> columns;
        std::vector<std::string> marked;
    };
    // The single key prefix carries the full weight, so the cases differ only in what is dropped.
    const K fixed_one{.prefix = "K-", .description = "Quiz", .max_grade = "10", .drop = "1", .weight = "100"};
    const K fixed_two{.prefix = "K-", .description = "Quiz", .max_grade = "10", .drop = "2", .weight = "100"};
    const K variable{.prefix = "K-", .description = "Labs", .max_grade = "V", .drop = "1", .weight = "100"};
    // For the two lowest, 7 and 5 are dropped and listed in column order. In the scaled case K-1
    // counts as 5 + 1 = 6, so the plain 5 of K-2 is lowest, and matching the raw entry would mark
    // K-1 wrongly. In the variable case dropping K-2 leaves 40 of 50, while dropping K-1 leaves 40
    // of 80.
    const std::vector<Case> cases = {
        {"of equal values the first", fixed_one, {{"K-1", "10", "a", "6"}, {"K-2", "10", "b", "6"}}, {"K-1 "}},
        {"the two lowest",
         fixed_two,
         {{"K-1", "10", "a", "7"}, {"K-2", "10", "b", "9"}, {"K-3", "10", "c", "5"}, {"K-4", "10", "d", "10"}},
         {"K-1 ", "K-3 "}},
        {"a scaled value is matched as adjusted",
         fixed_one,
         {{"K-1", "10", "a", "5", "+1"}, {"K-2", "10", "b", "5"}, {"K-3", "10", "c", "9"}},
         {"K-2 "}},
        // Dropping 10 of 50 leaves the best ratio; 10 of 20 has the same value.
        {"a variable maximum must match too",
         variable,
         {{"K-1", "20", "a", "10"}, {"K-2", "50", "b", "10"}, {"K-3", "30", "c", "30"}},
         {"K-2 "}},
    };
    for (const Case& c : cases) {
        print_support::reset(printed);
        fixture::add_key(c.key);
        add_columns(fixture::add_student("Cy"), c.columns);
        EXPECT_EQ(dropped_keys(summary(0)), c.marked) << c.name;
    }
}

TEST_F(Summary, KeyLinesWithoutCountedEntries) {
    struct Case {
        const char* name;
        K key;
        std::vector<Column> columns;
        std::vector<std::string> expected;  // lines the summary holds
    };
    // The start of a total line with nothing counted; each case adds the percentage. Lines are
    // compared whole, so the spaces matter.
    const std::string total_zero =
        std::string(21, ' ') + "Total:" + std::string(8, ' ') + "0.00" + std::string(24, ' ') + "0.00";
    // Each case names only the lines it is about, and the summary may hold others. Where the
    // estimated line is checked, the figure after the slash is the weight of the only key prefix,
    // 40.0 or 10.0.
    const std::vector<Case> cases = {
        {"no entry at all",
         {.prefix = "HW-", .description = "Homework", .max_grade = "10", .weight = "40"},
         {{"HW-1", "10", "Sheet 1", ""}},
         {"    HW-1   Sheet 1             ", total_zero + "    (  0.00%)",
          std::string(55, ' ') + "Total Grade %:  0.0",
          std::string(45, ' ') + "Estimated Total Grade %:  0.0/ 40.0"}},
        // Optional grading with its only entry dropped: nothing was
        // extrapolated, so the estimated line shows 0.0.
        {"optional grading, the only entry dropped",
         {.prefix = "P-", .description = "Projects", .max_grade = "10", .drop = "1", .weight = "10",
          .thresholds = {"27", "24", "21", "18", ""}},
         {{"P-1", "10", "Poster", "9"}},
         {"     P-1   Poster                    10     9.00       +0      9.00 dropped", total_zero + "    (  0.00%)",
          std::string(55, ' ') + "Total Grade %:  0.0",
          std::string(45, ' ') + "Estimated Total Grade %:  0.0/ 10.0"}},
        {"a key prefix without columns",
         {.prefix = "X-", .description = "Unused", .max_grade = "10", .weight = "5"},
         {},
         {"Unused                 ( X-)", total_zero + "    (  0.00%)"}},
    };
    for (const Case& c : cases) {
        print_support::reset(printed);
        fixture::add_key(c.key);
        add_columns(fixture::add_student("Cy"), c.columns);
        std::vector<std::string> lines = print_support::lines(summary(0));
        for (const std::string& line : c.expected)
            EXPECT_TRUE(std::find(lines.begin(), lines.end(), line) != lines.end()) << c.name << ": " << line;
    }
}

TEST_F(Summary, GivingUpAtTheFirstQuestionComputesAndPrintsNothing) {
    percentage_sheet();
    feed_key(CODE_ESC);
    // Calls with_job directly because the summary helper would fail on a result other than 0.
    EXPECT_EQ(with_job('y', ID_NONE, [](PrintJob& job) { return print_student_summary(fixture::storage, job, 0); }), CODE_ESC);
    EXPECT_EQ(printed, "");
    // The total cell is still blank, which shows that the question comes before the computation.
    EXPECT_EQ(fixture::cell(0, total_column()), "      ");

    // With calculation off, the job prints nothing even though nobody gives up: no key is queued,
    // and the helper expects 0 rather than CODE_ESC.
    run_flags.calculation_on = false;
    EXPECT_EQ(summary(0, 'y'), "");
}
