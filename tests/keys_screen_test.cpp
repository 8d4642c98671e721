/*
 * Runs the edit-keys screen with queued keys and checks its layout, cursor movement, questions,
 * help and exit, and how a changed key reaches the columns, the totals and the recalculation. The
 * sheet and its cursor outlive a run, so a test can run the screen several times and carry on
 * where it stood. A question, error or help page that was waiting when the keys ran out does not
 * carry over: the next run starts at the current field, and the keys leading to it must be fed
 * again.
 */
#include "keys_fixture.h"

#include <utility>

#include "grading/recalc.h"

using namespace keys;
using namespace model;
using namespace screen;
using namespace text;

using namespace grading;

using namespace keys_fixture;

namespace {

TEST(KeysScreen, LayoutWithTheCurrentFieldHighlighted) {
    standard_sheet();
    go_to(QUIZ, FIELD_MAX_GRADE);
    run_until_waiting();
    EXPECT_EQ(screen_row(0), pad_right("Command or data:", 59) + pad_right("F1=Help", 21));
    EXPECT_EQ(screen_row(1), std::string(80, ' '));
    EXPECT_EQ(screen_row(2), "Key     Description          Max     # to   % of    |-------Optional grading---|");
    EXPECT_EQ(screen_row(3), sheet.keys_header);
    EXPECT_EQ(screen_row(4), std::string(80, ' '));
    // The new-key line is counted by key_line_count, so it is compared here too; everything below
    // it must be blank.
    for (int i = 0; i < key_line_count(); ++i) EXPECT_EQ(screen_row(5 + i), sheet.keys[i]);
    for (int r = 5 + key_line_count(); r < 25; ++r) EXPECT_EQ(screen_row(r), std::string(80, ' '));
    // QUIZ is row 1, shown on screen row 6, and Max Grade takes columns 29 to 33. Checking all 80
    // columns also catches a highlight that is too wide.
    for (int col = 0; col < 80; ++col)
        EXPECT_EQ(is_highlighted(6, col), col >= 29 && col <= 33) << "column " << col;
    EXPECT_FALSE(is_highlighted(5, 30));
    // The cursor does not sit in the highlighted field. It waits on the command line, one blank
    // after "Command or data:", where typed text goes.
    EXPECT_EQ(cursor_row(), 0);
    EXPECT_EQ(cursor_col(), 17);
}

TEST(KeysScreen, ThresholdHighlightIsOneWiderThanItsValue) {
    standard_sheet();
    go_to(KEYS_HEADER_ROW, 7);
    run_until_waiting();
    // A threshold value has four positions, but columns 60 to 64 are five.
    for (int col = 0; col < 80; ++col)
        EXPECT_EQ(is_highlighted(3, col), col >= 60 && col <= 64) << "column " << col;
}

// Up from row 0 enters the header only from field 6 on, since the header has thresholds alone.
// Down from the last key prefix lands on field 0, the one field of the new-key line: from row 1,
// field 4 the cursor goes to row 2, field 0. At an edge the cursor stays where it is, and Home
// does not move it.
struct Move {
    int row, field, scan, to_row, to_field;
};

// Two key prefixes, so rows 0 and 1 are key prefixes and row 2 the new-key line.
const Move MOVES[] = {
    {0, 6, SCAN_UP, KEYS_HEADER_ROW, 6},    {0, 5, SCAN_UP, 0, 5},
    {1, 3, SCAN_UP, 0, 3},                  {KEYS_HEADER_ROW, 6, SCAN_UP, KEYS_HEADER_ROW, 6},
    {1, 4, SCAN_DOWN, 2, 0},                {2, 0, SCAN_DOWN, 2, 0},
    {0, 4, SCAN_DOWN, 1, 4},                {KEYS_HEADER_ROW, 8, SCAN_DOWN, 0, 8},
    {KEYS_HEADER_ROW, 6, SCAN_LEFT, KEYS_HEADER_ROW, 6},
    {KEYS_HEADER_ROW, 7, SCAN_LEFT, KEYS_HEADER_ROW, 6},
    {0, 0, SCAN_LEFT, 0, 0},                {0, 3, SCAN_LEFT, 0, 2},
    {0, 10, SCAN_RIGHT, 0, 10},             {2, 0, SCAN_RIGHT, 2, 0},
    {KEYS_HEADER_ROW, 9, SCAN_RIGHT, KEYS_HEADER_ROW, 10},
    {1, 0, SCAN_RIGHT, 1, 1},               {0, 2, SCAN_HOME, 0, 2},
    {2, 0, SCAN_UP, 1, 0},
};

TEST(KeysScreen, CursorKeys) {
    for (const Move& m : MOVES) {
        SCOPED_TRACE(std::to_string(m.row) + "," + std::to_string(m.field) + " scan " + std::to_string(m.scan));
        fixture::reset();
        fixture::add_key({"A-", "", "10"});
        fixture::add_key({"B-", "", "10"});
        go_to(m.row, m.field);
        // No text comes before the scan key, so it only moves the cursor and stores nothing.
        feed_scan(m.scan);
        run_until_waiting();
        EXPECT_EQ(sheet.view.keys_row, m.to_row);
        EXPECT_EQ(sheet.view.keys_field, m.to_field);
    }
}

TEST(KeysScreen, ValueEndedWithAnArrowIsStoredBeforeTheCursorMoves) {
    standard_sheet();
    go_to(HW, FIELD_MAX_GRADE);
    feed_text("20");
    // The arrow does the work of Enter first and then moves, so no separate Enter is fed.
    feed_scan(SCAN_DOWN);
    run_until_waiting();
    EXPECT_EQ(field_of(HW, FIELD_MAX_GRADE), "   20");
    EXPECT_EQ(sheet.view.keys_row, QUIZ);
}

TEST(KeysScreen, RefusedValueEndedWithAnArrowStillMovesTheCursor) {
    standard_sheet();
    go_to(HW, FIELD_MAX_GRADE);
    feed_text("0");
    feed_scan(SCAN_RIGHT);
    // Without this key the run would stop at the error message, before the arrow's move could be
    // seen.
    feed_key(' ');  // acknowledges the error
    run_until_waiting();
    EXPECT_EQ(field_of(HW, FIELD_MAX_GRADE), "   10");
    EXPECT_EQ(sheet.view.keys_field, FIELD_DROP);
    EXPECT_EQ(screen_row(1), std::string(80, ' '));
}

TEST(KeysScreen, RenamingAPrefixRenamesItsColumns) {
    fixture::reset();
    fixture::add_key({"Q-", "Quiz", "10"});
    fixture::add_key({"HW-", "Homework", "10"});
    fixture::add_column("Q-1", "10");
    fixture::add_column("HW-1", "10");
    fixture::add_column("Q-12", "10");
    go_to(0, FIELD_PREFIX);
    type("qz-");
    // Enter leaves the cursor on the row just edited, so Down is needed to reach the second key
    // prefix.
    feed_scan(SCAN_DOWN);
    type("h-");
    run_until_waiting();
    // A column key is right-aligned in six positions, so a longer prefix takes up blanks: "   Q-1"
    // becomes "  QZ-1".
    EXPECT_EQ(column_key(0), "  QZ-1");
    EXPECT_EQ(column_key(1), "   H-1");
    EXPECT_EQ(column_key(2), " QZ-12");
    EXPECT_EQ(count_prefix_columns("QZ-"), 2);
    EXPECT_EQ(count_prefix_columns(" Q-"), 0);
    // Three columns of six positions follow the 80 fixed ones; a different size would mean that a
    // rename had shifted the columns.
    EXPECT_EQ(sheet.key_line.size(), 80u + 18u);
    EXPECT_FALSE(run_flags.keys_changed);
}

TEST(KeysScreen, MaxGradeReachesTheColumnsOfItsPrefix) {
    standard_sheet();
    go_to(HW, FIELD_MAX_GRADE);
    type("25");
    run_until_waiting();
    // Columns 0 and 1 belong to HW-, 2 and 3 to Q-, and 4 to EC-, in the order standard_sheet adds
    // them.
    EXPECT_EQ(column_max(0), "    25");
    EXPECT_EQ(column_max(1), "    25");
    EXPECT_EQ(column_max(2), "    20");  // Q-1 keeps its own
    EXPECT_EQ(column_max(4), "     5");

    go_to(HW, FIELD_MAX_GRADE);
    type("b+");
    run_until_waiting();
    EXPECT_EQ(column_max(1), "    B+");
}

TEST(KeysScreen, VariableMaxGradeQuestions) {
    standard_sheet();
    go_to(HW, FIELD_MAX_GRADE);
    type("v");
    // No answer was fed, so the run stops with the question still on the message line.
    run_until_waiting();
    EXPECT_EQ(screen_text(1, 0, 56), "Change key to a variable Max-grade key, Confirm (y or n)");
    EXPECT_TRUE(is_highlighted(1, 0));
    EXPECT_EQ(cursor_row(), 1);
    // The question fills columns 0 to 55, and the cursor waits after one blank, at 57.
    EXPECT_EQ(cursor_col(), 57);

    // Esc counts as no. The sheet is rebuilt for each answer so that every pass starts from the
    // Max Grade of 10.
    for (int answer : {int('n'), int('N'), CODE_ESC}) {
        standard_sheet();
        go_to(HW, FIELD_MAX_GRADE);
        type("v");
        feed_key(answer);
        run_until_waiting();
        EXPECT_EQ(field_of(HW, FIELD_MAX_GRADE), "   10");
        EXPECT_EQ(screen_row(1), std::string(80, ' '));
        EXPECT_FALSE(run_flags.keys_changed);
    }

    standard_sheet();
    go_to(HW, FIELD_MAX_GRADE);
    type("v");
    feed_key('y');
    run_until_waiting();
    EXPECT_EQ(field_of(HW, FIELD_MAX_GRADE), "   V ");
    EXPECT_EQ(column_max(0), "    10");  // each column keeps its own maximum

    standard_sheet();
    go_to(QUIZ, FIELD_MAX_GRADE);
    type("15");
    run_until_waiting();
    EXPECT_EQ(screen_text(1, 0, 58), "Change key from a variable Max-grade key, Confirm (y or n)");
    EXPECT_EQ(cursor_col(), 59);

    standard_sheet();
    go_to(QUIZ, FIELD_MAX_GRADE);
    type("15");
    feed_key('y');
    run_until_waiting();
    EXPECT_EQ(field_of(QUIZ, FIELD_MAX_GRADE), "   15");
    // Leaving a variable Max Grade overwrites the columns' own maximums, here 20 and 30, with the
    // key's single value.
    EXPECT_EQ(column_max(2), "    15");
    EXPECT_EQ(column_max(3), "    15");

    // A key prefix without a Max Grade becomes variable without a question.
    fixture::reset();
    fixture::add_key({"Q-", "Quiz", ""});
    go_to(0, FIELD_MAX_GRADE);
    type("v");
    run_until_waiting();
    EXPECT_EQ(field_of(0, FIELD_MAX_GRADE), "   V ");
}

TEST(KeysScreen, BlankMaxGradeLeavesTheColumnsTheirOwnMaximum) {
    standard_sheet();
    go_to(QUIZ, FIELD_MAX_GRADE);
    // A single space followed by Enter blanks the field.
    type(" ");
    feed_key('y');  // from a variable Max Grade: confirmed
    run_until_waiting();
    go_to(HW, FIELD_MAX_GRADE);
    type(" ");
    run_until_waiting();
    EXPECT_EQ(field_of(QUIZ, FIELD_MAX_GRADE), "     ");
    EXPECT_EQ(field_of(HW, FIELD_MAX_GRADE), "     ");
    EXPECT_EQ(column_max(0), "    10");
    EXPECT_EQ(column_max(1), "    10");
    EXPECT_EQ(column_max(2), "    20");
    EXPECT_EQ(column_max(3), "    30");

    // The field is blank by now and no longer variable, so the number is taken without a question.
    go_to(QUIZ, FIELD_MAX_GRADE);
    type("15");  // a number reaches the columns again
    run_until_waiting();
    EXPECT_EQ(column_max(2), "    15");
    EXPECT_EQ(column_max(3), "    15");
}

TEST(KeysScreen, TotalsTextFollowsTheWeights) {
    fixture::reset();
    fixture::add_key({"HW-", "Homework", "10"});
    fixture::add_key({"T-", "Tests", "100"});
    fixture::add_key({"EC-", "*Bonus", "5"});
    fixture::add_key({"N-", "#Notes", "1"});
    fixture::add_key({"M-", "#More notes", "1"});
    fixture::add_column("HW-1", "10");
    // The five key prefixes take rows 0 to 4.
    const int new_key = 5;

    go_to(0, FIELD_WEIGHT);
    feed_text("60");
    // Down stores the weight and moves to the next row in the same field. After the second one the
    // cursor stands on the weight of EC-, where the next run types its 5.
    feed_scan(SCAN_DOWN);
    feed_text("40");
    feed_scan(SCAN_DOWN);
    run_until_waiting();
    EXPECT_EQ(sheet.total_percent, 100.0);
    EXPECT_EQ(sheet.keys[new_key], pad_right("        2 No-credit-keys           Total % 100.0", 80));
    // The heading tells whether totals are weighted: " Grade" while there are weights, " Point"
    // once the total percent is 0.
    EXPECT_EQ(cell_text(sheet.max_line, total_column()), " Grade");
    EXPECT_EQ(cell_text(sheet.scale_line, estimate_column()), " Grade");
    EXPECT_EQ(screen_row(5 + new_key), sheet.keys[new_key]);

    type("5");
    run_until_waiting();
    // An extra credit weight is shown beside the total but not added to it.
    EXPECT_EQ(sheet.total_percent, 100.0);
    EXPECT_EQ(sheet.keys[new_key].substr(34), pad_right(" Total % 100.0 (+   5.0 Extra Credit)", 46));

    go_to(0, FIELD_WEIGHT);
    // Blanks the 60 of HW-, then replaces the 40 of T- with 12.5, which leaves 12.5 as the total.
    feed_key(' ');
    feed_scan(SCAN_DOWN);
    feed_text("12.5");
    feed_key(CODE_ENTER);
    run_until_waiting();
    EXPECT_EQ(sheet.total_percent, 12.5);
    EXPECT_EQ(sheet.keys[new_key].substr(34, 14), " Total %  12.5");

    go_to(1, FIELD_WEIGHT);
    type(" ");
    run_until_waiting();
    // EC- still has its weight of 5, but extra credit alone does not make a total percent, so only
    // the no-credit count remains.
    EXPECT_EQ(sheet.total_percent, 0.0);
    EXPECT_EQ(sheet.keys[new_key], pad_right("        2 No-credit-keys", 80));
    EXPECT_EQ(cell_text(sheet.max_line, total_column()), " Point");
    EXPECT_EQ(cell_text(sheet.scale_line, estimate_column()), " Point");

    // Without no-credit key prefixes the count gives way to blanks.
    go_to(3, FIELD_DESCRIPTION);
    // Without its leading '#' the key is no longer a no-credit key and drops out of the count.
    type("Notes");
    feed_scan(SCAN_DOWN);
    type("More notes");
    run_until_waiting();
    EXPECT_EQ(sheet.keys[new_key], std::string(80, ' '));
}

TEST(KeysScreen, DeletingAKeyPrefix) {
    standard_sheet();
    go_to(HW, FIELD_PREFIX);
    feed_scan(SCAN_DEL);
    run_until_waiting();
    EXPECT_EQ(screen_text(1, 0, 35), "Delete key: HW-    confirm (y or n)");
    // The key prefix starts at column 12, right after "Delete key: ".
    EXPECT_TRUE(is_highlighted(1, 12));

    // Columns HW-1 and HW-12 still use it.
    feed_scan(SCAN_DEL);
    // The question from the run before was dropped, so Del is fed again before the answer.
    feed_key('y');
    run_until_waiting();
    EXPECT_EQ(shown_error(), "this key-prefix must first be deleted from the gradesheet.");
    EXPECT_EQ(find_key_prefix("HW-"), HW);
    EXPECT_EQ(key_prefix_count(), 5);

    for (int answer : {int('n'), CODE_ESC}) {
        standard_sheet();
        go_to(TEST, FIELD_PREFIX);
        feed_scan(SCAN_DEL);
        feed_key(answer);
        run_until_waiting();
        EXPECT_EQ(find_key_prefix(" T-"), TEST);
        EXPECT_EQ(screen_row(1), std::string(80, ' '));
    }

    standard_sheet();
    sheet.keys[NOTE].replace(8, 11, "Attendance ");  // a credit key with a weight, unused
    // With the 40 of HW- this makes a total of 60, so the total must change when the key is
    // deleted.
    sheet.keys[NOTE].replace(44, 4, "  20");
    // The line was edited directly, past the screen, so the totals have to be brought up to date
    // by hand.
    recompute_key_totals();
    ASSERT_EQ(sheet.total_percent, 60.0);
    go_to(NOTE, FIELD_PREFIX);
    feed_scan(SCAN_DEL);
    feed_key('y');
    run_until_waiting();
    EXPECT_EQ(key_prefix_count(), 4);
    EXPECT_EQ(find_key_prefix("NC-"), -1);
    // The later key moves up into the freed row while the cursor keeps its row number, so it now
    // stands on T-.
    EXPECT_EQ(sheet.keys[NOTE].substr(0, 3), " T-");
    EXPECT_EQ(sheet.view.keys_row, NOTE);
    EXPECT_EQ(sheet.total_percent, 40.0);
    EXPECT_EQ(sheet.keys.back().substr(34, 14), " Total %  40.0");
    EXPECT_TRUE(run_flags.keys_changed);

    // Del off the prefix field, or on the new-key line, deletes nothing.
    for (auto [row, field] : {std::pair{TEST, FIELD_DESCRIPTION}, std::pair{NEW_KEY, FIELD_PREFIX}}) {
        standard_sheet();
        go_to(row, field);
        feed_scan(SCAN_DEL);
        run_until_waiting();
        EXPECT_EQ(screen_row(1), std::string(80, ' '));
        EXPECT_EQ(key_prefix_count(), 5);
    }
}

TEST(KeysScreen, DeletingTheLastKeyPrefixLeavesTheCursorOnTheNewKeyLine) {
    fixture::reset();
    fixture::add_key({"A-", "", "10"});
    fixture::add_key({"B-", "", "10"});
    go_to(1, FIELD_PREFIX);
    feed_scan(SCAN_DEL);
    // A capital Y confirms as well.
    feed_key('Y');
    run_until_waiting();
    // One key prefix and the new-key line, which has moved up to the cursor's row.
    EXPECT_EQ(key_line_count(), 2);
    EXPECT_EQ(sheet.view.keys_row, 1);
    EXPECT_TRUE(is_highlighted(6, 0));
    // The list is one line shorter, so the row that showed its old last line must be blank.
    EXPECT_EQ(screen_row(7), std::string(80, ' '));
}

TEST(KeysScreen, HelpDropsTypedTextAndRedraws) {
    standard_sheet();
    go_to(HW, FIELD_MAX_GRADE);
    feed_text("50");
    feed_scan(SCAN_F1);
    run_until_waiting();
    EXPECT_EQ(screen_text(0, 50, 13), "Edit Key Help");
    EXPECT_EQ(screen_text(0, 1, 23), "18 Key Prefixes Maximum");
    EXPECT_EQ(screen_text(19, 1, 60), "Delete key prefix Highlight Key prefix and press 'Del' key. ");
    EXPECT_EQ(screen_text(11, 19, 30), "doc/guide.md, Optional grading");
    EXPECT_EQ(screen_text(21, 1, 67), "Letter grading    A Max Grade may also be a letter grade (A+ to F).");
    EXPECT_EQ(screen_text(22, 1, 26), "Press any key to continue.");
    // The edit screen shows the keys header on this row, so blanks here prove the clearing.
    EXPECT_EQ(screen_row(3), std::string(80, ' '));  // the screen was cleared first
    EXPECT_EQ(cursor_row(), 22);
    EXPECT_EQ(cursor_col(), 28);

    // The last run ended inside the help, so this one opens it anew and needs its own key to close
    // it.
    feed_scan(SCAN_F1);
    feed_scan(SCAN_DOWN);  // consumed whole by the help screen
    run_until_waiting();
    EXPECT_EQ(field_of(HW, FIELD_MAX_GRADE), "   10");
    EXPECT_EQ(sheet.view.keys_row, HW);
    EXPECT_EQ(screen_row(2).substr(0, 3), "Key");
    EXPECT_EQ(screen_row(5), sheet.keys[HW]);
}

TEST(KeysScreen, OpeningClearsTheKeysChangedFlagAndKeepsTheCursor) {
    standard_sheet();
    // Set beforehand, since a flag that was already false would not show that opening clears it.
    run_flags.keys_changed = true;
    go_to(TEST, 8);
    run_until_waiting();
    EXPECT_FALSE(run_flags.keys_changed);
    EXPECT_EQ(sheet.view.keys_row, TEST);
    EXPECT_EQ(sheet.view.keys_field, 8);
}

TEST(KeysScreen, CursorOutsideTheListIsBroughtBack) {
    standard_sheet();
    go_to(40, 7);
    run_until_waiting();
    EXPECT_EQ(sheet.view.keys_row, NEW_KEY);
    // The new-key line has just the prefix field, so field 7 cannot be kept there.
    EXPECT_EQ(sheet.view.keys_field, FIELD_PREFIX);
    go_to(KEYS_HEADER_ROW, 2);
    run_until_waiting();
    EXPECT_EQ(sheet.view.keys_field, FIELD_THRESHOLD_A);
}

TEST(KeysScreen, EscNeedsAMaxGradeOnEveryKeyPrefix) {
    fixture::reset();
    fixture::add_key({"HW-", "Homework", "10"});
    fixture::add_key({"Q-", "Quiz", ""});
    fixture::add_key({"T-", "Tests", ""});
    go_to(1, FIELD_MAX_GRADE);
    feed_key(CODE_ESC);
    run_until_waiting();
    EXPECT_EQ(shown_error(), "each key-prefix must have a 'Max Grade' assigned.");

    // Text typed before the refused Esc is taken as if Enter had ended it.
    feed_text("20");
    // T- still lacks a Max Grade, so Esc is refused. The space acknowledges that message, and only
    // then is "20" stored.
    feed_key(CODE_ESC);
    feed_key(' ');
    run_until_waiting();
    EXPECT_EQ(field_of(1, FIELD_MAX_GRADE), "   20");

    // ... and checked like any other text.
    feed_scan(SCAN_DOWN);
    feed_text("0");
    feed_key(CODE_ESC);
    // Acknowledges the message about missing Max Grades; the check of "0" comes after it, and its
    // own error is the one left on the screen.
    feed_key(' ');
    run_until_waiting();
    EXPECT_EQ(shown_error(), "must be greater than 0 and less than 10,000 or 'V'");
    EXPECT_EQ(field_of(2, FIELD_MAX_GRADE), "     ");

    go_to(0, FIELD_PREFIX);
    feed_key(CODE_ESC);
    feed_key(' ');
    feed_scan(SCAN_DOWN);
    feed_scan(SCAN_DOWN);
    feed_scan(SCAN_RIGHT);
    feed_scan(SCAN_RIGHT);
    type("100");
    // Every key prefix now has a Max Grade, so Esc leaves at once and drops this text unchecked,
    // although it would not be a valid Max Grade.
    feed_text("ignored");
    feed_key(CODE_ESC);
    // Also checks that the keys were used up, so an Esc that left too early would fail here.
    run_to_end();
    EXPECT_EQ(field_of(2, FIELD_MAX_GRADE), "  100");
    EXPECT_FALSE(run_flags.keys_changed);  // the recalculation has run
}

TEST(KeysScreen, LeavingRecalculatesOnlyAfterAFieldChange) {
    fixture::reset();
    fixture::add_key({"HW-", "Homework", "10"});
    fixture::add_column("HW-1", "10");
    int student = fixture::add_student("Ann");
    fixture::set_entry(student, 0, "8");
    go_to(0, FIELD_PREFIX);
    type("h-");
    feed_key(CODE_ESC);
    run_to_end();
    // The entry of 8 would give a total if grades were calculated, so the blank cell shows that
    // they were not.
    EXPECT_EQ(fixture::cell(student, total_column()), "      ");  // renaming alone recalculates nothing

    go_to(0, FIELD_WEIGHT);
    type("100");
    feed_key(CODE_ESC);
    run_to_end();
    EXPECT_FALSE(run_flags.keys_changed);
    // Checks only that a total was written, not its value.
    EXPECT_NE(fixture::cell(student, total_column()), "      ");
}

}  // namespace
