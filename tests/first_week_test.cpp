// What a new teacher meets in a first week, driven by keys through the
// whole program: a score above its maximum, the limits a refusal names, a
// missing gradesheet, weights off 100, the letter table's common scales and
// a second section taking the set-up of the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/main_menu.h"
#include "editor_support.h"
#include "files/gradesheet_file.h"
#include "files/retrieve.h"
#include "files_support.h"
#include "fixture.h"
#include "grading/recalc.h"
#include "graph/bar_graph.h"
#include "undo/history.h"

using editor_support::place;
using editor_support::shown_error_text;
using editor_support::trimmed;

namespace fs = std::filesystem;

namespace {

// Keys of the main menu until it waits for one it was not given.
void menu_until_idle() { EXPECT_THROW(app::main_menu(fixture::storage), KeysExhausted); }

std::string message_line() { return trimmed(screen_row(1)); }

// HW- (Max grade 10, 100 %), EC- extra credit, L- letters and a variable
// V- whose column has no maximum yet; one student.
void first_week_sheet() {
    fixture::reset();
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "10", .weight = "100"});
    fixture::add_key({.prefix = "EC-", .description = "*Bonus", .max_grade = "5", .weight = "5"});
    fixture::add_key({.prefix = "L-", .description = "Labs", .max_grade = "A"});
    fixture::add_key({.prefix = "V-", .description = "Projects", .max_grade = "V"});
    fixture::add_column("HW-1", "    10");
    fixture::add_column("EC-1", "     5");
    fixture::add_column("L-1", "    A ");
    fixture::add_column("V-1", "");
    fixture::add_student("ADAMS, ANN");
}

}  // namespace

TEST(FirstWeek, ScoreAboveTheMaximumIsKeptAndSaid) {
    struct {
        int column;
        std::string typed, stored, note;  // note: empty when none is shown
    } cases[] = {
        {0, "88", "    88", "88 is above HW-1's maximum of 10"},
        {0, "10.5", "  10.5", "10.5 is above HW-1's maximum of 10"},
        {0, "10", "    10", ""},
        {1, "8", "     8", ""},  // extra credit may go above
        {2, "a", "    A ", ""},  // a letter maximum
        {3, "50", "    50", ""},  // no maximum yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + " in column " + std::to_string(c.column));
        first_week_sheet();
        place(c.column, 0);
        feed_text(c.typed + "\r");
        EXPECT_FALSE(fixture::steps_until_idle());
        EXPECT_EQ(fixture::cell(0, c.column), c.stored);
        if (c.note.empty()) {
            EXPECT_EQ(message_line().find("above"), std::string::npos) << message_line();
        } else {
            EXPECT_EQ(message_line(), c.note);
            EXPECT_TRUE(is_highlighted(1, 0));
        }
    }
    // The note goes with the next key.
    first_week_sheet();
    place(0, 0);
    feed_text("88\r");
    feed_scan(SCAN_DOWN);
    EXPECT_FALSE(fixture::steps_until_idle());
    EXPECT_EQ(message_line().find("above"), std::string::npos);
}

