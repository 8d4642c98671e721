/*
 * Recalculates small classes by row, by column and as a whole, then reads the results back from
 * the sheet's cells and the message line. The tests share one sheet and one set of run flags, so
 * class_of comes first in each: it resets the fixture and leaves entries whose Totals and
 * statistics are not computed yet. Two tests switch calculation off and on to tell stale cells
 * from recomputed ones.
 */
#include <gtest/gtest.h>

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
        for (int c = 0; c < columns; ++c) fixture::set_entry(student, c, std::to_string(80 + i));
    }
}

}  // namespace

TEST(Recalculation, RowProgressMarks) {
    class_of(9);
    recalculate_rows(storage);
    EXPECT_EQ(screen_text(1, 0, 17), "Recalculating row");
    EXPECT_TRUE(is_highlighted(1, 0));
    // Nine rows leave three marks right behind the 17-character text; the blank after them shows
    // that no fourth was written.
    EXPECT_EQ(screen_text(1, 17, 4), "\x01\x01\x01 ");
    EXPECT_FALSE(is_highlighted(1, 17));
    EXPECT_EQ(fixture::cell(8, total_column()), "  88.0");
    EXPECT_EQ(calculated_lists[LIST_TOTAL].count, 9);
}

TEST(Recalculation, ColumnProgressMarks) {
    class_of(2, 5);
    recalculate_columns(storage);
    EXPECT_EQ(screen_text(1, 0, 20), "Recalculating column");  // the first mark covers its blank
    EXPECT_EQ(screen_text(1, 20, 3), "\x01\x01 ");
    EXPECT_EQ(fixture::cell(average_row(), 4), "  80.5");
}

TEST(Recalculation, CalculationOffLeavesEverythingStale) {
    class_of(3);
    recalculate_all(storage);
    toggle_calculation(storage);
    EXPECT_FALSE(run_flags.calculation_on);
    // The new entry would raise the average from 81.0 to (100 + 81 + 82) / 3 = 87.7, so a
    // recomputation while calculation is off would show.
    fixture::set_entry(0, 0, "100");
    run_flags.keys_changed = true;
    recalculate_all(storage);
    // The flag is cleared although nothing was recomputed.
    EXPECT_FALSE(run_flags.keys_changed);
    EXPECT_EQ(fixture::cell(0, total_column()), "  80.0");
    EXPECT_EQ(fixture::cell(average_row(), 0), "  81.0");
    toggle_calculation(storage);
    EXPECT_TRUE(run_flags.calculation_on);
    EXPECT_EQ(fixture::cell(0, total_column()), " 100.0");
    EXPECT_EQ(fixture::cell(average_row(), 0), "  87.7");
    EXPECT_EQ(fixture::cell(average_row(), total_column()), "  87.7");
}

TEST(Recalculation, TurnOnOnlyWhenOff) {
    class_of(2);
    turn_calculation_on(storage);  // already on: nothing is recomputed
    // class_of computes nothing, so a blank Total proves that the call did no work.
    EXPECT_EQ(fixture::cell(0, total_column()), "      ");
    run_flags.calculation_on = false;
    turn_calculation_on(storage);
    EXPECT_TRUE(run_flags.calculation_on);
    EXPECT_EQ(fixture::cell(0, total_column()), "  80.0");
}

TEST(Recalculation, NoStudentsStillWritesStatistics) {
    class_of(0, 2);
    recalculate_all(storage);
    for (int c = 0; c < 2; ++c) {
        // Without students the missing count is written as 0, while the average has no value to
        // show and is blank.
        EXPECT_EQ(fixture::cell(missing_row(), c), "     0");
        EXPECT_EQ(fixture::cell(average_row(), c), "      ");
    }
    EXPECT_EQ(fixture::cell(missing_row(), letter_column()), "     0");
}
