#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "editor_support.h"
#include "fixture.h"
#include "grading/compute.h"
#include "grading/needed_score.h"
#include "grading/recalc.h"
#include "grading/working_storage.h"
#include "text/text.h"

using namespace grading;

namespace {

// The working storage these cases compute in, fresh at the start.
GradingStorage storage;

}  // namespace

using namespace model;
using namespace text;

namespace {

struct Column {
    std::string key;
    std::string max;        // the Max-score cell
    std::string entry;      // blank: missing
    std::string scale = ""; // blank: unscaled
};

struct Case {
    const char* name;
    std::vector<fixture::KeySpec> keys;
    std::vector<Column> columns;
    int asked;               // the column the question is about
    double target;
    NeededOutcome outcome;
    std::string entry;       // as typed: "90.0" or a letter grade
    std::string total;       // the Total cell with that entry, trimmed
    std::string total_scale = "";
    std::string labels = ""; // the five grade-cell labels of the keys header, when not A B C D F
};

int build(const Case& c) {
    fixture::reset();
    for (const fixture::KeySpec& key : c.keys) fixture::add_key(key);
    for (const Column& column : c.columns) {
        int at = fixture::add_column(column.key, column.max);
        if (!column.scale.empty()) fixture::set_scale(at, column.scale);
    }
    if (!c.total_scale.empty()) fixture::set_scale(total_column(), c.total_scale);
    for (std::size_t i = 0; i < c.labels.size(); ++i) sheet.keys_header[58 + 5 * i] = c.labels[i];
    int student = fixture::add_student("SMITH");
    for (int k = 0; k < static_cast<int>(c.columns.size()); ++k)
        if (!c.columns[static_cast<std::size_t>(k)].entry.empty())
            fixture::set_entry(student, k, c.columns[static_cast<std::size_t>(k)].entry);
    return student;
}

std::string entry_of(const NeededScore& answer) {
    if (answer.letter) return editor_support::trimmed(std::string(LETTER_NAMES.substr(2 * answer.entry, 2)));
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", answer.entry / 10.0);
    return text;
}

const fixture::KeySpec HOMEWORK{.prefix = "HW-", .description = "Homework", .max_grade = "10", .weight = "40"};
const fixture::KeySpec TESTS{.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "60"};
const fixture::KeySpec TESTS_ALL{.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"};
const fixture::KeySpec OPTIONAL{.prefix = "OG-", .description = "Oral", .max_grade = "10", .weight = "100",
                                .thresholds = {"45", "40", "35", "30", ""}};
const std::vector<Column> ORAL = {{"OG-1", "10", "9"}, {"OG-2", "10", "8"}, {"OG-3", "10", "9"},
                                  {"OG-4", "10", "10"}, {"OG-5", "10", ""}};

const std::vector<Case> CASES = {
    // 34.0 from HW-, then 60 % of the test: 81.6 gives 49.0, 81.5 only 48.9.
    {"weighted key prefixes", {HOMEWORK, TESTS}, {{"HW-1", "10", "8"}, {"HW-2", "10", "9"}, {"T-1", "100", ""}},
     2, 83.0, NEEDED_FOUND, "81.6", "83.0"},
    // The lowest of four is dropped: 0 leaves 7, 9 and 10, 86.7.
    {"a low entry dropped",
     {{.prefix = "Q-", .description = "Quiz", .max_grade = "10", .drop = "1", .weight = "100"}},
     {{"Q-1", "10", "7"}, {"Q-2", "10", "9"}, {"Q-3", "10", "10"}, {"Q-4", "10", ""}}, 3, 85.0, NEEDED_ALREADY,
     "0.0", "86.7"},
    // 8 drops the 7: 27 of 30; 7.9 gives 26.9 of 30, 89.7.
    {"an entry that makes another the dropped one",
     {{.prefix = "Q-", .description = "Quiz", .max_grade = "10", .drop = "1", .weight = "100"}},
     {{"Q-1", "10", "7"}, {"Q-2", "10", "9"}, {"Q-3", "10", "10"}, {"Q-4", "10", ""}}, 3, 90.0, NEEDED_FOUND,
     "8.0", "90.0"},
    {"a variable maximum", {{.prefix = "V-", .description = "Projects", .max_grade = "V", .weight = "100"}},
     {{"V-1", "20", "15"}, {"V-2", "50", ""}}, 1, 90.0, NEEDED_FOUND, "48.0", "90.0"},
    // Best ratio: from 14.5 on, 5 of 10 is dropped instead of the entry (50 of 60).
    {"a variable drop by the best ratio",
     {{.prefix = "V-", .description = "Projects", .max_grade = "V", .drop = "1", .weight = "100"}},
     {{"V-1", "10", "5"}, {"V-2", "50", "45"}, {"V-3", "20", ""}}, 2, 85.0, NEEDED_FOUND, "14.5", "85.0"},
    // 36 points reach C (80); 40 reach B (90).
    {"optional grading as a step", {OPTIONAL}, ORAL, 4, 83.0, NEEDED_FOUND, "4.0", "90.0"},
    // The first cell reached is labelled C, the second A: the Total rises to
    // 100 from 40 points and falls back to 80 from 45.
    {"optional grading that falls back", {OPTIONAL}, ORAL, 4, 95.0, NEEDED_FOUND, "4.0", "100.0", "", "CA"},
    // Extra credit at 10 % of 10 points: 11 points beyond the max give 11.0.
    {"extra credit",
     {TESTS_ALL, {.prefix = "XB-", .description = "*Bonus", .max_grade = "10", .weight = "10"}},
     {{"T-1", "100", "70"}, {"XB-1", "10", ""}}, 1, 81.0, NEEDED_FOUND, "11.0", "81.0"},
    {"points mode",
     {{.prefix = "HW-", .description = "Homework", .max_grade = "10"},
      {.prefix = "T-", .description = "Tests", .max_grade = "100"}},
     {{"HW-1", "10", "8"}, {"T-1", "100", ""}}, 1, 90.0, NEEDED_FOUND, "82.0", "90.0"},
    // B and A- average 93.5; B and B+ only 91.5.
    {"a letter-graded column", {{.prefix = "LG-", .description = "Labs", .max_grade = "A", .weight = "100"}},
     {{"LG-1", "A ", "B "}, {"LG-2", "A ", ""}}, 1, 93.0, NEEDED_FOUND, "A-", "93.5"},
    {"a letter-graded column reached with any grade",
     {{.prefix = "LG-", .description = "Labs", .max_grade = "A", .weight = "100"}},
     {{"LG-1", "A ", "A+"}, {"LG-2", "A ", ""}}, 1, 80.0, NEEDED_ALREADY, "F", "81.5"},
    {"a letter-graded column out of reach",
     {{.prefix = "LG-", .description = "Labs", .max_grade = "A", .weight = "100"}},
     {{"LG-1", "A ", "F "}, {"LG-2", "A ", ""}}, 1, 103.0, NEEDED_UNREACHABLE, "A+", "81.5"},
    {"out of reach", {HOMEWORK, TESTS}, {{"HW-1", "10", "8"}, {"HW-2", "10", "9"}, {"T-1", "100", ""}}, 2,
     700.0, NEEDED_UNREACHABLE, "999.9", "633.9"},
    // *1.1: 81.8 gives 159.98 of 200, shown 80.0; 81.7 gives 79.9.
    {"a scale on the column", {TESTS_ALL}, {{"T-1", "100", "70"}, {"T-2", "100", "", "*1.1"}}, 1, 80.0,
     NEEDED_FOUND, "81.8", "80.0"},
    // Half of 159.9 is 79.95, which the Total cell shows as 80.0.
    {"the rounding of the Total cell", {TESTS_ALL}, {{"T-1", "100", ""}}, 0, 80.0, NEEDED_FOUND, "159.9", "80.0",
     "*.5"},
    {"a column of no key prefix", {TESTS_ALL}, {{"T-1", "100", "90"}, {"Q-1", "10", ""}}, 1, 95.0,
     NEEDED_UNREACHABLE, "999.9", "90.0"},
};

TEST(NeededScore, SmallestEntryThatBringsTheShownTotalToTheTarget) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        int student = build(c);
        recalculate_all(storage);
        std::string before = editor_support::snapshot();
        NeededScore answer = find_needed_score(storage, c.target, student, c.asked);
        EXPECT_EQ(answer.outcome, c.outcome);
        EXPECT_EQ(entry_of(answer), c.entry);
        EXPECT_EQ(std::string(trim_blanks(std::string_view(answer.total, CELL_WIDTH))), c.total);
        EXPECT_EQ(editor_support::snapshot(), before);
    }
}

