/*
 * Exercises clearing the gradesheet by queuing the user's keys first, then making the call and
 * checking its return code, the sheet and the text left on the screen. Each test starts from the
 * same unsaved class, so the first key of a clear answers the save question; a menu digit and a
 * confirmation follow where the menu is shown. Cancelling and the partial removals return
 * CODE_ESC, while clearing everything returns 0. The last test goes through the main menu instead
 * and then undoes the removal.
 */
#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "fixture.h"
#include "followed.h"
#include "grading/recalc.h"
#include "settings/clear.h"
#include "undo/history.h"

using namespace model;
using namespace screen;
using namespace settings;

namespace {

// Three students with I.D.s and four columns under two key prefixes; the
// cursor somewhere in the middle; changed since it was saved.
void class_of_three() {
    fixture::reset();
    undo::forget_history();
    undo::mark_sheet_saved();
    // Opened after the sheet is marked saved, so the edits below count as unsaved and the save
    // question appears.
    undo::ChangeScope changed{[](const Gradesheet&) { return std::string("class"); }};
    add_id_field(6);
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "10"});
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "20"});
    for (const char* key : {"HW-1", "HW-2", "Q-1", "Q-2"}) fixture::add_column(key, "    10");
    for (const char* name : {"ADAMS", "BAKER", "CLARK"}) {
        int s = fixture::add_student(name);
        // Fills five of the six I.D. positions: row 1 gets "  121", and the sixth stays blank
        // before the name.
        sheet.rows[s].replace(0, 5, "  12" + std::to_string(s));
        fixture::set_entry(s, 1, "7");
    }
    sheet.file_name = "CLASS.QSH";
    sheet.view.cursor_col = 2;
    sheet.view.cursor_row = 1;
}

}  // namespace

TEST(SettingsClear, CancelledBeforeAnythingIsCleared) {
    class_of_three();
    feed_key(CODE_ESC);  // the save question
    EXPECT_EQ(followed::clear_gradesheet(fixture::storage, false), CODE_ESC);
    EXPECT_EQ(screen_text(0, 0, 32), "Save current gradesheet (y or n)");
    EXPECT_EQ(screen_row(3), std::string(80, ' '));  // the menu was never shown
    // After n declines saving: x is ignored and 4 leaves the menu, Esc leaves the menu, then n and
    // Esc each refuse a confirmation.
    for (const char* keys : {"nx4", "n\x1b", "n1n", "n3\x1b"}) {
        class_of_three();
        feed_text(keys);
        EXPECT_EQ(followed::clear_gradesheet(fixture::storage, false), CODE_ESC) << keys;
        EXPECT_EQ(student_count(), 3) << keys;
        EXPECT_EQ(graded_count(), 4) << keys;
        EXPECT_EQ(sheet.file_name, "CLASS.QSH") << keys;
    }
    // These checks read the screen left by the last key string, which stopped at the confirmation
    // for choice 3.
    EXPECT_EQ(screen_text(3, 0, 59), "1  Remove all students (retains columns and edit-keys data)");
    EXPECT_EQ(screen_text(6, 0, 22), "4  Return to main menu");
    EXPECT_EQ(screen_text(0, 0, 41), "Clear entire gradesheet, confirm (y or n)");
    EXPECT_TRUE(is_highlighted(0, 0));
}

TEST(SettingsClear, RemoveAllStudentsKeepsColumnsAndKeys) {
    class_of_three();
    feed_text("n1y");
    EXPECT_EQ(followed::clear_gradesheet(fixture::storage, false), CODE_ESC);
    EXPECT_EQ(student_count(), 0);
    EXPECT_EQ(graded_count(), 4);
    EXPECT_EQ(key_prefix_count(), 2);
    EXPECT_EQ(sheet.id_width, 6);
    EXPECT_TRUE(sheet.file_name.empty());
    EXPECT_EQ(fixture::cell(missing_row(), 1), "     0");
    EXPECT_EQ(screen_text(0, 0, 17), "Removing students");
}

TEST(SettingsClear, RemoveAllColumnsKeepsStudents) {
    class_of_three();
    feed_text("n2y");
    EXPECT_EQ(followed::clear_gradesheet(fixture::storage, false), CODE_ESC);
    EXPECT_EQ(graded_count(), 0);
    EXPECT_EQ(line_width(), 86);
    ASSERT_EQ(student_count(), 3);
    EXPECT_EQ(sheet.rows[1].substr(0, 11), "  121 BAKER");
    EXPECT_EQ(key_prefix_count(), 2);
    EXPECT_TRUE(sheet.file_name.empty());
    EXPECT_EQ(screen_text(0, 0, 16), "Removing columns");
}

TEST(SettingsClear, ClearEverythingAndResetOnly) {
    class_of_three();
    feed_text("n3y");
    EXPECT_EQ(followed::clear_gradesheet(fixture::storage, false), 0);
    EXPECT_TRUE(gradesheet_is_empty());
    EXPECT_EQ(sheet.id_width, 0);  // the I.D.-field option is available again
    class_of_three();
    // With true as the second argument the n is enough: neither menu nor confirmation reads a key.
    feed_text("n");
    EXPECT_EQ(followed::clear_gradesheet(fixture::storage, true), 0);
    EXPECT_TRUE(gradesheet_is_empty());
}

// The menu carries out the recalculation the clear asks for, within the
// one change that takes the students back.
TEST(SettingsClear, MainMenuRecalculatesWhatTheClearLeft) {
    class_of_three();
    // Column 0 has no entries, so its missing count is 3 before the clear; the later 0 shows that
    // a recalculation ran.
    grading::recalculate_all(fixture::storage);
    ASSERT_EQ(fixture::cell(missing_row(), 0), "     3");
    // C opens the clear, n declines saving, 1 and y remove the students, and V leaves the main
    // menu.
    feed_text("Cn1yV");
    EXPECT_EQ(app::main_menu(fixture::storage), 0);
    EXPECT_EQ(student_count(), 0);
    EXPECT_EQ(fixture::cell(missing_row(), 0), "     0");
    EXPECT_EQ(undo::undo_last_change(), "undone: remove all students");
    EXPECT_EQ(student_count(), 3);
    EXPECT_EQ(fixture::cell(missing_row(), 0), "     3");
}
