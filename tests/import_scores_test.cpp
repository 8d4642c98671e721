/*
 * Plays the score import through scripted keys, small import files and a simulated screen, then
 * checks the stored cells, the screen text and the closing summary. A test builds a class, writes
 * a file into a temporary directory, queues the keys and runs the import. A script that is cut
 * short leaves the run waiting at a question, so the screen can be inspected there; a later run
 * with a longer script starts again from the menu. The sheet, cursor, key queue and screen are
 * shared state, so class, file and keys must be in place before the run, and a test rebuilds the
 * class where earlier entries would disturb the next run.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "editor/entry.h"
#include "editor_support.h"
#include "followed.h"
#include "import/import.h"
#include "import_support.h"
#include "prompt/notes.h"

using namespace app;
using namespace editor;
using namespace importer;
using namespace model;
using namespace screen;
using namespace text;

using namespace std::string_literals;
using files_test::TempDir;
using files_test::write_bytes;
using import_test::build_sheet;
using import_test::L_COLUMN;
using import_test::Q_COLUMN;
using import_test::ran_to_end;
using import_test::trimmed_row;

namespace {

// Each character a key ('\r' Enter, '\x1b' Esc); true when the import into
// column, started with the cursor on its first row, ended by itself.
bool ran_with_keys(int column, std::string_view keys) {
    // The cursor is placed and the keys are queued before the import starts, because the import
    // reads both while it runs. A false result means that it still wanted a key when the script
    // was used up, and the screen then shows what it was asking.
    editor_support::place(column, 0);
    feed_text(keys);
    return ran_to_end([column] { import_scores(fixture::storage, column); });
}

// SMITH (I.D. 345), JONES (34562), BROWN (7) with a 5-character I.D. field.
void class_of_three() {
    // The rows are 0 SMITH, 1 JONES and 2 BROWN, and the tests below rely on that order. A 6 gives
    // the field that messages report as "I.D. field (5)"; a 0 in its place builds a sheet without
    // I.D.s.
    build_sheet(6, {{"SMITH, JOHN", "345"}, {"JONES, MARY", "34562"}, {"BROWN, BOB", "7"}});
}

// The same entries typed on the gradesheet screen.
void type_entries(int column, std::initializer_list<std::pair<int, std::string>> entries) {
    // ASSERT_EQ works only in a function returning void, and a failure leaves this helper, not the
    // test that called it.
    for (const auto& [row, text] : entries)
        ASSERT_EQ(followed::store_cell_text(fixture::storage, row, column, text).result, ENTRY_STORED);
}

// The cell comes back with its padding, six characters with the number at the right, so expected
// values are written as "    45" and an empty one as six blanks.
std::string q_cell(int row) { return fixture::cell(row, Q_COLUMN); }

}  // namespace

TEST(ImportScores, ByNameOrIdStoredAndRecalculatedAsTyped) {
    struct Case {
        // The script follows the order of the questions: 1 for names or 2 for I.D.s, the file name
        // with Enter, then y to confirm the column. Any further keys answer questions that the
        // data raises.
        std::string keys;
        std::string file;
    } cases[] = {
        {"1SCORES.TXT\ry", "\"smith, john\",\"45\"\n\"Jones, Mary\",\"30\"\n"},
        {"2SCORES.TXT\ry", "\"345\",\"45\"\n\"34562\",\"30\"\n"},
        {"2SCORES.TXT\ry", "345,45\r\n34562,30\r\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The first pass types the scores by hand and keeps a snapshot as the reference; the
        // second imports the same scores and must reach the same state.
        class_of_three();
        // BROWN is not in the file. His 50 is entered in both passes so that the recalculated
        // statistics also cover an entry which the import did not touch.
        type_entries(Q_COLUMN, {{2, "50"}});
        type_entries(Q_COLUMN, {{0, "45"}, {1, "30"}});
        std::string typed = editor_support::snapshot();

        // Without a new class the typed 45 and 30 would still be there, and the checks would pass
        // even if the import stored nothing.
        class_of_three();
        type_entries(Q_COLUMN, {{2, "50"}});
        write_bytes("SCORES.TXT", c.file);
        ASSERT_TRUE(ran_with_keys(Q_COLUMN, c.keys)) << c.file;
        EXPECT_EQ(q_cell(0), "    45") << c.file;
        EXPECT_EQ(q_cell(1), "    30") << c.file;
        EXPECT_EQ(editor_support::snapshot(), typed) << c.file;  // totals, letters and statistics too
        EXPECT_EQ(current_row(), 1) << c.file;                  // on the last stored entry
    }
}

TEST(ImportScores, TheColumnIsConfirmedFirst) {
    TempDir dir;
    class_of_three();
    write_bytes("SCORES.TXT", "\"345\",\"45\"\n");
    // The script ends before the y or n, so the run stops at the confirmation and the rows below
    // can be read.
    EXPECT_FALSE(ran_with_keys(Q_COLUMN, "2SCORES.TXT\r"));
    // The label is 20 characters and 9 blanks bring it to column 29. The key cell starts with
    // three blanks of its own, which puts Q-1 at column 32.
    EXPECT_EQ(trimmed_row(3), "Importing into: key:" + std::string(9, ' ') + "   Q-1");  // the key cell at 29
    EXPECT_EQ(trimmed_row(4), "                Description:   First quiz");
    EXPECT_EQ(trimmed_row(6), "Is this correct (y or n):");
    // The question fills columns 0 to 24, one blank follows, and the answer is typed at 26.
    EXPECT_EQ(cursor_col(), 26);
    EXPECT_TRUE(ran_with_keys(Q_COLUMN, "2SCORES.TXT\rn"));
    EXPECT_TRUE(is_blank(q_cell(0)));
    EXPECT_FALSE(ran_with_keys(Q_COLUMN, "2"));  // the I.D. field exists: the file name follows
    EXPECT_EQ(trimmed_row(0), "File name to import:");

    // A sheet without an I.D. field gets an explanation instead of the file name prompt after 2,
    // and one key, here a blank, then ends the import.
    build_sheet(0, {{"SMITH, JOHN"}});
    EXPECT_FALSE(ran_with_keys(Q_COLUMN, "2"));
    EXPECT_EQ(trimmed_row(3), "You do not have an I.D. field.  Before you can import using I.D. numbers you");
    EXPECT_EQ(trimmed_row(5), "I.D. numbers.  Press any key to return to the gradesheet.");
    EXPECT_TRUE(ran_with_keys(Q_COLUMN, "2 "));
    // With no keys at all the run stops at its first screen, the menu.
    EXPECT_FALSE(ran_with_keys(Q_COLUMN, ""));
    EXPECT_EQ(trimmed_row(5), "This option allows you to import scores/grades from a text file (CSV) and");
    EXPECT_EQ(trimmed_row(23), "   2    Import scores/grades by I.D. number");
}

TEST(ImportScores, NumbersIntoLettersAndLettersIntoNumbers) {
    struct Case {
        int column;
        std::string file;
        // The first y or the only one accepts mixing the two kinds of grade; a base value follows
        // only for numbers going into letters. With base 50, a 45 is 90 percent and becomes B, and
        // a 10 is 20 percent and becomes F. In the other direction B becomes 45.0, which is 90
        // percent of the column's 50. Entries already of the column's kind, such as A- or 47, are
        // stored unconverted.
        std::string keys;  // after the column's confirmation
        std::string question;
        std::string smith, jones;
    } cases[] = {
        {L_COLUMN, "\"345\",\"45\"\n\"34562\",\"A-\"\n", "y50\r",
         "Importing number values into a letter grade column, continue (y or n)", "    B ", "    A-"},
        {L_COLUMN, "\"345\",\"10\"\n\"34562\",\"B\"\n", "y0\r \r1000\r 50\r",
         "Importing number values into a letter grade column, continue (y or n)", "    F ", "    B "},
        {Q_COLUMN, "\"345\",\"B\"\n\"34562\",\"47\"\n", "y",
         "Importing letter grades into number graded column, continue (y or n).", "  45.0", "    47"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        class_of_three();
        write_bytes("SCORES.TXT", c.file);
        // The y confirms the column; the question about mixed grades comes next, before anything
        // is stored.
        EXPECT_FALSE(ran_with_keys(c.column, "2SCORES.TXT\ry")) << c.file;
        EXPECT_EQ(trimmed_row(1), c.question);
        // Both n and Esc end the import with SMITH's cell still blank, so the same class can serve
        // the full run that follows.
        for (std::string no : {"n", "\x1b"}) {
            EXPECT_TRUE(ran_with_keys(c.column, "2SCORES.TXT\ry" + no)) << c.file;
            EXPECT_TRUE(is_blank(fixture::cell(0, c.column))) << c.file;
        }
        ASSERT_TRUE(ran_with_keys(c.column, "2SCORES.TXT\ry" + c.keys)) << c.file;
        EXPECT_EQ(fixture::cell(0, c.column), c.smith) << c.file;
        EXPECT_EQ(fixture::cell(1, c.column), c.jones) << c.file;
    }
}

TEST(ImportScores, BaseValueOutsideOneTo999IsAskedAgain) {
    TempDir dir;
    class_of_three();
    write_bytes("SCORES.TXT", "\"345\",\"45\"\n");
    // The first y confirms the column and the second accepts numbers in a letter column, which
    // leads to the base value.
    EXPECT_FALSE(ran_with_keys(L_COLUMN, "2SCORES.TXT\ryy"));
    EXPECT_EQ(trimmed_row(1), "Enter base value (max grade) for converting to letter grade:");
    // The prompt is 60 characters long, columns 0 to 59, with one blank before the input.
    EXPECT_EQ(cursor_col(), 61);
    // These are the values just outside both ends of the range, a non-number and an empty input.
    // Each is tried in a run of its own, which has to stop at the error instead of ending.
    for (std::string typed : {"0", "1000", "x", ""}) {
        EXPECT_FALSE(ran_with_keys(L_COLUMN, "2SCORES.TXT\ryy" + typed + "\r")) << typed;
        EXPECT_EQ(editor_support::shown_error_text(), "Base value must be between 1 to 999.") << typed;
    }
    EXPECT_TRUE(ran_with_keys(L_COLUMN, "2SCORES.TXT\ryy\x1b"));
    EXPECT_TRUE(is_blank(fixture::cell(0, L_COLUMN)));
}

TEST(ImportScores, LinesThatCannotBeTakenAreSkippedAndTheFirstIsNamed) {
    struct Case {
        int column;
        const char* line;  // line 2, after a good line 1
        const char* summary;
    } cases[] = {
        {Q_COLUMN, "\"34562\",\"123456\"",
         "1 score imported; 1 line skipped; line 2: the score '123456' is longer than 5 characters."},
        {Q_COLUMN, "\"34562\",\"12a\"", "1 score imported; 1 line skipped; line 2: '12a' is not a score."},
        {L_COLUMN, "\"34562\",\"G\"", "1 score imported; 1 line skipped; line 2: 'G' is not a letter grade."},
        {Q_COLUMN, "\"345678\",\"12\"",
         "1 score imported; 1 line skipped; line 2: I.D. 345678 is longer than the I.D. field (5)."},
    };
    for (const Case& c : cases) {
        TempDir dir;
        class_of_three();
        // The first line has to suit the column's kind. A number in the letter column would raise
        // the conversion question and use up the script.
        std::string first_line = c.column == Q_COLUMN ? "\"345\",\"45\"\n" : "\"345\",\"B\"\n";
        write_bytes("SCORES.TXT", first_line + c.line + "\n");
        std::string summary = c.summary;
        // A summary of more than 80 characters does not fit on one screen line. The one about
        // '123456' has 89 and the one about 345678 has 88, so these two wait for a key and the run
        // does not end; the other two fit and it does.
        bool long_summary = summary.size() > 80;
        EXPECT_EQ(ran_with_keys(c.column, "2SCORES.TXT\ry"), !long_summary) << c.line;
        EXPECT_EQ(fixture::cell(0, c.column), c.column == Q_COLUMN ? "    45" : "    B ") << c.line;
        EXPECT_TRUE(is_blank(fixture::cell(1, c.column))) << c.line;
        // Row 0 is taken untrimmed, because a blank at its right edge may belong to the text that
        // continues on row 1.
        if (long_summary) {
            // Shown whole on the prompt and message lines until a key.
            EXPECT_EQ(screen_row(0) + trimmed_row(1), summary + "  Press any key") << c.line;
            continue;
        }
        // A short summary is left as a note for the gradesheet to display. The import is called
        // directly here, so the test has to bring the note up itself.
        prompt::show_note();
        EXPECT_EQ(trimmed_row(1), summary) << c.line;
    }
}

TEST(ImportScores, StudentNotFoundSelectBypassOrAbort) {
    // Arrow keys are sent as a zero byte and a scan code, \x50 for Down and \x48 for Up. The s
    // suffix keeps those zero bytes; a plain literal would be cut at the first one. In "x3" the x
    // is no option and is passed over, so the 3 still aborts.
    struct Case {
        std::string answer;  // at STUDENT NOT FOUND
        std::string jones, brown, smith;
    } cases[] = {
        {"2", "    30", "      ", "    40"},
        {"x3", "    30", "      ", "      "},  // the earlier entries stay
        {"1\x1b", "    30", "      ", "    40"},              // Esc while selecting skips the line
        {"1\ry", "    10", "      ", "    40"},  // Enter on JONES: 10 replaces 30 after y
        {"1\0\x50\r"s, "    30", "    10", "    40"},           // Down, Enter
        {"1\0\x50\0\x50\0\x50\r"s, "    30", "    10", "    40"},  // never below the last student
        {"1\0\x48\0\x48\0\x48\rn"s, "    30", "      ", "    10"},  // Up to SMITH, never above; 40 not over 10
    };
    for (const Case& c : cases) {
        TempDir dir;
        class_of_three();
        // The unknown name stands between two good lines, so the cases can tell whether the import
        // goes on to SMITH's 40 after the answer or stops before it.
        write_bytes("SCORES.TXT", "\"JONES, MARY\",\"30\"\n\"NOBODY\",\"10\"\n\"SMITH, JOHN\",\"40\"\n");
        EXPECT_FALSE(ran_with_keys(Q_COLUMN, "1SCORES.TXT\ry"));
        // The notice is 17 characters wide and starts at column 63, so it ends at column 79, the
        // right edge of the screen.
        EXPECT_EQ(screen_text(0, 63, 17), "STUDENT NOT FOUND");
        EXPECT_TRUE(is_highlighted(0, 63));
        EXPECT_EQ(trimmed_row(1), "Options: 1)select student for grade/score  2)bypass this entry  3)abort");
        EXPECT_EQ(screen_text(0, 0, 22), "Enter option (1,2,3): ");
        EXPECT_EQ(screen_text(0, 24, 20), "Importing: NOBODY 10");
        // Selecting starts from this row, which is why one Down in the answers above reaches BROWN
        // and Enter alone picks JONES.
        EXPECT_EQ(current_row(), 1);  // back on the last stored entry, JONES
        EXPECT_EQ(current_column(), Q_COLUMN);

        class_of_three();  // JONES's 30 is stored already
        ASSERT_TRUE(ran_with_keys(Q_COLUMN, "1SCORES.TXT\ry" + c.answer)) << trimmed_row(1);
        EXPECT_EQ(q_cell(1), c.jones) << c.answer;
        EXPECT_EQ(q_cell(2), c.brown) << c.answer;
        EXPECT_EQ(q_cell(0), c.smith) << c.answer;
    }
}

TEST(ImportScores, TheReplaceQuestionAfterASelectionStandsAlone) {
    TempDir dir;
    class_of_three();
    // JONES already has an entry, so picking that row must lead on to the replace question.
    type_entries(Q_COLUMN, {{1, "30"}});
    write_bytes("SCORES.TXT", "\"NOBODY\",\"10\"\n");
    // Nothing has been stored in this run, so the cursor is still on row 0 and a single Down
    // reaches JONES.
    EXPECT_FALSE(ran_with_keys(Q_COLUMN, "1SCORES.TXT\ry1\0\x50\r"s));  // Down to JONES, Enter
    // The whole row is compared. The options line has 71 characters and this question 66, so if
    // the row were not cleared first, "abort" would still stand at its end.
    EXPECT_EQ(trimmed_row(1), "Replace '    30' with '    10' for JONES, MARY (y or n, Esc stops)");
}

TEST(ImportScores, AnExistingEntryIsReplacedOnlyOnYes) {
    TempDir dir;
    class_of_three();
    type_entries(Q_COLUMN, {{0, "20"}});
    write_bytes("SCORES.TXT", "\"345\",\"45\"\n");
    // The three runs share one sheet. The first stops at the question and the second answers n, so
    // the 20 is still there for the third to replace.
    EXPECT_FALSE(ran_with_keys(Q_COLUMN, "2SCORES.TXT\ry"));
    EXPECT_EQ(trimmed_row(1), "Replace '    20' with '    45' for SMITH, JOHN (y or n, Esc stops)");
    EXPECT_TRUE(ran_with_keys(Q_COLUMN, "2SCORES.TXT\ryn"));
    EXPECT_EQ(q_cell(0), "    20");
    EXPECT_TRUE(ran_with_keys(Q_COLUMN, "2SCORES.TXT\ryy"));
    EXPECT_EQ(q_cell(0), "    45");
}

TEST(ImportScores, FilesAsSpreadsheetsAndScriptsWriteThem) {
    struct Case {
        const char* what;
        // The second y accepts letter grades into a number column, a question that the B+ among
        // the scores raises.
        std::string keys;
        std::string bytes;
    } cases[] = {
        {"Calc, text quoted", "1SCORES.CSV\ryy", import_test::fixture_bytes("scores-lo-quote-text.csv")},
        {"Calc, defaults", "1SCORES.CSV\ryy", import_test::fixture_bytes("scores-lo-default.csv")},
        {"csv writer, all quoted, CR LF", "2SCORES.CSV\ryy",
         "\"34562\",\"89\"\r\n\"76832\",\"75.5\"\r\n\"345\",\"B+\"\r\n\"12\",\"100\"\r\n\"99001\",\"0\"\r\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        build_sheet(6, {{"SMITH, JOHN", "34562"}, {"ABERG, ZOE", "76832"}, {"O'NEIL, PAT", "345"},
                        {"NGUYEN, THI", "12"}, {"GARCIA, JOSE", "99001"}});
        write_bytes("SCORES.CSV", c.bytes);
        ASSERT_TRUE(ran_with_keys(Q_COLUMN, c.keys)) << c.what;
        EXPECT_EQ(q_cell(0), "    89") << c.what;
        EXPECT_EQ(q_cell(1), "  75.5") << c.what;
        EXPECT_EQ(q_cell(2), "  46.5") << c.what;  // B+ is 93 of the column's 50
        // A score above the column's maximum of 50 is stored as it stands.
        EXPECT_EQ(q_cell(3), "   100") << c.what;
        // A zero is a score and is stored, unlike an empty field.
        EXPECT_EQ(q_cell(4), "     0") << c.what;
    }
}

TEST(ImportScores, AltIOnAGradedColumnOfTheGradesheet) {
    TempDir dir;
    class_of_three();
    write_bytes("SCORES.TXT", "\"345\",\"45\"\n");
    editor_support::place(Q_COLUMN, 0);
    feed_scan(SCAN_ALT_I);
    feed_text("2SCORES.TXT\ry");
    // The first step takes Alt-I and runs the import to its end. The second draws the grid with
    // the waiting summary and then needs a key, so it does not end; the checks below confirm that
    // both steps got that far.
    EXPECT_FALSE(ran_to_end(gradesheet_step) && ran_to_end(gradesheet_step));
    EXPECT_EQ(q_cell(0), "    45");
    EXPECT_EQ(screen_text(2, 23, 3), "Key");  // the grid again
    EXPECT_EQ(trimmed_row(1), "1 score imported.");

    // Graded columns count from 0, so -1 puts the highlight outside them and Alt-I is refused.
    editor_support::place(-1, 0);
    feed_scan(SCAN_ALT_I);
    std::string refusal = editor_support::refusal([] { gradesheet_step(); });
    EXPECT_TRUE(refusal.starts_with("To import the highlighted area must be in a graded column.")) << refusal;
}

namespace {

// The students of the roster export, with the I.D.s a school system gives
// (zeros in front) or those a spreadsheet left; column "Q-2", "Quiz 1".
int roster_with_quiz(std::initializer_list<const char*> ids) {
    // The I.D.s are paired with these names by position, so a caller may pass at most six.
    const char* names[] = {"Muller, Zoe", "Nunez, Jose", "O'Brien, Pat", "Aberg, Asa", "Dubois, Francois",
                           "Smith, John Jr."};
    build_sheet(6, {});
    int column = fixture::add_column("Q-2", "   100", "Quiz 1");
    int i = 0;
    for (const char* id : ids) {
        int row = fixture::add_student(names[i++]);
        files_test::set_id(row, id);
    }
    return column;
}

}  // namespace

TEST(ImportScores, AQuizExportInWindows1252ByIdOrByNameAsTyped) {
    struct Case {
        const char* what;
        // The last case types the file name in capitals although the file is written in small
        // letters, so the name has to be found in either case.
        std::string keys;
        std::initializer_list<const char*> ids;
    } cases[] = {
        {"by I.D., zeros dropped by the spreadsheet", "2quiz1.csv\ry",
         {"00123", "00042", "10007", "00999", "01234", "20001"}},
        {"by I.D., as the file writes them", "2quiz1.csv\ry", {"123", "42", "10007", "999", "1234", "20001"}},
        {"by name", "1QUIZ1.CSV\ry", {"1", "2", "3", "4", "5", "6"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        int column = roster_with_quiz(c.ids);
        type_entries(column, {{2, "55"}});
        // Row 2 is left out here because its field in the file is empty. That gives the five
        // scores and one empty field of the summary.
        type_entries(column, {{0, "87.5"}, {1, "92"}, {3, "76"}, {4, "81.5"}, {5, "64"}});
        std::string typed = editor_support::snapshot();

        column = roster_with_quiz(c.ids);
        type_entries(column, {{2, "55"}});  // O'Brien's empty field leaves it, with no question
        write_bytes("quiz1.csv", import_test::fixture_bytes("quiz1-lo-windows1252.csv"));
        editor_support::place(column, 0);
        feed_scan(SCAN_ALT_I);
        feed_text(c.keys);
        EXPECT_FALSE(ran_to_end(gradesheet_step) && ran_to_end(gradesheet_step)) << c.what;
        EXPECT_EQ(trimmed_row(1), "5 scores imported, 1 field empty.") << c.what;
        EXPECT_EQ(editor_support::snapshot(), typed) << c.what;  // totals, letters and statistics too
        EXPECT_EQ(fixture::cell(2, column), "    55") << c.what;
    }
}

TEST(ImportScores, IdsOfDigitsMatchAsNumbersWhenOnlyOneStudentDoes) {
    struct Case {
        // An exact match wins, so 7 finds D although E's 007 is the same number. Without one,
        // digits are compared as numbers: 0042 finds only C's 042, while 07 fits both 7 and 007
        // and is not unique. An I.D. with a letter is compared as text in either case, so 7X finds
        // 7x.
        const char* field;
        int student;  // -1: STUDENT NOT FOUND, -2: several match
    } cases[] = {
        {"123", 0},   {"00123", 1},  // the exact I.D. first
        {"0123", -2},                // as a number both are 123
        {"42", 2},    {"0042", 2},   {"7", 3}, {"07", -2}, {"7X", 5}, {"0", -1},
    };
    for (const Case& c : cases) {
        TempDir dir;
        build_sheet(6, {{"A", "123"}, {"B", "00123"}, {"C", "042"}, {"D", "7"}, {"E", "007"}, {"F", "7x"}});
        write_bytes("S.CSV", std::string(c.field) + ",45\n");
        bool ended = ran_with_keys(Q_COLUMN, "2S.CSV\ry");
        if (c.student < 0) {
            EXPECT_FALSE(ended) << c.field;
            // Both notices fill the same 17 columns; the shorter one is padded with two blanks, so
            // nothing of a longer text stays behind it.
            EXPECT_EQ(screen_text(0, 63, 17), c.student == -1 ? "STUDENT NOT FOUND" : "I.D. NOT UNIQUE  ") << c.field;
            continue;
        }
        ASSERT_TRUE(ended) << c.field;
        // All rows are checked, so a score that also landed on another student would show.
        for (int row = 0; row < student_count(); ++row)
            EXPECT_EQ(q_cell(row), row == c.student ? "    45" : "      ") << c.field << " " << row;
    }
}

TEST(ImportScores, LetterGradesInEitherCaseAndEmptyFields) {
    TempDir dir;
    class_of_three();
    type_entries(L_COLUMN, {{1, "C"}});
    // The small letters are stored as capitals, and JONES's empty field leaves the C alone.
    write_bytes("S.CSV", "345,b+\n34562,\n7,a\n");
    ASSERT_TRUE(ran_with_keys(L_COLUMN, "2S.CSV\ry"));
    EXPECT_EQ(fixture::cell(0, L_COLUMN), "    B+");
    EXPECT_EQ(fixture::cell(1, L_COLUMN), "    C ");  // no replace question
    EXPECT_EQ(fixture::cell(2, L_COLUMN), "    A ");
}

TEST(ImportScores, HeaderRowsWithoutTheirScoreColumnAreRefused) {
    struct Case {
        std::string bytes;
        std::string problem;  // row 8, or the message line's error
        // An empty value here leaves row 10 unchecked.
        std::string headers = "";
    } cases[] = {
        {"\"Student ID\";\"Name\"\n345;\"SMITH, JOHN\"\n",
         "No column of the file holds scores for Q-1. Head the column with Q-1 or Score.",
         "Headers found: Student ID, Name"},
        {"Student ID,Name,First lab\n345,\"SMITH, JOHN\",5\n",
         "No column of the file holds scores for Q-1. 'First lab' is the column L-1 of the gradesheet."},
        {"Name,Score\n\"SMITH, JOHN\",45\n", "The header row names no column of I.D.s (id, student id, number).",
         "Headers found: Name, Score"},
        {"\"Student ID\",\"First quiz\"\n", "nothing to import: the file holds only a header row."},
        {"\"Student ID\",\"Last name\"\n", "nothing to import: the file holds only a header row."},
    };
    for (const Case& c : cases) {
        TempDir dir;
        class_of_three();
        write_bytes("S.CSV", c.bytes);
        // The script has no y, because the file is refused before the column is confirmed.
        EXPECT_FALSE(ran_with_keys(Q_COLUMN, "2S.CSV\r")) << c.bytes;
        // A file with only a header row is reported on the message line, not on the error screen.
        // The last case has no score column either and still gets this message, so the missing
        // rows are noticed first.
        if (c.problem.starts_with("nothing")) {
            EXPECT_EQ(editor_support::shown_error_text(), c.problem) << c.bytes;
        } else {
            // The error screen quotes the file's first line without its line end, and the row,
            // label included, is cut at 50 characters.
            EXPECT_EQ(trimmed_row(6), ("Line 1:  " + c.bytes.substr(0, c.bytes.find('\n'))).substr(0, 50));
            // A long message wraps between words onto row 9, so the two rows are joined with a
            // blank before comparing.
            std::string shown = trimmed_row(9).empty() ? trimmed_row(8) : trimmed_row(8) + " " + trimmed_row(9);
            EXPECT_EQ(shown, c.problem) << c.bytes;
            if (!c.headers.empty()) {
                EXPECT_EQ(trimmed_row(10), c.headers) << c.bytes;
            }
            EXPECT_EQ(trimmed_row(12), "Error found in import file, please fix and try again.");
        }
        // One more key leaves the refusal, and the import ends with nothing stored.
        EXPECT_TRUE(ran_with_keys(Q_COLUMN, "2S.CSV\r ")) << c.bytes;
        EXPECT_TRUE(is_blank(q_cell(0))) << c.bytes;
    }
}

TEST(ImportScores, TheSummaryCountsWhatWasNotImported) {
    TempDir dir;
    class_of_three();
    type_entries(Q_COLUMN, {{1, "20"}});
    // Each line gives one count: 45 is stored, 999 is not found, JONES's 30 is turned down so her
    // entry is kept, and BROWN's field is empty.
    write_bytes("S.CSV", "345,45\n999,1\n34562,30\n7,\n");
    editor_support::place(Q_COLUMN, 0);
    feed_scan(SCAN_ALT_I);
    feed_text("2S.CSV\ry2n");  // bypass 999, keep JONES's 20
    EXPECT_FALSE(ran_to_end(gradesheet_step) && ran_to_end(gradesheet_step));
    EXPECT_EQ(trimmed_row(1), "1 score imported, 1 field empty, 1 not found, 1 entry kept.");
    // A new class is needed so that the 45 counts as imported again; left in place, it would be
    // counted as unchanged.
    class_of_three();
    editor_support::place(Q_COLUMN, 0);
    feed_scan(SCAN_ALT_I);
    feed_text("2S.CSV\ry3");  // abort at 999
    EXPECT_FALSE(ran_to_end(gradesheet_step) && ran_to_end(gradesheet_step));
    EXPECT_EQ(trimmed_row(1), "1 score imported; import stopped.");
}

TEST(ImportScores, TheColumnReadIsNamedAndNeverAGradeLevelOrAnotherColumn) {
    // The Grade column holds the school year, 7 or 8, and looks like scores. The import must pass
    // it over and take the Unit 3 Test column for a column described as "Unit test".
    const std::string school = "Student Number,Last Name,First Name,Grade,Homeroom,Unit 3 Test\n";
    TempDir dir;
    class_of_three();
    int unit = fixture::add_column("Q-2", "    50", "Unit test");
    write_bytes("grades.csv", school + "345,Smith,John,7,7B,44\n34562,Jones,Mary,7,7B,38\n7,Brown,Bob,8,7C,41\n");
    EXPECT_FALSE(ran_with_keys(unit, "2grades.csv\r"));
    EXPECT_EQ(trimmed_row(4), "                Description:   Unit test");
    EXPECT_EQ(trimmed_row(5), "Importing from: column 'Unit 3 Test' of grades.csv");
    ASSERT_TRUE(ran_with_keys(unit, "2grades.csv\ry"));
    EXPECT_EQ(fixture::cell(0, unit), "    44");
    EXPECT_EQ(fixture::cell(1, unit), "    38");
    EXPECT_EQ(fixture::cell(2, unit), "    41");

    // A file of another column of the gradesheet (Q-1's description) is
    // refused, and nothing is imported.
    class_of_three();
    unit = fixture::add_column("Q-2", "    50", "Unit test");
    write_bytes("quiz.csv", "ID,Name,First quiz\n345,\"SMITH, JOHN\",9\n");
    EXPECT_FALSE(ran_with_keys(unit, "2quiz.csv\r"));
    EXPECT_EQ(trimmed_row(8) + " " + trimmed_row(9),
              "No column of the file holds scores for Q-2. 'First quiz' is the column Q-1 of the gradesheet.");
    EXPECT_TRUE(ran_with_keys(unit, "2quiz.csv\r "));
    // Both columns are checked, since the 9 must reach neither the chosen column nor the Q-1 that
    // the header fits.
    for (int column : {Q_COLUMN, unit}) EXPECT_TRUE(is_blank(fixture::cell(0, column)));

    // Several columns could hold the scores: the user picks one.
    write_bytes("units.csv", "ID,Name,Unit 3 Test,Unit 4 Test\n345,\"SMITH, JOHN\",31,42\n");
    // "Unit test" fits both unit columns equally well, so the import asks instead of taking the
    // first.
    EXPECT_FALSE(ran_with_keys(unit, "2units.csv\r"));
    EXPECT_EQ(trimmed_row(6), "Several columns of units.csv could hold the scores for Q-2:");
    EXPECT_EQ(trimmed_row(8), "  1 Unit 3 Test");
    EXPECT_EQ(trimmed_row(9), "  2 Unit 4 Test");
    EXPECT_EQ(trimmed_row(0), "Column of scores (1 to 2, Esc to stop):");
    EXPECT_FALSE(ran_with_keys(unit, "2units.csv\r3\r2\r"));  // 3 is no choice: asked again
    EXPECT_EQ(trimmed_row(5), "Importing from: column 'Unit 4 Test' of units.csv");
    ASSERT_TRUE(ran_with_keys(unit, "2units.csv\r2\ry"));
    EXPECT_EQ(fixture::cell(0, unit), "    42");
    // Esc at the choice ends the import without a confirmation.
    EXPECT_TRUE(ran_with_keys(unit, "2units.csv\r\x1b"));
}

TEST(ImportScores, ARosterWithADuplicateIdThenScoresLandOnlyOnTheirOwnStudents) {
    TempDir dir;
    build_sheet(6, {{"ADAMS, ANN", "1001"}});
    // Of the five rows, 1001 is on the sheet already and its second row, under Baker's name,
    // counts as present too. Rows 1002, 1003 and 1004 are new, which makes four students with
    // ADAMS.
    write_bytes("roster.csv", "ID,Name\n1001,\"Adams, Ann\"\n1002,\"Baker, Bo\"\n1001,\"Baker, Bo\"\n1003,\"Lee, Kim\"\n"
                              "1004,\"Lee, Kim\"\n");
    feed_text("2roster.csv\r");
    ASSERT_TRUE(ran_to_end([] { import_names(fixture::storage); }));
    prompt::show_note();
    EXPECT_EQ(trimmed_row(1), "3 students imported, 2 already on the sheet.");
    ASSERT_EQ(student_count(), 4);
    EXPECT_EQ(import_test::id_of(1), " 1002");
    EXPECT_EQ(import_test::id_of(3), " 1004");  // another Lee, Kim: another I.D.
    // The same roster again adds no one.
    feed_text("2roster.csv\r");
    ASSERT_TRUE(ran_to_end([] { import_names(fixture::storage); }));
    EXPECT_EQ(student_count(), 4);

    // 1001 comes twice with different scores. Neither is stored, not even the first, so ADAMS
    // stays blank while the other three get theirs.
    write_bytes("scores.csv", "ID,Score\n1001,40\n1002,30\n1001,45\n1003,20\n1004,10\n");
    ASSERT_TRUE(ran_with_keys(Q_COLUMN, "2scores.csv\ry"));
    prompt::show_note();
    EXPECT_EQ(trimmed_row(1), "3 scores imported; ADAMS, ANN is in the file twice: not imported.");
    const char* expected[] = {"      ", "    30", "    20", "    10"};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(q_cell(row), expected[row]) << row;

    // By name, the two of the same name match no one by themselves.
    write_bytes("names.csv", "\"lee, kim\",45\n\"Baker,  Bo\",40\n");
    EXPECT_FALSE(ran_with_keys(Q_COLUMN, "1names.csv\ry"));
    EXPECT_EQ(screen_text(0, 63, 17), "NAME NOT UNIQUE  ");
    ASSERT_TRUE(ran_with_keys(Q_COLUMN, "1names.csv\ry2y"));  // bypassed; Baker's 30 replaced
    const char* after[] = {"      ", "    40", "    20", "    10"};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(q_cell(row), after[row]) << row;
}

TEST(ImportScores, TheSameValueAsksNothingAndEscAtTheQuestionStops) {
    TempDir dir;
    class_of_three();
    type_entries(Q_COLUMN, {{0, "45"}, {1, "30"}, {2, "20"}});
    // 45.0 equals the stored 45 as a number, so it raises no question, counts as unchanged and
    // leaves the cell's text alone. The first question is therefore about JONES.
    write_bytes("S.CSV", "345,45.0\n34562,31\n7,21\n");
    EXPECT_FALSE(ran_with_keys(Q_COLUMN, "2S.CSV\ry"));
    EXPECT_EQ(trimmed_row(1), "Replace '    30' with '    31' for JONES, MARY (y or n, Esc stops)");
    // Esc ends the whole import, not just this line, so BROWN's 21 is not offered.
    ASSERT_TRUE(ran_with_keys(Q_COLUMN, "2S.CSV\ry\x1b"));
    prompt::show_note();
    EXPECT_EQ(trimmed_row(1), "0 scores imported, 1 unchanged; import stopped.");
    EXPECT_EQ(q_cell(1), "    30");
    EXPECT_EQ(q_cell(2), "    20");
    // After the confirming y, the next y replaces JONES's 30 and the n keeps BROWN's 20.
    ASSERT_TRUE(ran_with_keys(Q_COLUMN, "2S.CSV\ryyn"));
    prompt::show_note();
    EXPECT_EQ(trimmed_row(1), "1 score imported, 1 entry kept, 1 unchanged.");
    EXPECT_EQ(q_cell(0), "    45");
    EXPECT_EQ(q_cell(1), "    31");
}

TEST(ImportScores, CodesDecimalsAndScoresAboveTheMaximumAreCounted) {
    TempDir dir;
    class_of_three();
    // With semicolons between fields, a comma can be a decimal sign. "47,5 %" is stored as 47.5,
    // not as that percentage of 50; EX leaves the cell empty; 55.25 is stored and also counted as
    // above the maximum.
    write_bytes("S.CSV", "ID;Score\n345;47,5 %\n34562;EX\n7;55.25\n");
    ASSERT_TRUE(ran_with_keys(Q_COLUMN, "2S.CSV\ry"));
    prompt::show_note();
    EXPECT_EQ(trimmed_row(1), "2 scores imported, 1 marked EX/ABS left empty, 1 above the maximum of 50.");
    EXPECT_EQ(q_cell(0), "  47.5");
    EXPECT_TRUE(is_blank(q_cell(1)));
    EXPECT_EQ(q_cell(2), " 55.25");
}

TEST(ImportScores, TheProgramsOwnExportOf200By200ImportsBackColumnByColumn) {
    TempDir dir;
    fixture::reset();
    add_id_field(6);
    for (const char* prefix : {"A-", "B-", "C-", "D-"})
        fixture::add_key({.prefix = prefix, .description = "Tests", .max_grade = "100", .weight = "25"});
    // The keys hold 50 columns each: column 0 is A-1, 49 is A-50, 50 is B-1 and 199 is D-50.
    for (int c = 0; c < MAX_GRADED_COLUMNS; ++c)
        fixture::add_column(std::string(1, static_cast<char>('A' + c / 50)) + "-" + std::to_string(c % 50 + 1), "   100",
                            "Unit " + std::to_string(c + 1) + " test");
    // The entry is computed from student and column, so the loops below can work it out again when
    // counting. For s = 1 and c = 2 the sum 3 is not divisible by 17, the value is 7 + 26 = 33,
    // and since 3 divides the sum it becomes "33.5". Where 17 divides the sum, as for 17 and 0,
    // the entry is empty.
    auto entry = [](int s, int c) -> std::string {
        if ((s + c) % 17 == 0) return "";
        int value = (s * 7 + c * 13) % 100;
        return std::to_string(value) + ((s + c) % 3 == 0 ? ".5" : "");
    };
    for (int s = 0; s < MAX_STUDENTS; ++s) {
        int row = fixture::add_student("Student " + std::to_string(s));
        files_test::set_id(row, std::to_string(10000 + s));
        for (int c = 0; c < MAX_GRADED_COLUMNS; ++c) fixture::set_entry(row, c, entry(s, c));
    }
    // The rows are copied before the cells are cleared, as the reference for the final comparison.
    std::vector<std::string> rows(sheet.rows.begin(), sheet.rows.begin() + MAX_STUDENTS);
    ASSERT_TRUE(files::write_gradesheet_file("GRADES.QSH"));
    std::string command = std::string(GRADEBOOK_CSV_PATH) + " --descriptions --statistics GRADES > grades.csv";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string csv = files_test::read_bytes("grades.csv");
    EXPECT_GT(csv.find('\n'), 1450u);  // every line longer than the old limit of 254

    // Emptied cells make sure that what is compared at the end came from the file, and that no
    // replace question interrupts the runs.
    for (int s = 0; s < MAX_STUDENTS; ++s)
        for (int c = 0; c < MAX_GRADED_COLUMNS; ++c) fixture::set_entry(s, c, "");
    // The file names every column: n to the offer of all of them, one at a time.
    for (int c = 0; c < MAX_GRADED_COLUMNS; ++c) {
        ASSERT_TRUE(ran_with_keys(c, "2grades.csv\rny")) << c << ": " << trimmed_row(0) << " / " << trimmed_row(8);
        prompt::show_note();
        int filled = 0;
        for (int s = 0; s < MAX_STUDENTS; ++s) filled += !entry(s, c).empty();
        // The two counts add up to the number of students, so the additional lines of the export
        // must not turn up as scores, empty fields or students not found.
        ASSERT_EQ(trimmed_row(1), std::to_string(filled) + " scores imported, " + std::to_string(MAX_STUDENTS - filled) +
                                      (MAX_STUDENTS - filled == 1 ? " field empty." : " fields empty."))
            << c;
    }
    for (int s = 0; s < MAX_STUDENTS; ++s)
        for (int c = 0; c < MAX_GRADED_COLUMNS; ++c)
            ASSERT_EQ(fixture::cell(s, c), std::string(cell_text(rows[s], c))) << s << " " << c;
}

TEST(ImportScores, AChoiceOfMoreColumnsThanTheScreenShows) {
    TempDir dir;
    class_of_three();
    std::string header = "ID", line = "345";
    // The score is the task number modulo 50, so it stays below the column's maximum of 50; task
    // 60 gets 10.
    for (int i = 1; i <= 60; ++i) header += ",Task " + std::to_string(i), line += "," + std::to_string(i % 50);
    write_bytes("tasks.csv", header + "\n" + line + "\n");
    EXPECT_FALSE(ran_with_keys(Q_COLUMN, "2tasks.csv\r"));
    // The list runs down in four columns of 14, which shows 56 of the 60 choices and leaves the 4
    // mentioned at the bottom.
    EXPECT_EQ(trimmed_row(8), "  1 Task 1           15 Task 15          29 Task 29          43 Task 43");
    EXPECT_EQ(trimmed_row(23), "and 4 more, numbered on");
    // A choice that is not on the screen can still be typed by its number.
    ASSERT_TRUE(ran_with_keys(Q_COLUMN, "2tasks.csv\r60\ry"));
    EXPECT_EQ(q_cell(0), "    10");
}
