/*
 * Tests sorting and finding students by queueing keys, calling the editor and reading back the
 * global sheet and the message line. sort_sheet builds five unsorted students, and the tests that
 * use them rebuild the sheet because a sort reorders its lines in place. Results are compared as
 * lists of names, or as a current row worked out from the view's scroll offset and cursor. Keys
 * must be queued before the call that reads them, since waiting on an empty queue throws
 * KeysExhausted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/program.h"
#include "editor/sort_find.h"
#include "editor_support.h"
#include "fixture.h"
#include "grading/recalc.h"
#include "prompt/messages.h"

using namespace app;
using namespace editor;
using namespace model;
using namespace prompt;
using namespace screen;
using namespace text;

using namespace grading;

using editor_support::place;
using editor_support::refusal;
using editor_support::snapshot;

namespace {

// Q- numeric (Max Grade 10) and L- letter-graded columns; I.D. field of 5.
void sort_sheet() {
    fixture::reset();
    // The field takes 6 positions, an I.D. right-aligned in the first 5 and then a blank, so names
    // start at position 6, where names() and the CLARK checks look.
    add_id_field(6);
    fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "10", .weight = "50"});
    fixture::add_key({.prefix = "L-", .description = "Lab", .max_grade = "A", .weight = "50"});
    fixture::add_column("Q-1", "10");
    fixture::add_column("L-1", "A ");
    // The find tests rely on this order: davis is row 0, BAKER 1, ADAMS 2, EVANS 3, CLARK 4. The
    // two 9s and the blanks supply a tie and missing values to sort.
    struct {
        const char *id, *name, *score, *letter;
    } students[] = {
        {"30", "davis", "7", "B "},  {"4", "BAKER", "9", "A+"}, {"200", "ADAMS", "", "C-"},
        {"1", "EVANS", "9", ""},    {"55", "CLARK", "10", "A "},
    };
    for (const auto& s : students) {
        int row = fixture::add_student(s.name);
        sheet.rows[row].replace(0, 5, align_right(s.id, 5));
        fixture::set_entry(row, 0, s.score);
        fixture::set_entry(row, 1, s.letter);
    }
    recalculate_all(fixture::storage);
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < student_count(); ++i) out.push_back(editor_support::trimmed(sheet.rows[i].substr(6, 20)));
    return out;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(SortCommand, OrdersByTheCurrentColumn) {
    struct {
        int column;
        int order;
        Names expected;
    } cases[] = {
        {-1, 'a', {"ADAMS", "BAKER", "CLARK", "EVANS", "davis"}},  // case-sensitive
        {-1, 'D', {"davis", "EVANS", "CLARK", "BAKER", "ADAMS"}},
        {-2, 'a', {"EVANS", "BAKER", "davis", "CLARK", "ADAMS"}},  // "    1" < "    4" < "   30"
        // Blank first; the two 9s by name.
        {0, 'a', {"ADAMS", "davis", "BAKER", "EVANS", "CLARK"}},
        {0, 'd', {"CLARK", "EVANS", "BAKER", "davis", "ADAMS"}},
        // Letter grades (stored "B " as typed B is) by their All Entries values, blank lowest.
        {1, 'A', {"EVANS", "ADAMS", "davis", "CLARK", "BAKER"}},
        {1, 'd', {"BAKER", "CLARK", "davis", "ADAMS", "EVANS"}},
    };
    // Descending is the exact reverse of ascending, ties included: the two 9s come out as BAKER,
    // EVANS with a and as EVANS, BAKER with d.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + static_cast<char>(c.order));
        sort_sheet();
        // Taken before the sort, to show afterwards that the Total moved with the rest of the
        // line.
        std::string total_of_clark;
        for (int i = 0; i < student_count(); ++i)
            if (sheet.rows[i].substr(6, 5) == "CLARK") total_of_clark = fixture::cell(i, total_column());
        place(c.column, 0);
        // x names no order; the command passes over it and takes the next key, small or capital.
        feed_key('x');
        feed_key(c.order);
        sort_command(fixture::storage);
        EXPECT_EQ(names(), c.expected);
        EXPECT_EQ(screen_text(1, 0, 8), "Sorting ");
        // Whole lines move: CLARK keeps his I.D. and Total.
        for (int i = 0; i < student_count(); ++i)
            if (sheet.rows[i].substr(6, 5) == "CLARK") {
                EXPECT_EQ(sheet.rows[i].substr(0, 5), "   55");
                EXPECT_EQ(fixture::cell(i, total_column()), total_of_clark);
            }
    }
}

TEST(SortCommand, LettrColumnGroupsStudentsWithALetterFirst) {
    sort_sheet();
    // Students are grouped by having a letter, not ranked by it: by rank davis with B would
    // precede CLARK with C. Names decide within each group.
    const char* letters[] = {"B", "", "A", "", "C"};  // davis BAKER ADAMS EVANS CLARK
    for (int i = 0; i < 5; ++i) fixture::set_entry(i, letter_column(), letters[i]);
    place(letter_column(), 0);
    feed_key('a');
    sort_command(fixture::storage);
    EXPECT_EQ(names(), (Names{"ADAMS", "CLARK", "davis", "BAKER", "EVANS"}));
}

TEST(SortCommand, EscChangesNothingAndCalculationComesOn) {
    sort_sheet();
    place(-1, 0);
    std::string before = snapshot();
    EXPECT_EQ(editor_support::question([] { sort_command(fixture::storage); }), "Ascending or Descending, Enter option (a or d)");
    // The question is 46 characters long, so the cursor waits two blanks after it.
    EXPECT_EQ(cursor_col(), 48);
    feed_key(CODE_ESC);
    sort_command(fixture::storage);
    // The snapshot dates from before the unanswered question, so this covers that interrupted call
    // as well as the Esc.
    EXPECT_EQ(snapshot(), before);

    // Nobody has moved yet, so this sort starts from the entry order, with calculation off and one
    // entry changed.
    run_flags.calculation_on = false;
    fixture::set_entry(0, 0, "10");
    feed_key('a');
    sort_command(fixture::storage);
    EXPECT_TRUE(run_flags.calculation_on);
    EXPECT_EQ(names(), (Names{"ADAMS", "BAKER", "CLARK", "EVANS", "davis"}));
}

TEST(SortCommand, EmptyGradesheetOnlyShowsSorting) {
    fixture::reset();
    std::string before = snapshot();
    feed_key('d');
    sort_command(fixture::storage);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(screen_text(1, 0, 7), "Sorting");
}

TEST(SortStudents, LeavesNewStudentAndStatisticsLines) {
    sort_sheet();
    // Copied before the sort, from the first line after the students to the end, because the sort
    // works in the same vector of lines and must stop short of these.
    std::vector<std::string> tail(sheet.rows.begin() + new_student_row(), sheet.rows.end());
    sort_students(student_count(), 'a', 1, sheet.id_width, false);
    EXPECT_EQ(std::vector<std::string>(sheet.rows.begin() + new_student_row(), sheet.rows.end()), tail);
    EXPECT_EQ(names(), (Names{"ADAMS", "BAKER", "CLARK", "EVANS", "davis"}));
}

namespace {

// Neither part is enough once the view scrolls: row 30 below is 12 + 18.
int current_row_here() { return sheet.view.first_row + sheet.view.cursor_row; }
int current_column_here() { return sheet.view.first_col + sheet.view.cursor_col; }

}  // namespace

TEST(FindStudent, ByNamePrefixOrIdentifier) {
    // Names match in either case. I.D.s match from their first digit, past the blanks they are
    // stored with, so 3 finds davis with 30, while a typed leading blank finds nothing. An empty
    // text gives the first student.
    struct {
        std::string text;
        int row;  // -1: not found
    } cases[] = {
        {"/cla", 4}, {"/DAV", 0}, {"/davis", 0}, {"/55", 4}, {"/3", 0}, {"/200", 2},
        {"/", 0},    {"/zz", -1}, {"/CLARKE", -1}, {"/ 55", -1},
        {"/" + std::string(300, 'A'), -1},  // longer than any line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 10));
        sort_sheet();
        // Starting on row 3 shows that rows above the cursor are searched too, as davis is found
        // on row 0.
        place(1, 3);
        // The cases are written as typed, but find_student takes the text without the slash. The
        // view points into the case's own string, which outlives the call.
        std::string_view text = std::string_view(c.text).substr(1);
        if (c.row < 0) {
            std::string before = snapshot();
            EXPECT_EQ(find_student(text), MSG_NOT_FOUND);
            EXPECT_EQ(current_row_here(), 3);
            EXPECT_EQ(snapshot(), before);
        } else {
            EXPECT_EQ(find_student(text), ACCEPTED);
            EXPECT_EQ(current_row_here(), c.row);
            EXPECT_EQ(current_column_here(), 1);
        }
    }
}

TEST(FindStudent, IdentifierComparesWithCase) {
    sort_sheet();
    // Only this I.D. can match, as no name begins with ab.
    sheet.rows[3].replace(0, 5, "  ab1");
    EXPECT_EQ(find_student("AB"), MSG_NOT_FOUND);
    EXPECT_EQ(find_student("ab"), ACCEPTED);
    EXPECT_EQ(current_row_here(), 3);
}

TEST(FindStudent, BeyondTheFirstScreenScrolls) {
    fixture::reset();
    for (int i = 0; i < 40; ++i) fixture::add_student("S" + std::to_string(100 + i));
    place(-1, 2);
    // Names run from S100 to S139, so s130 is row 30. It lands on the last of 19 lines, which
    // makes 30 - 18 = 12 the first row shown.
    find_student("s130");
    EXPECT_EQ(current_row_here(), 30);
    EXPECT_EQ(sheet.view.cursor_row, 18);
    EXPECT_EQ(sheet.view.first_row, 12);
}

TEST(GradesheetStepSortFind, FindOnlyFindsAndAltSSorts) {
    sort_sheet();
    place(1, 0);
    feed_text("/cla");
    // The Down ends the typed text just as Enter does in the second search.
    feed_scan(SCAN_DOWN);
    EXPECT_EQ(gradesheet_step(), 0);
    EXPECT_EQ(current_row_here(), 4);  // the Down is not carried out
    feed_text("/zz\r");
    // Nothing of the status line shows behind the message.
    EXPECT_EQ(refusal([] { gradesheet_step(); }), "data requested could not be found.");
    EXPECT_EQ(current_row_here(), 4);

    // The sort goes by the cursor's column, so the cursor returns to the names first.
    place(-1, 0);
    feed_scan(SCAN_ALT_S);
    feed_key('a');
    gradesheet_step();
    EXPECT_EQ(names(), (Names{"ADAMS", "BAKER", "CLARK", "EVANS", "davis"}));
}