TEST(FirstWeek, TooLongNameOrIdNamesTheLimit) {
    struct {
        int id_width, column;
        std::string typed, message;
    } cases[] = {
        {0, -1, "ABCDEFGHIJKLMNOPQRSTU", "too many characters for this field. (20 max for a name)"},
        {6, -2, "123456", "too many characters for this field. (5 max for an I.D.)"},
        {12, -2, "123456789012", "too many characters for this field. (11 max for an I.D.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fixture::reset();
        if (c.id_width != 0) add_id_field(c.id_width);
        place(c.column, 0);  // the new-student line
        feed_text(c.typed + "\r");
        EXPECT_FALSE(fixture::steps_until_idle());
        EXPECT_EQ(shown_error_text().value_or("(no error)"), c.message);
        EXPECT_EQ(student_count(), 0);
    }
}

TEST(FirstWeek, ChosenIdFieldSaysHowToStartAnew) {
    fixture::reset();
    add_id_field(6);
    fixture::add_student("ADAMS, ANN");
    feed_text("d");
    menu_until_idle();
    EXPECT_EQ(trimmed(screen_row(16)), "You have already used this option.  The I.D. field can not be changed.");
    EXPECT_EQ(trimmed(screen_row(17)),
              "It is chosen once, for a new gradesheet: (C)lear gradesheet option 3 (Clear");
    EXPECT_EQ(trimmed(screen_row(18)),
              "entire gradesheet) starts one, without students, columns or key prefixes.");
    EXPECT_EQ(trimmed(screen_row(20)), "Press any key to continue.");
    feed_text("2v");  // 2 is only the key that ends the refusal
    EXPECT_EQ(app::main_menu(fixture::storage), 0);
    EXPECT_EQ(sheet.id_width, 6);
}

TEST(FirstWeek, MissingGradesheetSaysWhichFileWhere) {
    files_test::TempDir temp;
    // A short folder of its own, so that the whole message fits; the number
    // is padded so that the message has one length whatever the process.
    char number[16];
    std::snprintf(number, sizeof number, "%07d", static_cast<int>(::getpid()));
    fs::path folder = std::string("/tmp/gb34-") + number;
    fs::create_directories(folder / "class");
    fs::current_path(folder);
    const std::string here = fs::current_path().string();

    fixture::reset();
    undo::mark_sheet_saved();  // nothing to save first
    feed_text("r");
    feed_text("algebra\r");
    menu_until_idle();
    EXPECT_EQ(message_line(), "Error, unable to open file ALGEBRA.QSH not found in " + here);

    fixture::reset();
    undo::mark_sheet_saved();
    feed_text("class/math1\r");
    EXPECT_THROW(files::retrieve_gradesheet(fixture::storage), KeysExhausted);
    EXPECT_EQ(message_line(), "Error, unable to open file MATH1.QSH not found in " + here + "/class");

    // The command line's name, and Get configuration, say the same.
    fixture::reset();
    EXPECT_THROW(files::retrieve_named_gradesheet(fixture::storage, "algebra"), KeysExhausted);
    EXPECT_EQ(message_line(), "Error, unable to open file ALGEBRA.QSH not found in " + here);
    fixture::reset();
    feed_text("algebra\r");
    EXPECT_THROW(files::get_configuration(fixture::storage), KeysExhausted);
    EXPECT_EQ(message_line(), "Error, unable to open file ALGEBRA.QSH not found in " + here);

    // A long folder is cut at its start, so the file's name stays in view.
    fs::path deep = folder / std::string(60, 'f');
    fs::create_directories(deep);
    fs::current_path(deep);
    fixture::reset();
    EXPECT_THROW(files::retrieve_named_gradesheet(fixture::storage, "algebra"), KeysExhausted);
    std::string line = screen_row(1);
    EXPECT_EQ(line.substr(0, 55), "Error, unable to open file ALGEBRA.QSH not found in ...");
    EXPECT_EQ(line.substr(55), std::string(25, 'f'));

    // A file that is there but no gradesheet keeps the plain message.
    files_test::write_bytes("JUNK.QSH", "not a gradesheet");
    fixture::reset();
    EXPECT_THROW(files::retrieve_named_gradesheet(fixture::storage, "junk"), KeysExhausted);
    EXPECT_EQ(shown_error_text().value_or("(none)"), "unable to open file");
    fs::current_path(temp.dir);
    fs::remove_all(folder);
}

TEST(FirstWeek, WeightsOff100AreNotedOnTheMainMenu) {
    struct {
        std::string homework, tests;  // weights of HW- and T-
        std::string typed;            // typed over T-'s weight on the edit-keys screen
        std::string note;
    } cases[] = {
        {"60", "30", "", "the key prefixes' weights add up to 90 %, not 100"},
        {"60", "30", "40", ""},
        {"60", "32.5", "", "the key prefixes' weights add up to 92.5 %, not 100"},
        {"60", "30", "50", "the key prefixes' weights add up to 110 %, not 100"},
        {"", "", "", ""},  // points mode
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.homework + " + " + c.tests + " then " + c.typed);
        fixture::reset();
        fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "10", .weight = c.homework});
        fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = c.tests});
        fixture::add_key({.prefix = "EC-", .description = "*Bonus", .max_grade = "5", .weight = "10"});
        sheet.view.keys_row = 1;
        sheet.view.keys_field = 4;  // T-'s % of Grade
        feed_text("e" + c.typed + "\r");
        feed_key(CODE_ESC);
        menu_until_idle();
        EXPECT_EQ(screen_text(3, 24, 17), "*** Main Menu ***");
        if (c.note.empty()) EXPECT_EQ(message_line(), "");
        else EXPECT_EQ(message_line(), c.note);
    }
}

