/*
 * Drives the retrieve and get-configuration commands from scripted keys, then checks their return
 * value, the global sheet and the text left on the screen. A test writes its files inside a
 * TempDir, resets the fixture so nothing of the written sheet stays in memory, and queues the keys
 * before making the call. The order matters, because the commands take their answers from that
 * queue and throw KeysExhausted when it runs dry.
 */
#include <gtest/gtest.h>

#include "files/gradesheet_file.h"
#include "files/retrieve.h"
#include "files_support.h"
#include "undo/history.h"

using namespace files;
using namespace model;
using namespace screen;

using files_test::save_rich_file;
using files_test::TempDir;
using files_test::write_bytes;

TEST(FilesRetrieve, ReadsTheNamedFileFromTheListing) {
    TempDir temp;
    Gradesheet saved = save_rich_file();
    fixture::reset();
    feed_text("rich\r");
    EXPECT_EQ(retrieve_gradesheet(fixture::storage), 0);
    files_test::expect_same_sheet(sheet, saved);
    EXPECT_EQ(sheet.file_name, "RICH.QSH");
    EXPECT_EQ(screen_text(0, 60, 19), "Retrieve gradesheet");
    EXPECT_EQ(screen_text(5, 0, 5), "RICH ");
}

TEST(FilesRetrieve, SaveQuestionComesFirst) {
    TempDir temp;
    save_rich_file();
    fixture::reset();
    // Going through the undo history makes the sheet count as changed, which is what brings up the
    // save question.
    undo::record_as_one_change("student", [] { fixture::add_student("KEEP ME"); });
    feed_key(CODE_ESC);
    // Esc at the save question returns CODE_ESC, while Esc at the later name prompt returns 0;
    // both leave the student in place.
    EXPECT_EQ(retrieve_gradesheet(fixture::storage), CODE_ESC);
    EXPECT_EQ(student_count(), 1);
    feed_text("n");
    feed_key(CODE_ESC);  // answer no, then leave the name prompt
    EXPECT_EQ(retrieve_gradesheet(fixture::storage), 0);
    EXPECT_EQ(student_count(), 1);
    EXPECT_TRUE(sheet.file_name.empty());
}

TEST(FilesRetrieve, BadOrMissingFileIsReported) {
    TempDir temp;
    write_bytes("BAD.QSH", std::string(300, '\x07'));
    for (const char* typed : {"bad\r", "missing\r"}) {
        fixture::reset();
        feed_text(typed);
        // The error message waits for a key and none is queued, so the throw leaves it on row 1 to
        // be read.
        EXPECT_THROW(retrieve_gradesheet(fixture::storage), KeysExhausted);
        EXPECT_EQ(screen_text(1, 0, 26), "Error, unable to open file");
    }
}

TEST(FilesRetrieve, AppendedStatisticsAreComputedWhileCalculationIsOn) {
    TempDir temp;
    fixture::reset();
    int column = fixture::add_column("Q-1", "   100");
    for (const char* entry : {"70", "80", "90", "100", ""}) {
        int student = fixture::add_student("S");
        if (*entry) fixture::set_entry(student, column, entry);
    }
    // Without its last four rows the written file lacks the statistics, so the rows checked below
    // must come from the retrieve.
    sheet.rows.resize(sheet.rows.size() - 4);
    ASSERT_TRUE(write_gradesheet_file("OLD.QSH"));
    for (bool calculation : {true, false}) {
        fixture::reset();
        run_flags.calculation_on = calculation;
        feed_text("old\r");
        EXPECT_EQ(retrieve_gradesheet(fixture::storage), 0);
        ASSERT_EQ(student_count(), 5);
        EXPECT_EQ(fixture::cell(missing_row(), column), calculation ? "     1" : "      ");
        // The blank entry counts as missing and stays out of the average: (70 + 80 + 90 + 100) / 4
        // = 85.0.
        EXPECT_EQ(fixture::cell(average_row(), column), calculation ? "  85.0" : "      ");
        EXPECT_EQ(sheet.rows[deviation_row()].substr(0, 18), "Standard Deviation");
    }
}

TEST(FilesGetConfiguration, TakesOnlyTheConfiguration) {
    TempDir temp;
    Gradesheet rich = save_rich_file();
    fixture::reset();
    fixture::add_student("MINE");
    fixture::add_column("T-1", "    10");
    sheet.file_name = "MINE.QSH";
    Gradesheet before = sheet;
    feed_key(CODE_ESC);
    EXPECT_EQ(get_configuration(fixture::storage), CODE_ESC);
    EXPECT_EQ(sheet.file_name, "MINE.QSH");
    // Four backspaces erase the offered name MINE before the new one is typed.
    feed_text("\x08\x08\x08\x08rich\rn");  // n: the configuration only
    EXPECT_EQ(get_configuration(fixture::storage), 0);
    EXPECT_EQ(screen_text(0, 60, 17), "Get configuration");
    EXPECT_EQ(sheet.file_name, "MINE.QSH");
    EXPECT_EQ(sheet.config.course, rich.config.course);
    EXPECT_EQ(sheet.config.semester, rich.config.semester);
    EXPECT_EQ(sheet.config.graph_reset, rich.config.graph_reset);
    EXPECT_EQ(sheet.config.sheet_setup, rich.config.sheet_setup);
    EXPECT_EQ(sheet.config.page_width, 132);
    EXPECT_EQ(sheet.config.page_length, 66);
    // With its own configuration put back, the sheet must match the earlier copy in full.
    sheet.config = before.config;
    files_test::expect_same_sheet(sheet, before);
    // The k dismisses the error message, so this call returns instead of throwing.
    feed_text("\x08\x08\x08\x08nofile\rk");
    EXPECT_EQ(get_configuration(fixture::storage), 0);
    EXPECT_EQ(sheet.config.course, "");
    EXPECT_EQ(sheet.file_name, "MINE.QSH");
}
