/*
 * Drives the gradesheet's cursor with scan codes and checks where it lands and how far the view
 * has scrolled. Helpers fill the shared sheet, and the keys go one by one through the same handler
 * the grid uses, so each press starts from the state the last one left. Columns -2 and -1 are the
 * I.D. and the name, rows -2 and -1 the Max-score and Scale lines. The view stores a screen slot
 * and a scroll offset, while the current row and column are positions in the sheet.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/gradesheet_keys.h"
#include "editor/geometry.h"
#include "editor/grid.h"
#include "editor/navigation.h"
#include "fixture.h"

using namespace app;
using namespace editor;
using namespace model;
using namespace screen;

namespace {

// The handler's result is ignored, so tests judge a key by the state it leaves behind.
void keys(std::initializer_list<int> scans) {
    for (int scan : scans) gradesheet_key(fixture::storage, scan);
}

void add_students(int n) {
    for (int i = 0; i < n; ++i) fixture::add_student("STUDENT " + std::to_string(i + 1));
}

// The key line comes first so that the new columns' Q- prefix is already defined.
void add_columns(int n) {
    fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "10"});
    for (int i = 0; i < n; ++i) fixture::add_column("Q-" + std::to_string(i + 1), "    10");
}

// Rules that must hold after any move: a cursor on a name or header position goes with an
// unscrolled view in that direction, the Scale line covers the graded columns and Total, the
// Max-score line covers the graded columns alone, and the cursor stays within the visible slots.
void expect_invariants() {
    const ViewState& v = sheet.view;
    if (v.cursor_col < 0) {
        EXPECT_EQ(v.first_col, 0);
    }
    if (v.cursor_row < 0) {
        EXPECT_EQ(v.first_row, 0);
    }
    if (current_row() == -1) {
        EXPECT_TRUE(current_column() >= 0 && current_column() <= graded_count());
    }
    if (current_row() == -2) {
        EXPECT_TRUE(current_column() >= 0 && current_column() < graded_count());
    }
    EXPECT_LT(v.cursor_row, row_slots());
    EXPECT_LT(v.cursor_col, screen_columns());
}

}  // namespace

TEST(Navigation, EmptySheetDownGoesIntoStatisticsUnlessPanel) {
    fixture::reset();
    // An empty sheet has rows 0 to 4, so the last two presses have nowhere to go.
    keys({SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN});
    EXPECT_EQ(current_row(), 4);
    // With the panel shown, the new-student line at row 0 is the lowest the cursor can go.
    keys({SCAN_CTRL_HOME, SCAN_ALT_D, SCAN_DOWN});
    EXPECT_EQ(current_row(), 0);
}

TEST(Navigation, UpReachesHeaderLinesOnlyFromCells) {
    fixture::reset();
    add_students(3);
    add_columns(2);
    keys({SCAN_UP});
    EXPECT_EQ(current_row(), 0);  // name column: nothing
    keys({SCAN_RIGHT, SCAN_UP});
    EXPECT_EQ(current_row(), -1);
    keys({SCAN_UP});
    EXPECT_EQ(current_row(), -2);
    // On Total the Scale line is reachable, the Max-score line is not.
    keys({SCAN_DOWN, SCAN_DOWN, SCAN_RIGHT, SCAN_RIGHT, SCAN_UP, SCAN_UP});
    EXPECT_EQ(current_column(), graded_count());
    EXPECT_EQ(current_row(), -1);
    // Est. and Lettr: no way up.
    keys({SCAN_DOWN, SCAN_RIGHT, SCAN_UP});
    EXPECT_EQ(current_row(), 0);
    // Right on the Scale line stops at Total, on the Max-score line at the last graded column.
    keys({SCAN_LEFT, SCAN_UP, SCAN_RIGHT});
    EXPECT_EQ(current_column(), graded_count());
    keys({SCAN_LEFT, SCAN_UP, SCAN_RIGHT});
    EXPECT_EQ(current_column(), graded_count() - 1);
    expect_invariants();
}

TEST(Navigation, HomeAndEndNeverLeaveTheCursorOnAHeaderName) {
    fixture::reset();
    add_students(1);
    // Without graded columns Total is column 0, so a move to the left would land on a name
    // position that the Scale line does not have.
    keys({SCAN_RIGHT, SCAN_UP});  // Total column, Scale line, no graded columns
    ASSERT_EQ(current_row(), -1);
    for (int scan : {SCAN_HOME, SCAN_END, SCAN_LEFT}) {
        gradesheet_key(fixture::storage, scan);
        EXPECT_GE(current_column(), 0) << scan;
    }
    add_columns(12);
    keys({SCAN_HOME});
    EXPECT_EQ(current_column(), 0);
    // End goes to the last of the 12 graded columns, index 11, which is also the last valid one on
    // the Max-score line.
    keys({SCAN_UP, SCAN_END});
    EXPECT_EQ(current_row(), -2);
    EXPECT_EQ(current_column(), 11);
    expect_invariants();
    keys({SCAN_DOWN, SCAN_DOWN, SCAN_HOME});
    EXPECT_EQ(current_column(), -1);  // on a row line Home is the name column
}

TEST(Navigation, EndShowsLastGradedColumnBeforeTheComputedOnes) {
    for (int width : {0, 6, 12}) {
        fixture::reset();
        if (width) add_id_field(width);
        add_columns(20);
        keys({SCAN_END});
        EXPECT_EQ(current_column(), 19);
        // The name and I.D. areas leave 10, 9 or 8 cells on the 80-character screen. Putting the
        // last graded column at slot 6, 5 or 4 leaves just enough room for the three computed ones
        // after it.
        EXPECT_EQ(sheet.view.cursor_col, 6 - width / 6);
        // Right on Lettr scrolls until Total, Est. and Lettr are leftmost.
        for (int i = 0; i < 20; ++i) gradesheet_key(fixture::storage, SCAN_RIGHT);
        EXPECT_EQ(current_column(), graded_count() + 2);
        EXPECT_EQ(sheet.view.cursor_col, 2);
        EXPECT_EQ(sheet.view.first_col, graded_count());
        expect_invariants();
    }
}

TEST(Navigation, CtrlArrowsMoveOneScreenOfColumns) {
    fixture::reset();
    add_id_field(6);
    add_columns(30);
    keys({SCAN_HOME, SCAN_RIGHT, SCAN_CTRL_RIGHT});
    // An I.D. width of 6 leaves (80 - 20 - 6) / 6 = 9 cells on the screen, so a page moves the
    // cursor by nine columns.
    EXPECT_EQ(current_column(), 9);
    keys({SCAN_CTRL_RIGHT});
    EXPECT_EQ(current_column(), 18);
    keys({SCAN_CTRL_LEFT});
    EXPECT_EQ(current_column(), 9);
    keys({SCAN_CTRL_LEFT, SCAN_CTRL_LEFT});
    EXPECT_EQ(current_column(), -2);  // the I.D. column is leftmost
    expect_invariants();
}

TEST(Navigation, PagingKeepsTheScreenRow) {
    fixture::reset();
    add_students(60);
    keys({SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_PGDN});
    // The first page only takes the cursor from slot 3 to the bottom slot, 18. Later pages scroll
    // by 19 rows and leave it in that slot.
    EXPECT_EQ(sheet.view.cursor_row, 18);
    EXPECT_EQ(sheet.view.first_row, 0);
    keys({SCAN_PGDN});
    EXPECT_EQ(sheet.view.cursor_row, 18);
    EXPECT_EQ(sheet.view.first_row, 19);
    keys({SCAN_PGDN, SCAN_PGUP});
    EXPECT_EQ(sheet.view.cursor_row, 18);
    EXPECT_EQ(sheet.view.first_row, 19);
    keys({SCAN_PGUP});  // near the top the page ends on row 0
    EXPECT_EQ(current_row(), 0);
    // A page down never leaves the cursor below the new-student line.
    keys({SCAN_PGDN, SCAN_PGDN, SCAN_PGDN, SCAN_PGDN, SCAN_PGDN});
    // The pages reach rows 18, 37 and 56, then stop at row 60, the line after the 60 students.
    EXPECT_EQ(current_row(), new_student_row());
    expect_invariants();
}

TEST(Navigation, CtrlEndIsTenPagesAndStopsShortOnHugeClasses) {
    fixture::reset();
    add_students(200);
    keys({SCAN_CTRL_END});
    // The first page reaches row 18 and nine more add 19 each, which gives 189. That is short of
    // the new-student line at row 200.
    EXPECT_EQ(current_row(), 18 + 9 * 19);
    fixture::reset();
    add_students(30);
    keys({SCAN_CTRL_END});
    EXPECT_EQ(current_row(), new_student_row());
}

TEST(Navigation, StatisticsPanelBringsTheCursorIntoTheRowArea) {
    fixture::reset();
    add_students(30);
    keys({SCAN_PGDN, SCAN_UP});  // slot 17
    int row = current_row();
    keys({SCAN_ALT_D});
    EXPECT_EQ(current_row(), row);
    // The panel takes away the lower slots, so the cursor moves up to slot 14 while the view
    // scrolls to keep the same student, row 17, selected.
    EXPECT_EQ(sheet.view.cursor_row, 14);
    keys({SCAN_ALT_D});
    // On a statistics line the panel puts the cursor on the new-student line.
    fixture::reset();
    add_students(2);
    keys({SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN});
    ASSERT_GT(current_row(), new_student_row());
    keys({SCAN_ALT_D});
    EXPECT_EQ(current_row(), new_student_row());
    // The last Alt-D left the panel on, so the switch is turned off for whatever runs next.
    run_flags.stats_panel = false;
}

TEST(Navigation, SwitchKeysToggle) {
    fixture::reset();
    keys({SCAN_ALT_M});
    EXPECT_TRUE(run_flags.show_free_memory);
    // The second Alt-M undoes the first, and Alt-C flips only the calculation switch.
    keys({SCAN_ALT_M, SCAN_ALT_C});
    EXPECT_FALSE(run_flags.show_free_memory);
    EXPECT_FALSE(run_flags.calculation_on);
    keys({SCAN_ALT_C});
    EXPECT_TRUE(run_flags.calculation_on);
}