namespace {

// T- (Max grade 100, 100 %) and one student with 88 on T-1.
void letter_sheet() {
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"});
    fixture::add_column("T-1", "   100", "Tests");
    fixture::set_entry(fixture::add_student("ADAMS, ANN"), 0, "88");
    grading::recalculate_all(fixture::storage);
}

// Alt-S pressed presses times on the letter-conversion screen, then Esc.
void fill_scales(int presses) {
    feed_text("l");
    for (int i = 0; i < presses; ++i) feed_scan(SCAN_ALT_S);
    feed_key(CODE_ESC);
    menu_until_idle();
}

std::string letter_of_adams() { return std::string(trim_blanks(cell_text(sheet.rows[0], letter_column()))); }

}  // namespace

TEST(FirstWeek, LetterTableFillsWithCommonScalesInTurn) {
    constexpr double B = -1.0;
    using Thresholds = std::array<double, GRADE_COUNT>;
    const Thresholds standard = {103, 100, 97, 93, 90, 87, 83, 80, 77, 73, 70, 67, 63, 60, 57};
    const Thresholds plus_minus = {B, 93, 90, 87, 83, 80, 77, 73, 70, 67, 63, 60, B, 0, B};
    const Thresholds plus_minus_entries = {93, 93, 90, 87, 83, 80, 77, 73, 70, 67, 63, 60, 0, 0, 0};
    const Thresholds plain = {B, 90, B, B, 80, B, B, 70, B, B, 60, B, B, 0, B};
    const Thresholds plain_entries = {90, 90, 90, 80, 80, 80, 70, 70, 70, 60, 60, 60, 0, 0, 0};
    struct {
        int presses;
        Thresholds entries, total;
        std::string letter;  // for a Total of 88.0
        std::string note;
    } cases[] = {
        {1, plus_minus_entries, plus_minus, "B+", "letter table: the plus/minus scale"},
        {2, plain_entries, plain, "B", "letter table: the plain scale"},
        {3, standard, standard, "B-", "letter table: the standard scale"},
        {4, plus_minus_entries, plus_minus, "B+", "letter table: the plus/minus scale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses);
        letter_sheet();
        fill_scales(c.presses);
        EXPECT_EQ(sheet.letters.threshold[0], c.entries);
        EXPECT_EQ(sheet.letters.threshold[1], c.total);
        EXPECT_EQ(letter_of_adams(), c.letter);
        // The order check found nothing to warn of: the menu waits, no error.
        EXPECT_EQ(shown_error_text(), std::nullopt);
        EXPECT_EQ(screen_text(3, 24, 17), "*** Main Menu ***");
    }
    // The screen names the key and says which scale it filled in.
    letter_sheet();
    feed_text("l");
    feed_scan(SCAN_ALT_S);
    EXPECT_THROW(app::main_menu(fixture::storage), KeysExhausted);
    EXPECT_EQ(trimmed(screen_row(21)),
              "Alt-S fills both columns with a common scale: standard, plus/minus, plain");
    EXPECT_EQ(message_line(), "letter table: the plus/minus scale");
    const std::string gap(10, ' '), between(7, ' ');
    EXPECT_EQ(screen_text(7, 0, 31), "A " + gap + "    93" + between + "    93");
    EXPECT_EQ(screen_text(6, 0, 31), "A+" + gap + "    93" + between + "      ");

    // A table of the teacher's own gets the standard scale first.
    letter_sheet();
    sheet.letters.threshold[1][4] = 88;
    fill_scales(1);
    EXPECT_EQ(sheet.letters.threshold[1], standard);
    EXPECT_EQ(letter_of_adams(), "B-");
}

TEST(FirstWeek, LetterScaleInPointsModeKeepsTheTotalPoints) {
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100"});
    sheet.letters.threshold[1] = {500, 480, 460, 440, 420, 400, 380, 360, 340, 320, 300, 280, 260, 240, 220};
    const auto points = sheet.letters.threshold[1];
    fill_scales(1);
    EXPECT_EQ(sheet.letters.threshold[0][1], 93.0);
    EXPECT_EQ(sheet.letters.threshold[1], points);
}

namespace {

// The first section's gradesheet: its key prefixes, a plus/minus letter
// table and a course, saved as SECTION1.QSH.
model::Gradesheet save_first_section() {
    fixture::reset();
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "10", .drop = "1", .weight = "40"});
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "60"});
    fixture::add_key({.prefix = "NC-", .description = "#Attendance", .max_grade = "1"});
    sheet.keys_header.replace(58, 1, "a");
    sheet.letters.threshold[1] = {-1, 93, 90, 87, 83, 80, 77, 73, 70, 67, 63, 60, -1, 0, -1};
    sheet.config.course = "Algebra 1, period 3";
    fixture::add_column("HW-1", "    10");
    fixture::set_entry(fixture::add_student("FIRST, SECTION"), 0, "9");
    Gradesheet first = sheet;
    EXPECT_TRUE(write_gradesheet_file("SECTION1.QSH"));
    return first;
}