// The answer, typed in, gives the Total the answer names, and a tenth less
// falls short.
TEST(NeededScore, TheAnswerTypedInGivesItsTotal) {
    for (const Case& c : CASES) {
        if (c.outcome != NEEDED_FOUND || c.columns[static_cast<std::size_t>(c.asked)].max == "A ") continue;
        SCOPED_TRACE(c.name);
        int student = build(c);
        NeededScore answer = find_needed_score(storage, c.target, student, c.asked);
        fixture::set_entry(student, c.asked, entry_of(answer));
        recalculate_all(storage);
        EXPECT_EQ(std::string(trim_blanks(fixture::cell(student, total_column()))), c.total);
        char less[16];
        std::snprintf(less, sizeof less, "%.1f", (answer.entry - 1) / 10.0);
        fixture::set_entry(student, c.asked, less);
        recalculate_all(storage);
        EXPECT_LT(parse_number(trim_blanks(fixture::cell(student, total_column()))), c.target);
    }
}

TEST(NeededScore, CalculationOffIsNoMatter) {
    Case c = CASES[0];
    int student = build(c);
    run_flags.calculation_on = false;
    NeededScore answer = find_needed_score(storage, c.target, student, c.asked);
    EXPECT_EQ(entry_of(answer), c.entry);
    EXPECT_EQ(fixture::cell(student, total_column()), "      ");
}

}  // namespace

