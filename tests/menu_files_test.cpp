// The main menu's file and settings commands, driven as a teacher would.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_menu.h"
#include "files_support.h"
#include "undo/history.h"

using namespace app;
using namespace model;
using namespace screen;
using namespace undo;

TEST(MenuFiles, QuitAsksToSaveOnlyAChangedSheet) {
    fixture::reset();
    forget_history();
    mark_sheet_saved();
    fixture::add_student("ADAMS, ANN");
    sheet.file_name = "CLASS.QSH";
    mark_sheet_saved();  // just saved or retrieved: nothing to lose
    feed_text("q");
    EXPECT_EQ(main_menu(fixture::storage), CODE_ESC);
    record_as_one_change("student", [] { fixture::add_student("BAKER, BEA"); });
    feed_text("q");
    feed_key(CODE_ESC);  // Esc at the save question brings the menu back
    feed_text("q");
    EXPECT_THROW(main_menu(fixture::storage), KeysExhausted);
    EXPECT_EQ(screen_text(0, 0, 32), "Save current gradesheet (y or n)");
    // Taken back to the gradesheet as saved, there is nothing to lose.
    undo_last_change();
    feed_text("q");
    EXPECT_EQ(main_menu(fixture::storage), CODE_ESC);
    record_as_one_change("student", [] { fixture::add_student("BAKER, BEA"); });
    feed_text("qn");
    EXPECT_EQ(main_menu(fixture::storage), CODE_ESC);
}

TEST(MenuFiles, QuitAsksToSaveAnEmptySheetWhoseSettingsChanged) {
    fixture::reset();
    forget_history();
    // With the history forgotten and the sheet marked saved, the course name typed below is the
    // only change that can raise the question.
    mark_sheet_saved();
    feed_text("nChemistry 101\r");
    feed_key(CODE_ESC);
    feed_text("q");
    EXPECT_THROW(main_menu(fixture::storage), KeysExhausted);
    EXPECT_EQ(sheet.config.course, "Chemistry 101");
    EXPECT_EQ(screen_text(0, 0, 32), "Save current gradesheet (y or n)");
    mark_sheet_saved();
    feed_text("q");
    EXPECT_EQ(main_menu(fixture::storage), CODE_ESC);  // saved: nothing to offer
}

TEST(MenuFiles, GetConfigurationCancelledSkipsTheConfigurationScreen) {
    files_test::TempDir dir;
    fixture::reset();
    feed_text("g");
    feed_key(CODE_ESC);
    // This key must reach the main menu itself. If Esc still led on to the configuration screen,
    // that screen would take it and the menu would not return 0.
    feed_text("v");
    EXPECT_EQ(main_menu(fixture::storage), 0);
}

TEST(MenuFiles, SaveQuitRetrieveKeepsEverything) {
    files_test::TempDir dir;
    files_test::build_rich_sheet();
    sheet.file_name.clear();
    // The copy is taken after the name is cleared, so the first save has to ask for one.
    Gradesheet saved = sheet;
    feed_text("sgrades\r");
    feed_text("v");
    ASSERT_EQ(main_menu(fixture::storage), 0);
    EXPECT_EQ(sheet.file_name, "GRADES.QSH");
    EXPECT_TRUE(std::filesystem::exists("GRADES.QSH"));

    feed_text("s\r");  // saving again under the name shown: overwrite makes the backup
    feed_text("y");
    feed_text("v");
    ASSERT_EQ(main_menu(fixture::storage), 0);
    // Nothing changed between the two saves, so the backup of the first file equals the second
    // byte for byte.
    EXPECT_EQ(files_test::read_bytes("GRADES.BAK"), files_test::read_bytes("GRADES.QSH"));

    fixture::reset();  // a new start
    feed_text("r");
    EXPECT_THROW(main_menu(fixture::storage), KeysExhausted);
    EXPECT_EQ(screen_text(3, 0, 21), "Listing of Gradesheet");
    EXPECT_EQ(screen_text(5, 0, 6), "GRADES");
    // The interrupted call consumed its "r", so the new call needs it again before the name.
    feed_text("rgrades\r");
    feed_text("v");
    ASSERT_EQ(main_menu(fixture::storage), 0);
    EXPECT_EQ(sheet.file_name, "GRADES.QSH");
    files_test::expect_same_sheet(sheet, saved);
}