// g, then the offered name SECTION2 erased.
const std::string ERASED_NAME = "g" + std::string(8, '\x08');

// The second section: students, no columns, no key prefixes yet.
void second_section() {
    fixture::reset();
    fixture::add_student("SECOND, SECTION");
    sheet.file_name = "SECTION2.QSH";
    undo::forget_history();
}

}  // namespace

TEST(FirstWeek, GetConfigurationCopiesTheSetUpOntoAnEmptyGradesheet) {
    files_test::TempDir temp;
    Gradesheet first = save_first_section();

    second_section();
    feed_text(ERASED_NAME + "section1\r");
    feed_key('y');
    menu_until_idle();  // the configuration screen waits for its first field
    EXPECT_EQ(screen_text(10, 26, 27), "Printer Setup - Grade sheet");
    EXPECT_EQ(sheet.config.course, first.config.course);
    ASSERT_EQ(key_line_count(), 4);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(sheet.keys[j], first.keys[j]);
    EXPECT_EQ(trimmed(sheet.keys[3]), "        1 No-credit-keys           Total % 100.0");
    EXPECT_EQ(sheet.keys_header, first.keys_header);
    EXPECT_EQ(sheet.letters, first.letters);
    EXPECT_EQ(sheet.total_percent, 100.0);
    EXPECT_EQ(cell_text(sheet.max_line, total_column()), " Grade");
    EXPECT_EQ(sheet.file_name, "SECTION2.QSH");
    EXPECT_EQ(student_count(), 1);
    EXPECT_EQ(graded_count(), 0);
    // One change, taken back whole.
    EXPECT_EQ(undo::undo_last_change(), "undone: get configuration");
    EXPECT_EQ(key_prefix_count(), 0);
    EXPECT_EQ(sheet.config.course, "");

    // n takes the configuration only.
    second_section();
    feed_text(ERASED_NAME + "section1\rn");
    menu_until_idle();
    EXPECT_EQ(sheet.config.course, first.config.course);
    EXPECT_EQ(key_prefix_count(), 0);

    // A gradesheet with graded columns keeps its own key prefixes.
    second_section();
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "20", .weight = "100"});
    fixture::add_column("Q-1", "    20");
    Gradesheet before = sheet;
    feed_text(ERASED_NAME + "section1\ry");
    menu_until_idle();
    EXPECT_EQ(shown_error_text().value_or("(none)"),
              "key prefixes go only onto a gradesheet without columns.");
    EXPECT_EQ(sheet.keys, before.keys);
    EXPECT_EQ(sheet.letters, before.letters);
    EXPECT_EQ(sheet.config.course, first.config.course);
}

TEST(FirstWeek, MainMenuHelpListsEveryOption) {
    fixture::reset();
    feed_scan(SCAN_F1);
    menu_until_idle();
    EXPECT_EQ(screen_text(0, 50, 14), "Main Menu Help");
    std::string letters;
    for (int row = 2; row <= 14; ++row) letters += screen_text(row, 2, 1);
    EXPECT_EQ(letters, "VOSRPNGECDLIQ");  // each of the menu's 13 options on a line of its own
    feed_key('k');
    menu_until_idle();
    EXPECT_EQ(screen_text(3, 24, 17), "*** Main Menu ***");
    EXPECT_EQ(screen_text(0, 59, 7), "F1=Help");
}

TEST(FirstWeek, GraphOfAGradedColumnMarksOnlyTheScalesGrades) {
    letter_sheet();
    fill_scales(1);  // plus/minus: A+ is not given, and counts as A typed
    EXPECT_THROW(graph::bar_graph(fixture::storage, 0), KeysExhausted);
    std::string markers = screen_row(23);
    // The window opens at 31 %: 93 % stands in column 67.
    EXPECT_EQ(markers.substr(67, 2), "A ");
    EXPECT_EQ(markers.find("A+"), std::string::npos);
    EXPECT_EQ(markers.find("F+"), std::string::npos);
    EXPECT_EQ(trimmed(screen_text(1, 5, 75)), "present scale:    +0  T-1  Tests");
}
