/*
 * Tests how typed text becomes an I.D., name, grade, Max Grade or scale, first by calling
 * enter_text directly and then through gradesheet_step with the key that ends the typing. A test
 * builds a sheet, places the cursor, and queues answers for the questions it expects; the cursor
 * alone decides which field is written and which rules apply. Text is checked first, then a field
 * with content asks before it is replaced, and a store recomputes the affected results while
 * calculation is on. Cursor, sheet, key queue and run flags are shared, so the set-up must come
 * before each call.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "editor/entry.h"
#include "editor_support.h"
#include "fixture.h"
#include "followed.h"
#include "grading/recalc.h"
#include "prompt/messages.h"

using namespace app;
using namespace editor;
using namespace model;
using namespace screen;

using namespace grading;

using editor_support::place;
using prompt::ACCEPTED;
using editor_support::refusal;
using editor_support::snapshot;

namespace {

// The text the user typed before the key that ends it.
std::string typed;

// I.D. field of 5, columns Q-1 (max 10), L-1 (letter-graded), V-1
// (variable, max 20); students ADAMS and BAKER; points mode.
void entry_sheet() {
    fixture::reset();
    add_id_field(6);
    fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "10"});
    fixture::add_key({.prefix = "L-", .description = "Lab", .max_grade = "A"});
    fixture::add_key({.prefix = "V-", .description = "Var", .max_grade = "V"});
    fixture::add_column("Q-1", "10");
    fixture::add_column("L-1", "A ");
    fixture::add_column("V-1", "20");
    fixture::add_student("ADAMS");
    fixture::add_student("BAKER");
}

std::string field_at(int column, int row) {
    // Row -2 is the Max Grade line and -1 the scale line; others index sheet.rows. Columns -2 and
    // -1 are I.D. and name, which have their own widths, so cell_text serves only columns from 0
    // up.
    const std::string& line = row == -2 ? sheet.max_line : row == -1 ? sheet.scale_line : sheet.rows[row];
    if (column == -2) return line.substr(0, 5);
    if (column == -1) return line.substr(sheet.id_width, 20);
    return std::string(cell_text(line, column));
}

struct EntryCase {
    int column;
    int row;
    std::string text;
    std::string message;  // empty: accepted
    std::string stored;   // the field afterwards when accepted
};

}  // namespace

TEST(EnterText, AcceptsAndRefusesByColumnAndRow) {
    const std::string m13 = "calculated field - can not be changed.";
    const std::string m15 = "too many characters for this field.";
    const std::string m16 = "must be a numeric value preceeded by '+', '-' or '*'.";
    const std::string m22 = "must be a valid letter grade.";
    const std::string m39 = "Max_grade can only be changed on variable-Max-grade keys.";
    const std::string m40 = "must be grater than 0 and less then 10,000";
    // With two students, row 2 is the new-student line and the statistics start at row 3; column 3
    // is Total. The 105 is accepted although Q-1 has a Max Grade of 10, so that is no upper limit
    // for an entry. Letter grades become capitals with the letter in the fifth place and the sign,
    // or a blank, in the sixth. F+ is valid but F- is not.
    const EntryCase cases[] = {
        {-2, 0, "123456", m15 + " (5 max for an I.D.)", ""},
        {-2, 0, "12345", "", "12345"},
        {-1, 0, "ABCDEFGHIJKLMNOPQRSTU", m15 + " (20 max for a name)", ""},
        {0, 0, "123456", m15 + " (5 max for an entry)", ""},
        {0, 0, "105", "", "   105"},
        {0, 0, "8.5", "", "   8.5"},
        {0, 0, "-5", "data must be a numeric value.", ""},
        {0, 0, "1 2", "data must be a numeric value.", ""},
        {0, 0, "A", "data must be a numeric value.", ""},
        {3, 0, "5", m13, ""},
        {5, 1, "5", m13, ""},
        {1, 0, "a", "", "    A "},
        {1, 0, "b-", "", "    B-"},
        {1, 0, "f+", "", "    F+"},
        {1, 0, "F-", m22, ""},
        {1, 0, "AB", m22, ""},
        {1, 0, "X", m22, ""},
        {1, 0, "85", m22, ""},
        {0, -2, "20", m39, ""},
        {2, -2, "0", m40, ""},
        {2, -2, "10000", m40, ""},
        {2, -2, "V", m40, ""},
        {0, -1, "5", m16, ""},
        {0, -1, "+", m16, ""},
        {0, -1, "+x", m16, ""},
        {0, 2, "8", m13, ""},   // new-student line, a cell
        {0, 3, "8", m13, ""},   // a statistics line
        {-1, 4, "X", m13, ""},  // a statistics line, name column
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row) + " '" + c.text + "'");
        entry_sheet();
        place(c.column, c.row);
        // The lambdas below capture nothing, so the text reaches them through this variable.
        typed = c.text;
        std::string before = snapshot();
        if (!c.message.empty()) {
            EXPECT_EQ(refusal([] { followed::enter_text(fixture::storage, typed); }), c.message);
            EXPECT_EQ(snapshot(), before);
            // The first call ran dry at the message. This blank acknowledges it, so the second
            // call can return and its result be checked.
            feed_key(' ');
            EXPECT_EQ(followed::enter_text(fixture::storage, typed), prompt::TOLD);
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(keys_pending(), 0);
        } else {
            EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
            EXPECT_EQ(field_at(c.column, c.row), c.stored);
        }
    }
}

TEST(EnterText, HeaderEntriesAfterTheReplaceQuestion) {
    struct {
        int column, row;
        std::string text, stored;
    } cases[] = {
        {2, -2, "9999", "  9999"}, {2, -2, "12.5", "  12.5"}, {0, -1, "+5", "    +5"},
        {0, -1, "*1.1", "  *1.1"}, {3, -1, "-2.5", "  -2.5"},  // the Total column's scale
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        entry_sheet();
        place(c.column, c.row);
        typed = c.text;
        // These fields already have content, such as the 20 of V-1, so storing needs a yes, unlike
        // the empty cells in the table above.
        feed_key('y');
        EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
        EXPECT_EQ(field_at(c.column, c.row), c.stored);
    }
}

TEST(EnterText, ReplaceQuestionShowsOldAndNewContent) {
    entry_sheet();
    fixture::set_entry(0, 0, "90");
    place(0, 0);
    typed = "85";
    EXPECT_EQ(editor_support::question([] { followed::enter_text(fixture::storage, typed); }),
              "Replace '    90' with '    85'    confirm (y or n)");
    EXPECT_TRUE(is_highlighted(1, 0));
    EXPECT_EQ(fixture::cell(0, 0), "    90");

    // Esc and other keys are ignored; n keeps the entry but counts as an answer.
    feed_key(CODE_ESC);
    feed_key('x');
    feed_key('N');
    // A no still returns ACCEPTED, whereas refused text returns TOLD. The caller can then carry
    // out the key that ended the typing.
    EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
    EXPECT_EQ(fixture::cell(0, 0), "    90");
    EXPECT_EQ(screen_row(1), std::string(80, ' '));

    feed_key(CODE_ESC);
    feed_key('Y');
    EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
    EXPECT_EQ(fixture::cell(0, 0), "    85");
}

TEST(EnterText, BlankRemovesAnEntryOnlyAfterTheQuestion) {
    entry_sheet();
    fixture::set_entry(0, 0, "90");
    place(0, 0);
    typed = " ";
    feed_key('y');
    EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
    EXPECT_EQ(fixture::cell(0, 0), "      ");
    // An empty cell is not asked about: no key is needed.
    EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
    // The second call had no answer queued, so a question would have thrown KeysExhausted.
    EXPECT_EQ(keys_pending(), 0);
    // The name and I.D. fields are replaced the same way.
    place(-1, 1);
    typed = "BROWN";
    feed_key('y');
    EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
    EXPECT_EQ(field_at(-1, 1), "BROWN               ");
}

TEST(EnterText, NameOnTheNewStudentLineAddsAStudent) {
    entry_sheet();
    fixture::set_entry(0, 0, "8");
    recalculate_all(fixture::storage);
    EXPECT_EQ(fixture::cell(missing_row(), 0), "     1");
    EXPECT_EQ(fixture::cell(missing_row(), 1), "     2");
    place(-1, new_student_row());
    typed = "CARTER";
    // The new-student line is blank, so nothing is asked. CARTER has no entries and raises each
    // missing count by one: Q-1 from 1 to 2, L-1 and V-1 from 2 to 3.
    EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
    ASSERT_EQ(student_count(), 3);
    EXPECT_EQ(field_at(-1, 2), "CARTER              ");
    // A fresh blank line must follow the added student, or the I.D. typed further down would have
    // nowhere to go.
    EXPECT_EQ(sheet.rows[new_student_row()], std::string(line_width(), ' '));
    for (int k = 0; k < graded_count(); ++k) EXPECT_EQ(fixture::cell(missing_row(), k), k == 0 ? "     2" : "     3");
    // The new student is computed: no entries give Total 0.0.
    EXPECT_EQ(fixture::cell(2, total_column()), "   0.0");
    // An I.D. typed there adds a student too.
    place(-2, new_student_row());
    typed = "77";
    EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
    EXPECT_EQ(student_count(), 4);
    EXPECT_EQ(sheet.rows[3].substr(0, 6), "   77 ");
}

TEST(EnterText, TheTwoHundredAndFirstStudentIsRefused) {
    fixture::reset();
    for (int i = 0; i < MAX_STUDENTS; ++i) fixture::add_student("S" + std::to_string(i));
    place(-1, new_student_row());
    typed = "ONE MORE";
    std::string before = editor_support::snapshot();
    EXPECT_EQ(refusal([] { followed::enter_text(fixture::storage, typed); }),
              "the maximum number of students have been added.");
    EXPECT_EQ(editor_support::snapshot(), before);
}

namespace {

// Percentage mode: Q- (Max Grade 10, 100 %), columns, students
// ADAMS and BAKER computed.
void computed_sheet() {
    fixture::reset();
    fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "10", .weight = "100"});
    fixture::add_key({.prefix = "V-", .description = "Var", .max_grade = "V", .weight = ""});
    fixture::add_column("Q-1", "10");
    fixture::add_column("Q-2", "10");
    fixture::add_student("ADAMS");
    fixture::add_student("BAKER");
    fixture::set_entry(1, 0, "6");
    recalculate_all(fixture::storage);
}

}  // namespace

TEST(EnterText, StoreRecomputesStudentColumnAndTotals) {
    computed_sheet();
    place(0, 0);
    typed = "8";
    EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
    // Q- carries the whole weight, so 8 of 10 points gives 80.0.
    EXPECT_EQ(fixture::cell(0, total_column()), "  80.0");
    EXPECT_EQ(fixture::cell(0, estimate_column()), "  80.0");
    EXPECT_EQ(fixture::cell(0, letter_column()), "    C ");
    // Q-1 now holds 8 and 6.
    EXPECT_EQ(fixture::cell(missing_row(), 0), "     0");
    EXPECT_EQ(fixture::cell(average_row(), 0), "   7.0");
    // The deviation divides by one less than the number of entries: 8 and 6 each lie 1 from the
    // mean 7, giving the square root of 2 / 1, about 1.4.
    EXPECT_EQ(fixture::cell(deviation_row(), 0), "   1.4");
    // Totals 80.0 and 60.0.
    EXPECT_EQ(fixture::cell(average_row(), total_column()), "  70.0");

    // Replacing an entry takes the old Total out of the lists first.
    typed = "10";
    feed_key('y');
    EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
    EXPECT_EQ(fixture::cell(0, total_column()), " 100.0");
    // (100 + 60) / 2 = 80.0; with two Totals the median is the same midpoint.
    EXPECT_EQ(fixture::cell(average_row(), total_column()), "  80.0");
    EXPECT_EQ(fixture::cell(median_row(), total_column()), "  80.0");
}

TEST(EnterText, ScaleStoreRecomputesEveryStudent) {
    computed_sheet();
    place(0, -1);
    typed = "+2";
    feed_key('y');
    EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
    EXPECT_EQ(fixture::cell(1, total_column()), "  80.0");  // 6 + 2 of 10
    // ADAMS has no entry, so the +2 gives him nothing and his Total stays 0.0. It still counts in
    // the average: (0 + 80) / 2 = 40.0.
    EXPECT_EQ(fixture::cell(average_row(), total_column()), "  40.0");
}

TEST(EnterText, CalculationOffLeavesComputedCellsStale) {
    computed_sheet();
    // With the flag off the entry itself is stored, but the Total keeps the 60.0 that came from
    // the old 6.
    run_flags.calculation_on = false;
    place(0, 1);
    typed = "9";
    feed_key('y');
    EXPECT_EQ(followed::enter_text(fixture::storage, typed), ACCEPTED);
    EXPECT_EQ(fixture::cell(1, 0), "     9");
    EXPECT_EQ(fixture::cell(1, total_column()), "  60.0");
    EXPECT_EQ(fixture::cell(average_row(), 0), "      ");
    // Switching back on also catches up on what was skipped: 9 of 10 gives 90.0 without another
    // store.
    turn_calculation_on(fixture::storage);
    EXPECT_EQ(fixture::cell(1, total_column()), "  90.0");
}

TEST(GradesheetStepEntry, TypedTextThenItsEndingKey) {
    entry_sheet();
    place(-1, new_student_row());
    feed_text("CARTER\r");
    EXPECT_EQ(gradesheet_step(), 0);
    ASSERT_EQ(student_count(), 3);
    EXPECT_EQ(field_at(-1, 2), "CARTER              ");
    // CARTER took row 2, so the new-student line is now row 3, where the next name can be typed
    // straight away.
    EXPECT_EQ(current_row(), new_student_row());  // Enter moved on to the new-student line

    place(0, 0);
    feed_text("85");
    feed_scan(SCAN_RIGHT);
    gradesheet_step();
    EXPECT_EQ(fixture::cell(0, 0), "    85");
    EXPECT_EQ(current_column(), 1);

    // A refused text: message, nothing stored, the Right not carried out.
    place(0, 1);
    feed_text("abc");
    feed_scan(SCAN_RIGHT);
    // The blank comes after the Right because the ending key is read before the text is checked.
    feed_key(' ');
    std::string before = snapshot();
    gradesheet_step();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(current_column(), 0);
    EXPECT_EQ(keys_pending(), 0);

    // n to the replace question keeps the entry but the Down is carried out.
    place(0, 0);
    feed_text("70");
    feed_scan(SCAN_DOWN);
    // Queued last for the same reason: the Down ends the typing, and only then is the question
    // asked.
    feed_key('n');
    gradesheet_step();
    EXPECT_EQ(fixture::cell(0, 0), "    85");
    EXPECT_EQ(current_row(), 1);
}
