/*
 * Tests inserting and deleting students and graded columns, and changing a column's description,
 * on a small computed gradesheet. Each test rebuilds the sheet through the fixture, queues the
 * keys it needs, runs the operation, then reads back rows and statistics cells. Sheet, key queue
 * and screen are shared state, so keys must be queued before the call that reads them. A prompt
 * that finds the queue empty ends in KeysExhausted, which refusal() and question() catch to return
 * the text still on screen. Comparing snapshot() before and after shows that a refused or
 * abandoned edit changed nothing.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "editor/column_dialog.h"
#include "editor/columns.h"
#include "editor/entry.h"
#include "editor/students.h"
#include "editor_support.h"
#include "fixture.h"
#include "followed.h"
#include "grading/recalc.h"
#include "prompt/messages.h"

using namespace app;
using namespace editor;
using namespace model;
using namespace prompt;
using namespace screen;

using namespace grading;

using editor_support::place;
using editor_support::question;
using editor_support::refusal;
using editor_support::snapshot;

namespace {

// Points mode: Q- (Max Grade 10) with, *B- extra credit
// (Max Grade 5) with B-1, V- variable; students ADAMS, BAKER, CARTER.
void column_sheet() {
    fixture::reset();
    fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "10"});
    fixture::add_key({.prefix = "B-", .description = "*Bonus", .max_grade = "5"});
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "20"});
    fixture::add_key({.prefix = "XC-", .description = "*Extra", .max_grade = "5"});
    fixture::add_key({.prefix = "V-", .description = "Var", .max_grade = "V"});
    fixture::add_column("Q-1", "10", "first quiz");
    fixture::add_column("Q-2", "10", "second quiz");
    fixture::add_column("B-1", "5", "bonus");
    fixture::add_column("XC-1", "5", "extra");
    fixture::add_student("ADAMS");
    fixture::add_student("BAKER");
    fixture::add_student("CARTER");
    // Points earned: ADAMS 8, BAKER 6 + 10 = 16, CARTER 4 from the bonus column. XC-1 stays empty,
    // so its missing count equals the number of students. The totals and counts expected below
    // depend on these entries.
    fixture::set_entry(0, 0, "8");
    fixture::set_entry(1, 0, "6");
    fixture::set_entry(1, 1, "10");
    fixture::set_entry(2, 2, "4");
    recalculate_all(fixture::storage);
}

// Looks up missing_row() on every call, because the statistics lines lie below the students and
// move when one is added or removed. The count comes back as shown, right-aligned in six
// characters.
std::string missing(int column) { return fixture::cell(missing_row(), column); }

// A student line without name or entries, computed: Total and Est. 0.0.
std::string computed_blank_student() {
    std::string line(line_width(), ' ');
    set_cell(line, total_column(), "   0.0");
    set_cell(line, estimate_column(), "   0.0");
    return line;
}

}  // namespace

TEST(InsertLine, KeyListLineWithoutCounts) {
    column_sheet();
    std::string before = missing(0);
    insert_line(sheet.keys, 1, false);
    ASSERT_EQ(key_line_count(), 7);
    EXPECT_EQ(sheet.keys[1], std::string(80, ' '));
    EXPECT_EQ(sheet.keys[2].substr(0, 3), " B-");
    EXPECT_EQ(missing(0), before);
}

TEST(InsertStudentLine, BlankStudentAboveRaisesEveryMissingCount) {
    column_sheet();
    EXPECT_EQ(missing(0), "     1");
    EXPECT_EQ(missing(3), "     3");
    // The blank student lacks every entry, so each count rises by one: Q-1 from 1 to 2, Q-2 and
    // B-1 from 2 to 3, XC-1 from 3 to 4.
    EXPECT_EQ(followed::insert_student_line_at(fixture::storage, 0), ACCEPTED);
    ASSERT_EQ(student_count(), 4);
    EXPECT_EQ(sheet.rows[0], computed_blank_student());
    EXPECT_EQ(sheet.rows[1].substr(0, 5), "ADAMS");
    EXPECT_EQ(missing(0), "     2");
    EXPECT_EQ(missing(1), "     3");
    EXPECT_EQ(missing(2), "     3");
    EXPECT_EQ(missing(3), "     4");
    // From the new-student line it inserts there; on a statistics line nothing.
    EXPECT_EQ(followed::insert_student_line_at(fixture::storage, new_student_row()), ACCEPTED);
    EXPECT_EQ(student_count(), 5);
    EXPECT_EQ(sheet.rows[4], computed_blank_student());
    std::string before = snapshot();
    for (int row : {average_row(), -1})
        EXPECT_EQ(followed::insert_student_line_at(fixture::storage, row), MSG_CALCULATED_FIELD) << row;
    EXPECT_EQ(snapshot(), before);
}

TEST(InsertStudentLine, RefusedAtTwoHundredStudents) {
    fixture::reset();
    for (int i = 0; i < MAX_STUDENTS; ++i) fixture::add_student("S" + std::to_string(i));
    std::string before = snapshot();
    EXPECT_EQ(followed::insert_student_line_at(fixture::storage, 5), MSG_TOO_MANY_STUDENTS);
    EXPECT_EQ(snapshot(), before);
    // The Ins key shows the refusal.
    place(-1, 5);
    // Only the Ins key is queued. The step uses it up, shows the refusal and runs dry at the
    // acknowledgement, where refusal() reads the text.
    feed_scan(SCAN_INS);
    // Nothing of the status line shows behind the message.
    EXPECT_EQ(refusal([] { gradesheet_step(); }), "the maximum number of students have been added.");
    EXPECT_EQ(snapshot(), before);
}

TEST(DeleteStudent, QuestionAndAnswers) {
    column_sheet();
    // The I.D. field takes the first six characters of a line, the number filling five of them, so
    // names start at position 6 in the checks below.
    add_id_field(6);
    sheet.rows[1].replace(0, 5, "   42");
    EXPECT_EQ(question([] { followed::delete_student_at(fixture::storage, 1, DeleteMode::ASKED); }),
              "Delete student:    42 BAKER               confirm (y or n)");
    EXPECT_TRUE(is_highlighted(1, 0));
    std::string before = snapshot();
    for (int answer : {int('n'), CODE_ESC, int('N')}) {
        feed_key(answer);
        EXPECT_EQ(followed::delete_student_at(fixture::storage, 1, DeleteMode::ASKED), prompt::TOLD);
        EXPECT_EQ(snapshot(), before);
    }
    feed_key('y');
    EXPECT_EQ(followed::delete_student_at(fixture::storage, 1, DeleteMode::ASKED), ACCEPTED);
    // CARTER moves up to row 1. Only BAKER had a Q-2 entry, so both remaining students lack one.
    // The Total average becomes (8 + 4) / 2 = 6.0.
    ASSERT_EQ(student_count(), 2);
    EXPECT_EQ(sheet.rows[1].substr(6, 6), "CARTER");
    // Statistics of every column follow: Q-1 keeps only 8.
    EXPECT_EQ(missing(0), "     1");
    EXPECT_EQ(missing(1), "     2");
    // Totals left: ADAMS 8.0 and CARTER 4.0 (extra credit).
    EXPECT_EQ(fixture::cell(average_row(), total_column()), "   6.0");
}

TEST(DeleteStudent, SilentDeletesWithoutQuestionOrStatistics) {
    column_sheet();
    EXPECT_EQ(followed::delete_student_at(fixture::storage, 0, DeleteMode::QUIET), ACCEPTED);
    EXPECT_EQ(keys_pending(), 0);
    EXPECT_EQ(student_count(), 2);
    EXPECT_EQ(missing(0), "     1");  // not recomputed
    recalculate_columns(fixture::storage);
    EXPECT_EQ(missing(0), "     1");
    // The calculated lists lost ADAMS: the Totals left are 16.0 and 4.0.
    EXPECT_EQ(fixture::cell(missing_row(), total_column()), "     0");
    // BAKER's 16 and CARTER's 4 give 20 / 2 = 10.0. If the 8 of ADAMS were still in the list, the
    // result would be 28 / 3, about 9.3.
    EXPECT_EQ(fixture::cell(average_row(), total_column()), "  10.0");
}

TEST(DeleteColumn, QuestionAnswersAndRecalculation) {
    column_sheet();
    std::string total_before = fixture::cell(1, total_column());
    EXPECT_EQ(question([] { followed::delete_column_at(fixture::storage, 1, DeleteMode::ASKED); }),
              "Delete column: '   Q-2 second quiz         ' confirm (y or n)");
    std::string before = snapshot();
    for (int answer : {int('n'), CODE_ESC}) {
        feed_key(answer);
        EXPECT_EQ(followed::delete_column_at(fixture::storage, 1, DeleteMode::ASKED), prompt::TOLD);
        EXPECT_EQ(snapshot(), before);
    }
    // Read before the deletion, since line_width() shrinks with it. A graded column takes six
    // characters in every line, and a row that kept its old length would have its later cells out
    // of place.
    int width = line_width();
    feed_key('y');
    EXPECT_EQ(followed::delete_column_at(fixture::storage, 1, DeleteMode::ASKED), ACCEPTED);
    ASSERT_EQ(graded_count(), 3);
    EXPECT_EQ(line_width(), width - 6);
    for (const std::string& row : sheet.rows) EXPECT_EQ(static_cast<int>(row.size()), width - 6);
    EXPECT_EQ(column_key(1), "   B-1");
    EXPECT_EQ(column_description(1), "bonus               ");
    // BAKER loses the 10 of Q-2: 16 points become 6.
    EXPECT_NE(fixture::cell(1, total_column()), total_before);
    EXPECT_EQ(fixture::cell(1, total_column()), "   6.0");
    EXPECT_EQ(fixture::cell(average_row(), total_column()), "   6.0");  // 8, 6, 4
}

TEST(DeleteColumn, LastGradedColumnLeavesTheCursorOnTotal) {
    column_sheet();
    // Index 3 is XC-1, the last graded column. With it gone the graded columns are 0 to 2, so the
    // same index now means Total.
    place(3, 0);
    EXPECT_EQ(followed::delete_column_at(fixture::storage, 3, DeleteMode::QUIET), ACCEPTED);
    EXPECT_EQ(graded_count(), 3);
    EXPECT_EQ(sheet.view.first_col + sheet.view.cursor_col, total_column());
}

TEST(InsertColumn, NewColumnInFrontOfTheCurrentOne) {
    column_sheet();
    // Key and description are the only answers needed, because Q- already fixes the Max Grade at
    // 10. The small q is stored as a capital.
    feed_text("q-3\rthird quiz\r");
    followed::ask_and_insert_column(fixture::storage, 1);
    EXPECT_EQ(keys_pending(), 0);
    ASSERT_EQ(graded_count(), 5);
    EXPECT_EQ(column_key(1), "   Q-3");
    EXPECT_EQ(column_max(1), "    10");
    EXPECT_EQ(column_scale(1), "    +0");
    EXPECT_EQ(column_description(1), "third quiz          ");
    EXPECT_EQ(column_key(2), "   Q-2");
    EXPECT_EQ(missing(1), "     3");
    // Est. projects the points earned so far onto all possible points: 8 / 10 * 30 = 24.0. The
    // empty Q-2 and Q-3 cells therefore do not count as zeros.
    EXPECT_EQ(fixture::cell(0, 1), "      ");
    // Points mode: ADAMS 8 of now 30 possible credit points.
    EXPECT_EQ(fixture::cell(0, estimate_column()), "  24.0");
}

TEST(InsertColumn, FromTotalAppendsAndTwoLetterKeys) {
    column_sheet();
    feed_text("hw-12\rHomework twelve\r");
    followed::ask_and_insert_column(fixture::storage, total_column());
    ASSERT_EQ(graded_count(), 5);
    EXPECT_EQ(column_key(4), " HW-12");
    EXPECT_EQ(column_max(4), "    20");
    EXPECT_EQ(column_key(5), " Total");
}

TEST(InsertColumn, VariableKeyPrefixAsksForTheMaxGrade) {
    column_sheet();
    feed_text("v-1\rvariable\r");
    // The blank after each wrong value acknowledges the message, then the Max Grade alone is asked
    // again, so 50 is taken at the fourth try without retyping key or description.
    feed_text("123456\r ");  // too long
    feed_text("1000\r ");    // above 999
    feed_text("0\r ");
    feed_text("50\r");
    followed::ask_and_insert_column(fixture::storage, 0);
    EXPECT_EQ(keys_pending(), 0);
    EXPECT_EQ(column_key(0), "   V-1");
    EXPECT_EQ(column_max(0), "    50");

    column_sheet();
    feed_text("v-1\rvariable\r1000\r");
    EXPECT_EQ(refusal([] { followed::ask_and_insert_column(fixture::storage, 0); }),
              "must be 4 digits max from 0 - 9999.");
    column_sheet();
    feed_text("v-1\rvariable\r123456\r");
    EXPECT_EQ(refusal([] { followed::ask_and_insert_column(fixture::storage, 0); }),
              "too many characters for this field.");
}

TEST(InsertColumn, DialogRefusalsAskTheFieldAgain) {
    struct {
        std::string key, message;
    } cases[] = {
        {"X-123", "must be a valid key-prefix & 1 or 2 characters"},
        {"Q 1", "must be a valid key-prefix & 1 or 2 characters"},
        {"Q-", "must be a valid key-prefix & 1 or 2 characters"},
        {"Q--1", "must be a valid key-prefix & 1 or 2 characters"},
        {"QQ--", "must be a valid key-prefix & 1 or 2 characters"},
        {"QQ-", "must be a valid key-prefix & 1 or 2 characters"},
        {"HWK-1", "must be a valid key-prefix & 1 or 2 characters"},
        {"", "must be a valid key-prefix & 1 or 2 characters"},
        {"T-1", "invalid key-prefix"},
        {"TT-1", "invalid key-prefix"},
        {"b-2", "extra credit keys can only have one gradesheet entry."},
        {"XC-2", "extra credit keys can only have one gradesheet entry."},
        {"q-2", "this key already exists"},
        {"Q-2", "this key already exists"},
    };
    // The cases run from malformed keys through unknown prefixes to keys the sheet can't take. T-1
    // is well formed, but no T- is in the key list. b-2 fits B-, whose single column is B-1. q-2
    // shows that the comparison with existing keys ignores case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        column_sheet();
        std::string before = snapshot();
        feed_text(c.key + "\r");
        EXPECT_EQ(refusal([] { followed::ask_and_insert_column(fixture::storage, 0); }), c.message);
        EXPECT_EQ(snapshot(), before);
        // After the acknowledgement the key is asked again; Esc abandons.
        feed_text(c.key + "\r ");
        feed_key(CODE_ESC);
        followed::ask_and_insert_column(fixture::storage, 0);
        // An empty queue shows that the key really was asked a second time; otherwise the Esc
        // would be left over.
        EXPECT_EQ(keys_pending(), 0);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(screen_text(0, 0, 5), "key: ");
    }
}

TEST(InsertColumn, DescriptionMustBeOneToTwentyCharacters) {
    column_sheet();
    feed_text("Q-3\r\r");
    EXPECT_EQ(refusal([] { followed::ask_and_insert_column(fixture::storage, 0); }), "must be 1 to 20 characters");
    column_sheet();
    // A to U makes 21 letters, one over the limit.
    feed_text("Q-3\rABCDEFGHIJKLMNOPQRSTU\r ");
    feed_key(CODE_ESC);
    std::string before = snapshot();
    followed::ask_and_insert_column(fixture::storage, 0);
    EXPECT_EQ(snapshot(), before);
}

TEST(InsertColumn, TheTwoHundredAndFirstColumnIsRefused) {
    column_sheet();
    for (int k = graded_count(); k < MAX_GRADED_COLUMNS; ++k) fixture::add_column("Q-" + std::to_string(k), "10");
    std::string before = snapshot();
    // No keys are queued, so getting the refusal at all shows that the limit is checked before the
    // dialog asks for a key.
    EXPECT_EQ(refusal([] { followed::ask_and_insert_column(fixture::storage, 0); }),
              "the maximum number of columns have been added.");
    EXPECT_EQ(snapshot(), before);
}

TEST(ChangeDescription, OnlyAfterYes) {
    column_sheet();
    // Called only to stop at the prompt. The result is dropped because question() reads row 1,
    // while this prompt stands on row 0.
    question([] { change_description(1); });
    EXPECT_EQ(screen_text(0, 0, 43), "Change description for key    Q-2  (y or n)");
    for (int key : {int('n'), CODE_ESC, int('N')}) {
        feed_key(key);
        change_description(1);
        EXPECT_EQ(column_description(1), "second quiz         ");
    }
    feed_scan(SCAN_DOWN);
    change_description(1);
    EXPECT_EQ(keys_pending(), 0);
    EXPECT_EQ(column_description(1), "second quiz         ");
    // The x is passed over and the question stays open. Taken as a no, it would leave the y and
    // the new text unread.
    feed_key('x');
    feed_key('y');
    feed_text("Quiz two\r");
    change_description(1);
    EXPECT_EQ(column_description(1), "Quiz two            ");
    EXPECT_EQ(column_key(1), "   Q-2");
    feed_key('y');
    feed_text("Other");
    feed_key(CODE_ESC);
    change_description(1);
    EXPECT_EQ(column_description(1), "Quiz two            ");
}

TEST(GradesheetStepColumns, InsDelAndUpThroughTheCommandHandler) {
    column_sheet();
    place(-1, 1);
    feed_scan(SCAN_INS);
    gradesheet_step();
    EXPECT_EQ(student_count(), 4);
    EXPECT_EQ(sheet.rows[1], computed_blank_student());

    feed_scan(SCAN_DEL);
    feed_key('y');
    gradesheet_step();
    EXPECT_EQ(student_count(), 3);
    EXPECT_EQ(sheet.rows[1].substr(0, 5), "BAKER");

    // Del on a graded column only from the top row line.
    place(0, 1);
    feed_scan(SCAN_DEL);
    // No answer is queued: if Del asked to confirm here, the step would end in KeysExhausted.
    gradesheet_step();
    EXPECT_EQ(graded_count(), 4);
    EXPECT_EQ(keys_pending(), 0);

    place(0, 0);
    feed_scan(SCAN_INS);
    feed_text("Q-9\rninth\r");
    gradesheet_step();
    ASSERT_EQ(graded_count(), 5);
    EXPECT_EQ(column_key(0), "   Q-9");

    place(0, -2);
    // On the Max Grade line Up starts the description change. The y answers its question, and the
    // rest up to Enter is the new text.
    feed_scan(SCAN_UP);
    feed_text("yrenamed\r");
    gradesheet_step();
    EXPECT_EQ(column_description(0), "renamed             ");
    EXPECT_EQ(keys_pending(), 0);
}
