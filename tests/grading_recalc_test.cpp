/*
 * Checks that a recalculation shows its progress, obeys the calculation switch and writes the same
 * cells whatever was computed before. The cases work on the global sheet, which a fixture reset
 * and refill prepares, and read results back as padded cell text. They share one storage that
 * outlives each case, so anything it keeps from one recalculation is carried into the next. The
 * last case turns that to use: after each change to the sheet it compares the shared storage with
 * one that has computed nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "grading/recalc.h"
#include "grading/statistics.h"
#include "grading/working_storage.h"

using namespace grading;

using namespace model;
using namespace screen;

namespace {

// The working storage these cases compute in, fresh at the start.
GradingStorage storage;

// students students with one graded column each, entries 80, 81, ...
void class_of(int students, int columns = 1) {
    fixture::reset();
    show_recalc_progress_on_message_line(storage);
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"});
    for (int c = 0; c < columns; ++c) fixture::add_column("T-" + std::to_string(c + 1), "100");
    for (int i = 0; i < students; ++i) {
        int student = fixture::add_student("S" + std::to_string(i));
        // Student i has the same entry in each column, so the Total equals that entry however many
        // columns there are: the ninth student gets 88 throughout and a Total of 88.0. Nothing is
        // computed here; Total cells stay blank until a test recalculates.
        for (int c = 0; c < columns; ++c) fixture::set_entry(student, c, std::to_string(80 + i));
    }
}

}  // namespace

// Nine rows must leave exactly three marks; the blank read after them shows there is no fourth.
// The caption is highlighted and the marks are not. The last student's Total and the list count of
// 9 show that the rows were really computed.
TEST(Recalculation, RowProgressMarks) {
    class_of(9);
    recalculate_rows(storage);
    EXPECT_EQ(screen_text(1, 0, 17), "Recalculating row");
    EXPECT_TRUE(is_highlighted(1, 0));
    EXPECT_EQ(screen_text(1, 17, 4), "\x01\x01\x01 ");
    EXPECT_FALSE(is_highlighted(1, 17));
    EXPECT_EQ(fixture::cell(8, total_column()), "  88.0");
    EXPECT_EQ(calculated_lists[LIST_TOTAL].count, 9);
}

// Two students with 80 and 81 in five columns: the last column's average of 80.5 shows that the
// run got to the end.
TEST(Recalculation, ColumnProgressMarks) {
    class_of(2, 5);
    recalculate_columns(storage);
    EXPECT_EQ(screen_text(1, 0, 20), "Recalculating column");  // the first mark covers its blank
    EXPECT_EQ(screen_text(1, 20, 3), "\x01\x01 ");
    EXPECT_EQ(fixture::cell(average_row(), 4), "  80.5");
}

// While calculation is off, a recalculation still clears keys_changed but leaves the cells as they
// were: the Total stays 80.0 and the average 81.0, from 80, 81 and 82. Switching on again
// recomputes by itself, and (100 + 81 + 82) / 3 gives 87.7.
TEST(Recalculation, CalculationOffLeavesEverythingStale) {
    class_of(3);
    recalculate_all(storage);
    toggle_calculation(storage);
    EXPECT_FALSE(run_flags.calculation_on);
    fixture::set_entry(0, 0, "100");
    run_flags.keys_changed = true;
    recalculate_all(storage);
    EXPECT_FALSE(run_flags.keys_changed);
    EXPECT_EQ(fixture::cell(0, total_column()), "  80.0");
    EXPECT_EQ(fixture::cell(average_row(), 0), "  81.0");
    toggle_calculation(storage);
    EXPECT_TRUE(run_flags.calculation_on);
    EXPECT_EQ(fixture::cell(0, total_column()), " 100.0");
    EXPECT_EQ(fixture::cell(average_row(), 0), "  87.7");
    EXPECT_EQ(fixture::cell(average_row(), total_column()), "  87.7");
}

// The blank Total proves the first call did nothing, since class_of computes no cells.
TEST(Recalculation, TurnOnOnlyWhenOff) {
    class_of(2);
    turn_calculation_on(storage);  // already on: nothing is recomputed
    EXPECT_EQ(fixture::cell(0, total_column()), "      ");
    run_flags.calculation_on = false;
    turn_calculation_on(storage);
    EXPECT_TRUE(run_flags.calculation_on);
    EXPECT_EQ(fixture::cell(0, total_column()), "  80.0");
}

// Without students the missing count is written as 0, while the average stays blank because there
// is nothing to divide by.
TEST(Recalculation, NoStudentsStillWritesStatistics) {
    class_of(0, 2);
    recalculate_all(storage);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(fixture::cell(missing_row(), c), "     0");
        EXPECT_EQ(fixture::cell(average_row(), c), "      ");
    }
    EXPECT_EQ(fixture::cell(missing_row(), letter_column()), "     0");
}

namespace {

// A storage that has computed nothing, and a copy of it to compute with.
const GradingStorage never_used;
GradingStorage fresh;

std::vector<std::string> rows_after_full_recalculation(GradingStorage& with) {
    recalculate_all(with);
    // Returned as a copy, because the next recalculation writes into the same sheet. The rows
    // include the statistics rows, so those are compared too.
    return sheet.rows;
}

}  // namespace

// A full recalculation leaves a column's statistics as they stand, and
// takes a cell's value from an earlier one, only while what they come from
// stands (entries, students, letters): after every kind of change the cells
// are those a storage that never computed writes.
TEST(Recalculation, WhatEarlierOnesFoundIsKeptOnlyWhileItsInputsStand) {
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "60"});
    fixture::add_key({.prefix = "L-", .description = "Labs", .max_grade = "A", .weight = "40"});
    for (int c = 0; c < 3; ++c) fixture::add_column("T-" + std::to_string(c + 1), "100");
    fixture::add_column("L-1", "A ");
    const char* letters[] = {"A ", "B+", "C ", "C "};  // average 86.75: B-, nearer B once B- is blanked
    for (int i = 0; i < 4; ++i) {
        int student = fixture::add_student("S" + std::to_string(i));
        for (int c = 0; c < 3; ++c) fixture::set_entry(student, c, std::to_string(70 + 7 * i + c) + ".5");
        fixture::set_entry(student, 3, letters[i]);
    }
    struct Change {
        const char* name;
        void (*apply)();
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"an entry", [] { fixture::set_entry(1, 0, "12.25"); }},
        {"an entry taken out", [] { fixture::set_entry(2, 1, ""); }},
        {"two entries exchanged", [] {
             // Copied before the first write overwrites the cell. The column holds the same set of
             // values after the exchange, so its statistics stand while two students' Totals
             // change.
             std::string a = fixture::cell(0, 2);
             fixture::set_entry(0, 2, fixture::cell(3, 2));
             fixture::set_entry(3, 2, a);
         }},
        {"a statistics cell overwritten", [] { set_cell(sheet.rows[average_row()], 0, "  99.9"); }},
        {"a letter no entry holds", [] { sheet.letters.threshold[0][5] = -1.0; }},
        {"a letter's value", [] { sheet.letters.threshold[0][4] = 80.0; }},
        {"the value of a letter entries hold", [] { sheet.letters.threshold[0][7] = 70.0; }},
        {"a student added", [] { fixture::add_student("NEW"); }},
        {"a letter column made numeric", [] { set_cell(sheet.max_line, 3, "   100"); }},
    };
    // The changes add up: each is applied to the sheet that the ones before it left behind.
    for (const Change& change : changes) {
        change.apply();
        std::vector<std::string> kept = rows_after_full_recalculation(storage);
        fresh = never_used;
        EXPECT_EQ(kept, rows_after_full_recalculation(fresh)) << change.name;
    }
}
