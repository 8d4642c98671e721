// The operations on explicit rows and columns act where they are told,
// whatever the cursor shows.
#include <gtest/gtest.h>

#include <string>

#include "editor/columns.h"
#include "editor/navigation.h"
#include "editor/students.h"
#include "editor_support.h"
#include "fixture.h"
#include "followed.h"
#include "grading/recalc.h"
#include "prompt/messages.h"
#include "settings/clear.h"

using namespace editor;
using namespace model;
using namespace screen;
using namespace settings;

using namespace grading;

using editor_support::place;
using prompt::ACCEPTED;
using editor_support::question;
using editor_support::snapshot;

namespace {

// Q-1 .. Q-3 under Q- (Max Grade 10); students ADAMS, BAKER, CARTER with
// one entry each.
void small_class() {
    fixture::reset();
    fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "10"});
    for (const char* key : {"Q-1", "Q-2", "Q-3"}) fixture::add_column(key, "10", key);
    for (const char* name : {"ADAMS", "BAKER", "CARTER"}) {
        // The student's index also serves as the column, so ADAMS has only Q-1, BAKER only Q-2 and
        // CARTER only Q-3. Removing one student or column thus touches a single entry, and a wrong
        // target shows up at once.
        int s = fixture::add_student(name);
        fixture::set_entry(s, s, "7");
    }
    recalculate_all(fixture::storage);
}

int redraws = 0;
// Passed to remove_all_columns as its redraw callback; the counter is global because a plain
// function has no other place to keep it.
void count_redraw() { ++redraws; }

// Names start at position 0 only because the sheets in these tests have no I.D. field.
std::string name_on(int row) { return editor_support::trimmed(sheet.rows[row].substr(0, NAME_WIDTH)); }

struct Cursor {
    const char* where;
    int column;
    int row;
};

// Cursor positions the explicit operations must not depend on: both header
// lines, a cell, the name column, a statistics line.
constexpr Cursor CURSORS[] = {
    {"Max-score line", 1, -2}, {"Scale line", 2, -1},   {"Scale line, Total", 3, -1},
    {"a cell", 2, 1},          {"name column", -1, 2}, {"statistics line", 0, 6},
};

}  // namespace

TEST(DeleteStudentAt, TheGivenRowWhateverTheCursor) {
    for (const Cursor& c : CURSORS) {
        SCOPED_TRACE(c.where);
        small_class();
        place(c.column, c.row);
        EXPECT_EQ(question([] { followed::delete_student_at(fixture::storage, 2, DeleteMode::ASKED); }),
                  "Delete student: CARTER              confirm (y or n)");
        // The call above stopped at its question without deleting, so row 2 is still CARTER when
        // the yes is given.
        feed_key('y');
        EXPECT_EQ(followed::delete_student_at(fixture::storage, 2, DeleteMode::ASKED), ACCEPTED);
        ASSERT_EQ(student_count(), 2);
        EXPECT_EQ(name_on(0), "ADAMS");
        EXPECT_EQ(name_on(1), "BAKER");
        EXPECT_EQ(fixture::cell(missing_row(), 2), "     2");  // CARTER's 7 went with him
    }
}