namespace {

// The smallest tenth whose Total cell, typed into the sheet and computed,
// reads target or more; -1 for none.
int first_reaching_by_typing(int student, int column, double target) {
    for (int tenths = 0; tenths <= MOST_ENTRY_TENTHS; ++tenths) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
        fixture::set_entry(student, column, text);
        compute_student(storage, student);
        if (parse_number(trim_blanks(fixture::cell(student, total_column()))) >= target) return tenths;
    }
    return -1;
}

// Random sheets of drops by the lowest entry and by the best ratio,
// optional grading whose thresholds need not fall and extra credit: the
// answer is the first entry, tenth by tenth, that typed in reaches the target.
TEST(NeededScore, SameAsTryingEveryTenth) {
    std::mt19937 random(5);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        fixture::reset();
        std::string drop = std::to_string(1 + pick(3));
        fixture::add_key({.prefix = "V-", .description = "Projects", .max_grade = "V", .drop = drop, .weight = "50"});
        fixture::KeySpec oral{.prefix = "OG-", .description = "Oral", .max_grade = "10", .drop = "1", .weight = "30",
                              .percent_flag = round % 2 == 1};
        for (auto& threshold : oral.thresholds) threshold = std::to_string(pick(60));
        fixture::add_key(oral);
        // Grade cells relabelled in any order: the Total can fall as the entry rises.
        for (int i = 0; i < 5 && round % 3 == 0; ++i) sheet.keys_header[58 + 5 * i] = "ABCDF"[pick(5)];
        fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "20"});
        fixture::add_key({.prefix = "XB-", .description = "*Bonus", .max_grade = "10", .weight = "5"});
        const char* keys[] = {"V-1", "V-2", "V-3", "V-4", "OG-1", "OG-2", "OG-3", "OG-4", "T-1", "XB-1"};
        for (const char* key : keys) {
            std::string max = key[0] == 'V' ? std::to_string(10 + 10 * pick(5)) : key[0] == 'T' ? "100" : "10";
            fixture::add_column(key, max);
        }
        int student = fixture::add_student("SMITH");
        for (int c = 0; c < graded_count(); ++c)
            if (pick(4) != 0) fixture::set_entry(student, c, std::to_string(pick(c == 8 ? 101 : 11)));
        int column = pick(graded_count());
        // Mostly a Total that some entry gives, so that most answers are found.
        double target = 40.0 + pick(60);
        if (round % 4 != 0) {
            fixture::set_entry(student, column, std::to_string(pick(1500) / 10.0).substr(0, 5));
            compute_student(storage, student);
            target = parse_number(trim_blanks(fixture::cell(student, total_column())));
        }
        NeededScore answer = find_needed_score(storage, target, student, column);
        int expected = first_reaching_by_typing(student, column, target);
        if (expected < 0) {
            EXPECT_EQ(answer.outcome, NEEDED_UNREACHABLE);
        } else {
            EXPECT_EQ(answer.outcome, expected == 0 ? NEEDED_ALREADY : NEEDED_FOUND);
            EXPECT_EQ(answer.entry, expected);
        }
    }
}

}  // namespace
