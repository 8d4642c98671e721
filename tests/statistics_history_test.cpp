// The statistics lines depend only on the sheet: after every edit each
// statistics cell (and every computed cell) equals what a fresh full
// recalculation of the same sheet gives, whatever the edits before it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "editor_support.h"
#include "fixture.h"
#include "grading/recalc.h"
#include "grading/statistics.h"

using namespace app;
using namespace model;
using namespace screen;

using namespace grading;

using editor_support::place;

namespace {

// T- carries the whole grade, so each Total is the student's T-1 entry;
// N- grades nothing and only has statistics. The N-1 entries in this row
// order add up differently from the same values in ascending order.
void sample_sheet() {
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"});
    fixture::add_key({.prefix = "N-", .description = "#Notes", .max_grade = "100"});
    fixture::add_column("T-1", "100");
    fixture::add_column("N-1", "100");
    const char* tests[] = {"73.4", "48.1", "55.3", "85.6"};
    const char* notes[] = {"79.3", "87.9", "57.0", "32.4"};
    const char* names[] = {"ADAMS", "BAKER", "CARTER", "DAVIS"};
    for (int i = 0; i < 4; ++i) {
        int student = fixture::add_student(names[i]);
        fixture::set_entry(student, 0, tests[i]);
        fixture::set_entry(student, 1, notes[i]);
    }
    recalculate_all(fixture::storage);
}

// Compares the whole grid with a full recalculation of a copy of it, then
// puts the sheet and the lists back so the history goes on unchanged.
void expect_as_full_recalculation(const std::string& step) {
    const Gradesheet edited = sheet;
    const auto lists = calculated_lists;
    recalculate_all(fixture::storage);
    ASSERT_EQ(sheet.rows.size(), edited.rows.size()) << step;
    for (std::size_t r = 0; r < sheet.rows.size(); ++r)
        EXPECT_EQ(edited.rows[r], sheet.rows[r]) << step << ", row line " << r;
    sheet = edited;
    calculated_lists = lists;
}

struct Step {
    std::string name;
    std::function<void()> keys;  // places the cursor and feeds the keys of one step
};

void type_at(int column, int row, const std::string& text) {
    place(column, row);
    feed_text(text + "\r");
}

}  // namespace

TEST(StatisticsHistory, EveryEditMatchesAFullRecalculation) {
    const std::vector<Step> steps = {
        {"store over an entry", [] { type_at(0, 3, "40.6"); feed_key('y'); }},
        {"blank an entry and store a new one", [] { type_at(0, 2, " "); feed_key('y'); type_at(0, 2, "0.1"); }},
        {"insert a student", [] { place(-1, 1); feed_scan(SCAN_INS); }},
        {"grade the inserted student", [] { type_at(0, 1, "66.6"); }},
        {"sort by the notes", [] { place(1, 0); feed_scan(SCAN_ALT_S); feed_key('a'); }},
        {"sort by the name, descending", [] { place(-1, 0); feed_scan(SCAN_ALT_S); feed_key('d'); }},
        {"delete a student", [] { place(-1, 0); feed_scan(SCAN_DEL); feed_key('y'); }},
        {"name on the new-student line", [] { type_at(-1, new_student_row(), "NEWMAN"); }},
        {"insert before the first student", [] { place(-1, 0); feed_scan(SCAN_INS); }},
        {"store a note", [] { type_at(1, 2, "54.6"); feed_key('y'); }},
        {"calculation off, a store, calculation on", [] {
             feed_scan(SCAN_ALT_C); type_at(0, 0, "99.9"); feed_scan(SCAN_ALT_C); }},
    };
    sample_sheet();
    expect_as_full_recalculation("the sample");
    for (const Step& step : steps) {
        step.keys();
        while (keys_pending() > 0) gradesheet_step();
        expect_as_full_recalculation(step.name);
    }
}

TEST(StatisticsHistory, ColumnStatisticsIgnoreTheStudentsOrder) {
    sample_sheet();
    column_statistics(fixture::storage, 1);
    std::string average = fixture::cell(average_row(), 1);
    std::string deviation = fixture::cell(deviation_row(), 1);
    EXPECT_EQ(average, "  64.2");  // the exact mean 64.15 in ascending order
    std::swap(sheet.rows[0], sheet.rows[3]);
    std::swap(sheet.rows[1], sheet.rows[2]);
    column_statistics(fixture::storage, 1);
    EXPECT_EQ(fixture::cell(average_row(), 1), average);
    EXPECT_EQ(fixture::cell(deviation_row(), 1), deviation);
}

TEST(StatisticsHistory, InsertedStudentCountsAtOnce) {
    // Totals 20 and 31 average 25.5; the inserted blank student counts as
    // a Total of 0.0 at once, as the next full recalculation would count it.
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"});
    fixture::add_column("T-1", "100");
    for (const char* entry : {"20", "31"}) fixture::set_entry(fixture::add_student("S"), 0, entry);
    recalculate_all(fixture::storage);
    EXPECT_EQ(fixture::cell(average_row(), total_column()), "  25.5");
    place(-1, 0);
    feed_scan(SCAN_INS);
    gradesheet_step();
    EXPECT_EQ(fixture::cell(average_row(), total_column()), "  17.0");
    EXPECT_EQ(fixture::cell(average_row(), estimate_column()), "  17.0");
    EXPECT_EQ(calculated_lists[LIST_TOTAL].count, 3);

    // With calculation off nothing is computed: the line stays blank.
    run_flags.calculation_on = false;
    place(-1, 0);
    feed_scan(SCAN_INS);
    gradesheet_step();
    EXPECT_EQ(sheet.rows[0], std::string(line_width(), ' '));
    EXPECT_EQ(calculated_lists[LIST_TOTAL].count, 3);
}