TEST(DeleteStudentAt, RowsThatAreNoStudentAreLeftAlone) {
    small_class();
    // Clears any earlier message, so that a blank row 1 at the end can only mean that no question
    // appeared.
    clear_screen();
    std::string before = snapshot();
    for (int row : {-2, -1, 3, 4, 7, 8}) {
        for (DeleteMode mode : {DeleteMode::ASKED, DeleteMode::QUIET})
            EXPECT_EQ(followed::delete_student_at(fixture::storage, row, mode), prompt::MSG_CALCULATED_FIELD) << row;
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(screen_row(1), std::string(SCREEN_COLS, ' '));  // nothing was asked
}

TEST(DeleteColumnAt, TheGivenColumnWhateverTheCursor) {
    for (const Cursor& c : CURSORS) {
        SCOPED_TRACE(c.where);
        small_class();
        place(c.column, c.row);
        feed_key('y');
        EXPECT_EQ(followed::delete_column_at(fixture::storage, 0, DeleteMode::ASKED), ACCEPTED);
        ASSERT_EQ(graded_count(), 2);
        EXPECT_EQ(column_key(0), "   Q-2");
        EXPECT_EQ(fixture::cell(0, total_column()), "   0.0");  // ADAMS lost his only entry
    }
    small_class();
    std::string before = snapshot();
    // Columns 0 to 2 are graded. The I.D., the name, Total and the column after it must be refused
    // even in QUIET mode.
    for (int column : {-2, -1, 3, 4})
        EXPECT_EQ(followed::delete_column_at(fixture::storage, column, DeleteMode::QUIET),
                  prompt::MSG_CALCULATED_FIELD)
            << column;
    EXPECT_EQ(snapshot(), before);
}

TEST(RemoveAll, EveryColumnOrStudentFromAnyCursorPosition) {
    for (const Cursor& c : CURSORS) {
        SCOPED_TRACE(c.where);
        small_class();
        place(c.column, c.row);
        redraws = 0;
        remove_all_columns(count_redraw);
        // The callback runs once for each column removed.
        EXPECT_EQ(redraws, 3);
        EXPECT_EQ(graded_count(), 0);
        EXPECT_EQ(student_count(), 3);
        EXPECT_EQ(current_row(), 0);
        EXPECT_EQ(current_column(), 0);

        // Rebuilt because the columns are gone; the cursor is placed again since the removal moved
        // it.
        small_class();
        place(c.column, c.row);
        remove_all_students();
        EXPECT_EQ(student_count(), 0);
        EXPECT_EQ(graded_count(), 3);
        EXPECT_EQ(current_row(), 0);
        EXPECT_EQ(current_column(), c.row < 0 ? 0 : -1);  // Home keeps a header line's cursor on the cells
    }
}

TEST(RemoveAll, TheClearScreenRemovesEveryColumnFromTheHeaderLines) {
    for (int row : {-1, -2}) {
        SCOPED_TRACE(row);
        small_class();
        place(1, row);
        feed_text("n2y");
        EXPECT_EQ(followed::clear_gradesheet(fixture::storage, false), CODE_ESC);
        EXPECT_EQ(graded_count(), 0);
        EXPECT_EQ(student_count(), 3);
        // The three students still have a Total with no graded columns left, so none is missing.
        EXPECT_EQ(fixture::cell(missing_row(), total_column()), "     0");
    }
}

TEST(PlaceCursorOnRow, SameViewAsCtrlHomeThenDown) {
    // Targets 18 and 19 lie on both sides of the last row that place() shows without scrolling.
    // Starting at row 30 gives first_row 12 and cursor_row 18, so a view that is already scrolled
    // is covered too. Row 99 checks that a target beyond the end stops where the Down key would.
    struct Case {
        int students;
        bool panel;
        int column, start_row, row;
    } cases[] = {
        {3, false, -1, 1, 0},     {3, false, 2, -2, 2},    {3, false, 1, -1, 3},  // header lines keep the column
        {40, false, -1, 5, 18},   {40, false, -1, 5, 19},  {40, false, 0, 30, 30},
        {40, false, -1, 2, 44},   {40, false, -1, 2, 99},  // past the last row line
        {40, true, -1, 2, 14},    {40, true, -1, 2, 15},   {40, true, -1, 2, 44},  // panel: not below new-student line
        {0, false, -1, 0, 3},     {0, true, -1, 0, 3},     {200, false, -1, 0, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.students) + (c.panel ? " panel " : " ") + std::to_string(c.row));
        fixture::reset();
        for (int i = 0; i < c.students; ++i) fixture::add_student("S" + std::to_string(i));
        fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "10"});
        for (const char* key : {"Q-1", "Q-2", "Q-3"}) fixture::add_column(key, "10");
        run_flags.stats_panel = c.panel;
        place(c.column, c.start_row);
        ViewState start = sheet.view;
        // The keys supply the expected view: top first, then one Down per row. The saved start
        // view is put back before the direct call, so both ways begin from the same cursor and
        // scroll position and all four view fields can be compared.
        go_top();
        for (int i = 0; i < c.row; ++i) move_down();
        ViewState by_keys = sheet.view;
        sheet.view = start;
        place_cursor_on_row(c.row);
        EXPECT_EQ(sheet.view.first_row, by_keys.first_row);
        EXPECT_EQ(sheet.view.cursor_row, by_keys.cursor_row);
        EXPECT_EQ(sheet.view.first_col, by_keys.first_col);
        EXPECT_EQ(sheet.view.cursor_col, by_keys.cursor_col);
    }
    // The run flags are shared with other tests, so the panel must not stay on after the last
    // case.
    run_flags.stats_panel = false;
}
