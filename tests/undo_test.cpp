/*
 * Drives the whole program with fed keys and checks that undo brings back the state from before a
 * change. A test builds a sheet with marked_sheet, captures its state, queues keys and lets
 * run_steps handle them; press_undo then takes back the newest change and the result is compared
 * with the capture. Queued keys have no effect until the steps run, so a capture must come before
 * that. Alongside the restored state, the tests follow the depth of the history and the separate
 * record of whether the sheet changed since its last save.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "editor_support.h"
#include "files/gradesheet_file.h"
#include "files_support.h"
#include "fixture.h"
#include "grading/recalc.h"
#include "undo/history.h"

using namespace app;
using namespace files;
using namespace model;
using namespace screen;
using namespace undo;

using namespace grading;

namespace {

using editor_support::place;

// Three key prefixes (one with a variable Max Grade), four columns, three
// students with marks, every figure calculated, no history.
void marked_sheet() {
    fixture::reset();
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "10", .weight = "60"});
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "40"});
    // With V as the Max Grade the column brings its own maximum, here the 20 of Q-1, which the
    // variable Max-score case edits.
    fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "V"});
    fixture::add_column("HW-1", "10", "First homework");
    fixture::add_column("HW-2", "10");
    fixture::add_column("T-1", "100", "Midterm");
    fixture::add_column("Q-1", "20");
    const std::vector<std::vector<std::string>> marks = {
        {"ADAMS, ANN", "9", "7", "88", "15"}, {"BAKER, BO", "10", "", "75", "12"}, {"CHU, CY", "6", "8", "91", ""}};
    for (const auto& line : marks) {
        int student = fixture::add_student(line[0]);
        // Mark k stands at line[k + 1] because the name comes first. Empty marks are skipped,
        // which leaves HW-2 of BAKER, BO and Q-1 of CHU, CY blank for the cases that fill a blank
        // cell.
        for (int k = 0; k < 4; ++k)
            if (!line[k + 1].empty()) fixture::set_entry(student, k, line[k + 1]);
    }
    recalculate_all(fixture::storage);
    // The three prefixes take rows 0 to 2, so this is row 3, from which the edit-keys cases count
    // their cursor moves.
    sheet.view.keys_row = key_prefix_count();  // the edit-keys screen opens on the new-key line
    // The history and the saved mark come last, so that building the sheet counts neither as an
    // undoable change nor as an unsaved one.
    forget_history();
    mark_sheet_saved();
}

// Runs gradesheet steps until the program waits for a key it was not given.
void run_steps() { ASSERT_FALSE(fixture::steps_until_idle()) << "the program ended"; }

// Runs the key at once, so the caller can look at the restored sheet and the message directly
// afterwards.
void press_undo() {
    feed_scan(SCAN_ALT_U);
    run_steps();
}

std::string message_line() { return editor_support::trimmed(screen_row(1)); }

// The whole state a change may touch, lists and switch included.
void expect_same_state(const SheetState& expected) {
    files_test::expect_same_sheet(sheet, expected.sheet);
    EXPECT_EQ(sheet.file_name, expected.sheet.file_name);
    EXPECT_EQ(run_flags.calculation_on, expected.calculation_on);
    // The calculated lists and the calculation switch live outside sheet, so comparing the sheet
    // alone would miss stale figures. The count is asserted first because it bounds the loop over
    // the values.
    for (int i = 0; i < 3; ++i) {
        const CalculatedList& now = calculated_lists[i];
        const CalculatedList& then = expected.lists[i];
        ASSERT_EQ(now.count, then.count) << "list " << i;
        EXPECT_EQ(now.sum, then.sum) << "list " << i;
        for (int v = 0; v < now.count; ++v) EXPECT_EQ(now.values[v], then.values[v]) << "list " << i;
    }
}

// One change and the message its undo must show. Column -1 is the name column, row -1 the scale
// and row -2 the Max-score; row 3 is the new-student line below the three students. The keys
// function only queues its keys, and together they must make exactly one history entry.
struct ChangeCase {
    const char* what;
    int column;  // cursor placed on this column and row first
    int row;
    std::function<void()> keys;
    std::string undone;
};

// In the key strings \r ends an entry, and a y after it confirms replacing a value that is already
// there. A blank cell asks nothing, so "9\r" is enough for it.
void type(const std::string& text) { feed_text(text); }

}  // namespace

TEST(Undo, EachKindOfChangeIsTakenBackWhole) {
    // The message uses the names as they stood before the undo: when BAKER, BO was renamed to
    // BAKER, BEA it says BAKER, BEA, although the undo brings back BAKER, BO.
    const std::vector<ChangeCase> cases = {
        {"score over a score", 0, 0, [] { type("5\ry"); }, "undone: entry HW-1 of ADAMS, ANN"},
        {"score in a blank cell", 1, 1, [] { type("9\r"); }, "undone: entry HW-2 of BAKER, BO"},
        {"removed score", 2, 2, [] { type(" \ry"); }, "undone: entry T-1 of CHU, CY"},
        {"variable Max-score", 3, -2, [] { type("25\ry"); }, "undone: Max-score of Q-1"},
        {"scale", 2, -1, [] { type("+5\ry"); }, "undone: scale of T-1"},
        {"student typed on the new-student line", -1, 3, [] { type("DAY, DI\r"); }, "undone: new student DAY, DI"},
        {"name", -1, 1, [] { type("BAKER, BEA\ry"); }, "undone: entry name of BAKER, BEA"},
        {"inserted student", -1, 1, [] { feed_scan(SCAN_INS); }, "undone: insert student"},
        {"deleted student", -1, 1, [] { feed_scan(SCAN_DEL); type("y"); }, "undone: delete student BAKER, BO"},
        {"inserted column", 1, 0, [] { feed_scan(SCAN_INS); type("hw-3\rThird\r"); }, "undone: insert column HW-3"},
        {"deleted column", 2, 0, [] { feed_scan(SCAN_DEL); type("y"); }, "undone: delete column T-1"},
        {"description", 0, -2, [] { feed_scan(SCAN_UP); type("yFirst one\r"); }, "undone: description of HW-1"},
        {"sort", 2, 0, [] { feed_scan(SCAN_ALT_S); type("d"); }, "undone: sort"},
        {"bar-graph scale", 2, 0, [] { feed_scan(SCAN_ALT_G); type("+5\r"); feed_key(CODE_ESC); },
         "undone: bar graph of T-1"},
        {"edit-keys", 0, 0,
         [] {
             // The literal is split because e is a hex digit and would join the escape. The first
             // e chooses the edit-keys screen and "ex-" is the new prefix. Three fields are filled
             // in during this visit, yet the whole visit is one change.
             type("\x1b" "eex-");
             feed_scan(SCAN_RIGHT);
             type("*Extra");
             feed_scan(SCAN_RIGHT);
             type("5\r\x1bv");
         },
         "undone: edit-keys"},
        {"letter-conversion", 0, 0, [] { feed_key(CODE_ESC); type("l"); feed_scan(SCAN_DOWN); type("99\r\x1bv"); },
         "undone: letter-conversion"},
        {"configuration", 0, 0, [] { type("\x1bnMath 101\x1bv"); }, "undone: configuration"},
        {"I.D. field", 0, 0, [] { type("\x1b" "d2v"); }, "undone: I.D. field"},
        {"all students removed", 0, 0, [] { type("\x1b" "cn1yv"); }, "undone: remove all students"},
        {"all columns removed", 0, 0, [] { type("\x1b" "cn2yv"); }, "undone: remove all columns"},
        {"names imported", 0, 0, [] { type("\x1bi1ROSTER.TXT\rv"); }, "undone: import of names"},
        {"scores imported", 1, 0, [] { feed_scan(SCAN_ALT_I); type("1SCORES.TXT\ry"); }, "undone: import into HW-2"},
        {"several columns imported", 1, 0, [] { feed_scan(SCAN_ALT_I); type("1BOTH.CSV\ry"); },
         "undone: import into HW-2, Q-1"},
    };
    // Must exist before the files are written and last through the loop, since the import cases
    // open them by bare name.
    files_test::TempDir dir;
    files_test::write_bytes("ROSTER.TXT", "\"DAY, DI\"\n");
    files_test::write_bytes("SCORES.TXT", "\"baker, bo\",\"9\"\n");
    // The 9 belongs to HW-2 of BAKER, BO and the 14 to Q-1 of CHU, CY, both blank at the start.
    // Although two columns change, one undo must take back the whole import.
    files_test::write_bytes("BOTH.CSV", "Name,HW-2,Q-1\n\"BAKER, BO\",9,\n\"CHU, CY\",,14\n");
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt for each case, with an empty history, so the depth of 1 expected below belongs
        // to this case alone.
        marked_sheet();
        sheet.file_name = "MARKS.QSH";
        place(c.column, c.row);
        SheetState before = capture_sheet_state();
        c.keys();
        run_steps();
        // Guards the case itself: if its keys missed their target, the comparison after the undo
        // would prove nothing.
        ASSERT_FALSE(sheet == before.sheet) << "the keys changed nothing";
        ASSERT_EQ(undo_depth(), 1);
        press_undo();
        expect_same_state(before);
        EXPECT_EQ(message_line(), c.undone);
        EXPECT_EQ(undo_depth(), 0);
    }
}

TEST(Undo, ChangesWhileCalculationIsOffComeBackWithTheSwitch) {
    marked_sheet();
    feed_scan(SCAN_ALT_C);
    run_steps();
    place(1, 1);
    // ALT-C toggles the switch, so this capture holds it as off. Both undos below are compared
    // with it, the first with calculation still off and the second after it was turned on again.
    SheetState off = capture_sheet_state();
    type("9\r");
    run_steps();
    press_undo();
    expect_same_state(off);
    EXPECT_EQ(message_line(), "undone: entry HW-2 of BAKER, BO");

    // Typed with calculation off, then calculation on: the undone entry
    // brings back the figures of before it and the switch they were made
    // under, never stale figures with calculation on.
    type("9\r");
    run_steps();
    // Turning calculation on makes no history entry of its own: the single undo below takes back
    // the 9 and returns the switch to off.
    feed_scan(SCAN_ALT_C);
    run_steps();
    ASSERT_TRUE(run_flags.calculation_on);
    press_undo();
    expect_same_state(off);
    EXPECT_FALSE(run_flags.calculation_on);
}

// ALT-G turns calculation on before the graph's change begins: the stale
// figures recalculated are no change of the graph's.
TEST(Undo, CalculationTurnedOnForTheBarGraphIsNoChangeOfIts) {
    marked_sheet();
    feed_scan(SCAN_ALT_C);
    run_steps();
    place(1, 1);
    type("9\r");
    run_steps();
    ASSERT_EQ(undo_depth(), 1);
    feed_scan(SCAN_ALT_G);
    feed_key(CODE_ESC);
    run_steps();
    EXPECT_TRUE(run_flags.calculation_on);
    // Still the one entry of the typed 9. A second one would make the next undo report the bar
    // graph instead.
    EXPECT_EQ(undo_depth(), 1);
    press_undo();
    EXPECT_EQ(message_line(), "undone: entry HW-2 of BAKER, BO");
}

TEST(Undo, TwentyFiveChangesTakenBackInReverseOrder) {
    marked_sheet();
    std::vector<SheetState> states;
    // 26 changes: the oldest one falls out of the history.
    for (int i = 0; i < UNDO_DEPTH + 1; ++i) {
        // Each change must really alter its cell. Rows repeat every three steps and the typed
        // score moves on by 3 each time, so row 0 goes from 9 to 1, 4, 7 and then 1 again, never
        // the same score twice running.
        place(0, i % 3);
        states.push_back(capture_sheet_state());
        type(std::to_string(i % 9 + 1) + "\ry");
        run_steps();
    }
    ASSERT_EQ(undo_depth(), UNDO_DEPTH);
    // states[i] was captured before change i, so undoing the newest change must give the last
    // capture. The loop stops at states[1] because change 0 is the one that fell out.
    for (int i = UNDO_DEPTH; i >= 1; --i) {
        SCOPED_TRACE(i);
        press_undo();
        expect_same_state(states[i]);
    }
    // This state still contains change 0, and the extra undo must leave it alone.
    SheetState oldest_kept = capture_sheet_state();
    press_undo();
    EXPECT_EQ(message_line(), "nothing to undo.");
    expect_same_state(oldest_kept);
}

TEST(Undo, NothingToUndoAndVisitsThatChangedNothing) {
    marked_sheet();
    SheetState before = capture_sheet_state();
    press_undo();
    EXPECT_EQ(message_line(), "nothing to undo.");
    expect_same_state(before);

    // Moving, a refused entry, an answer n, and visits that change nothing
    // record nothing.
    place(0, 0);
    feed_scan(SCAN_DOWN);
    type("x\rk");
    // A score is already there, so the entry asks before replacing it, and n keeps the old one.
    type("1\rn");
    feed_scan(SCAN_ALT_G);
    feed_key(CODE_ESC);
    feed_scan(SCAN_HOME);
    feed_scan(SCAN_DEL);
    type("n");
    // Opens the configuration and the letter-conversion screens and leaves both without an edit; v
    // goes back to the gradesheet.
    type("\x1bn\x1bl\x1bv");
    run_steps();
    EXPECT_EQ(undo_depth(), 0);
    EXPECT_FALSE(sheet_changed_since_save());
    press_undo();
    EXPECT_EQ(message_line(), "nothing to undo.");
    // The message lasts one key: the next step shows the status row again.
    feed_scan(SCAN_DOWN);
    run_steps();
    EXPECT_EQ(screen_text(1, 0, 9), "Filename:");
}

TEST(Undo, AVisitOfTheEditKeysScreenThatOnlyMovesItsCursorRecordsNothing) {
    // The screen opens on the new-key line (row 3, field 0).
    struct Case {
        const char* what;
        std::vector<int> scans;
        int keys_row, keys_field;  // where the cursor is left
    } cases[] = {
        {"up and right", {SCAN_UP, SCAN_RIGHT, SCAN_RIGHT}, 2, 2},
        {"onto the keys header line", {SCAN_UP, SCAN_UP, SCAN_UP, SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT,
                                       SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_UP}, -1, 7},
    };
    for (const Case& c : cases) {
        marked_sheet();
        type("\x1b" "e");
        for (int scan : c.scans) feed_scan(scan);
        type("\x1bv");
        run_steps();
        // The moved cursor is kept in sheet.view although the visit counts as no change, so the
        // check for changes must not take these two fields into account.
        EXPECT_EQ(sheet.view.keys_row, c.keys_row) << c.what;
        EXPECT_EQ(sheet.view.keys_field, c.keys_field) << c.what;
        EXPECT_EQ(undo_depth(), 0) << c.what;
        EXPECT_FALSE(sheet_changed_since_save()) << c.what;
        press_undo();
        EXPECT_EQ(message_line(), "nothing to undo.") << c.what;
    }
}

TEST(Undo, RetrieveAndClearingTheEntireGradesheetEmptyTheHistory) {
    files_test::TempDir dir;
    marked_sheet();
    // The file is written while HW-1 of ADAMS, ANN is still 9, so the 5 typed next exists only in
    // memory.
    ASSERT_TRUE(write_gradesheet_file("MARKS.QSH"));
    place(0, 0);
    type("5\ry");
    run_steps();
    ASSERT_EQ(undo_depth(), 1);
    type("\x1brnMARKS\rv");  // no save, then retrieve
    run_steps();
    EXPECT_EQ(sheet.file_name, "MARKS.QSH");
    // The 9 comes from the file, right-justified in six characters, and not from an undo.
    EXPECT_EQ(fixture::cell(0, 0), "     9");
    EXPECT_EQ(undo_depth(), 0);
    EXPECT_FALSE(sheet_changed_since_save());

    // A fresh change puts an entry into the history again, so that clearing has something to
    // empty.
    type("5\ry");
    run_steps();
    ASSERT_EQ(undo_depth(), 1);
    // The 3 clears the entire gradesheet, where 1 removes the students and 2 the columns; the n
    // before it declines saving and the y confirms.
    type("\x1b" "cn3y");
    feed_text("v");
    run_steps();
    EXPECT_EQ(student_count(), 0);
    EXPECT_EQ(undo_depth(), 0);
    EXPECT_FALSE(sheet_changed_since_save());
    press_undo();
    EXPECT_EQ(message_line(), "nothing to undo.");
}

TEST(Undo, UndoneStateIsWhatASaveWrites) {
    files_test::TempDir dir;
    marked_sheet();
    place(1, 1);
    SheetState before = capture_sheet_state();
    type("9\r");
    run_steps();
    press_undo();
    // Saved under a name given now: the undo kept the name of the save.
    type("\x1bsUNDONE\r");
    feed_text("v");
    run_steps();
    EXPECT_EQ(sheet.file_name, "UNDONE.QSH");
    // Wipes the sheet in memory, so whatever matches below must have come from the file.
    init_gradesheet();
    type("\x1brUNDONE\rv");
    run_steps();
    // The capture was made before the sheet got this name, so the name is the one thing to bring
    // up to date before comparing.
    before.sheet.file_name = "UNDONE.QSH";
    expect_same_state(before);
}

TEST(Undo, ChangeCounterFollowsChangesSavesAndRetrieves) {
    files_test::TempDir dir;
    marked_sheet();
    mark_sheet_saved();
    EXPECT_FALSE(sheet_changed_since_save());
    place(0, 0);
    feed_scan(SCAN_ALT_C);  // a change with calculation off counts too
    type("5\ry");
    run_steps();
    EXPECT_TRUE(sheet_changed_since_save());
    type("\x1bsMARKS\rv");
    run_steps();
    EXPECT_FALSE(sheet_changed_since_save());
    // A save, unlike a retrieve, leaves the history in place, so the entry typed before it can
    // still be undone.
    press_undo();  // back to the figures of before the save: a change
    EXPECT_TRUE(sheet_changed_since_save());
    type("\x1bs\ryv");  // saved over the file under its name
    run_steps();
    EXPECT_FALSE(sheet_changed_since_save());
    // The n that declines saving is needed even though the sheet was just saved, and Enter alone
    // takes the offered name.
    type("\x1brn\rv");
    run_steps();
    EXPECT_FALSE(sheet_changed_since_save());
    // The first save wrote the 5, but the second came after the undo and wrote the 9 over it.
    EXPECT_EQ(fixture::cell(0, 0), "     9");
}

TEST(Undo, CursorComesBackAboveTheStatisticsPanel) {
    marked_sheet();
    // With the first three this makes 23 students, more than the 19 slots, so the list has to
    // scroll.
    for (int i = 0; i < 20; ++i) fixture::add_student("S" + std::to_string(i));
    recalculate_all(fixture::storage);
    place(-1, 18);  // the last of the 19 slots
    feed_scan(SCAN_INS);
    feed_scan(SCAN_ALT_D);  // the panel leaves 15 slots
    run_steps();
    press_undo();
    // The sheet row stays 18 while its place on the screen becomes slot 14, the last of the 15.
    // Restoring the old slot 18 would put the cursor beneath the panel.
    EXPECT_EQ(current_row(), 18);
    EXPECT_EQ(sheet.view.cursor_row, 14);
    // Opening the panel is not recorded as a change, so the insertion is still the newest entry.
    EXPECT_EQ(message_line(), "undone: insert student");
}
