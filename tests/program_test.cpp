/*
 * Feeds keys to the title screen, menu, grid and help, then checks the screen memory, cursor and
 * sheet fields they leave behind. Keys are queued before the call that reads them, and reading
 * past the last one throws KeysExhausted, with the screen left as it stood. Some tests call
 * main_menu directly, where 0 leads on and CODE_ESC quits. Others let fixture::steps_until_idle go
 * from screen to screen: false means it still waited for a key, true that the program ended.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/main_menu.h"
#include "app/program.h"
#include "fixture.h"

using namespace app;
using namespace model;
using namespace screen;

namespace {

// Runs the program until it waits for a key the test did not give.
void run_until_idle() {
    try {
        run_program();
        // FAIL() returns at once, which compiles only in a void function, and leaves just this
        // helper: the calling test goes on with its next line.
        FAIL() << "the program ended";
    } catch (const KeysExhausted&) {
    }
}

}  // namespace

TEST(Program, TitleScreenThenMenuThenEmptyGrid) {
    use_memory_screen();
    run_until_idle();
    EXPECT_EQ(screen_text(7, 26, 31), "           Q U I L L           ");
    EXPECT_TRUE(is_highlighted(7, 26));
    EXPECT_EQ(screen_cell(0, 10).ch, 177);
    EXPECT_EQ(screen_cell(4, 25).ch, 178);
    EXPECT_EQ(screen_cell(4, 26).ch, 177);
    EXPECT_EQ(screen_cell(17, 57).ch, 177);
    EXPECT_EQ(screen_text(22, 29, 25), "Press any key to continue");
    EXPECT_EQ(cursor_row(), 22);
    // The prompt fills columns 29 to 53, so one cell lies between its end and the cursor.
    EXPECT_EQ(cursor_col(), 55);

    use_memory_screen();
    feed_scan(SCAN_F1);  // consumed whole by the title screen
    run_until_idle();
    EXPECT_EQ(screen_text(3, 24, 17), "*** Main Menu ***");
    EXPECT_EQ(screen_text(11, 10, 41), "(G)et configuration from           (Q)uit");
    EXPECT_EQ(cursor_col(), 9);

    feed_text("v");
    // An exception ended run_program, yet the menu answers v: which screen is current has to
    // outlive that call.
    EXPECT_FALSE(fixture::steps_until_idle());
    EXPECT_EQ(screen_text(2, 17, 21), "Key Total Est.  Lettr");
    EXPECT_EQ(screen_text(1, 65, 15), "Row   1 Col   0");
    EXPECT_EQ(screen_text(7, 0, 19), "# of missing grades");
    EXPECT_EQ(cursor_row(), 0);
    EXPECT_EQ(cursor_col(), 17);

    feed_key(CODE_ESC);
    feed_text("q");
    EXPECT_TRUE(fixture::steps_until_idle());
}

TEST(Program, MenuIgnoresOtherKeysAndDisplayOneIsClearedOnEntry) {
    fixture::reset();
    feed_text("x");
    feed_scan(SCAN_F1);  // the menu's help, left with any key
    // The k closes the help and is spent there; o then leaves the menu with display_one set.
    feed_text("ko");
    EXPECT_EQ(main_menu(fixture::storage), 0);
    EXPECT_TRUE(run_flags.display_one);
    feed_text("V");
    EXPECT_EQ(main_menu(fixture::storage), 0);
    EXPECT_FALSE(run_flags.display_one);
    feed_text("Q");
    EXPECT_EQ(main_menu(fixture::storage), CODE_ESC);
}

TEST(Program, IdFieldOptionOnceOnly) {
    fixture::reset();
    // With 9 and x passed over, 1 picks a width of 6: "ID #" padded to six characters, then Name.
    feed_text("d9x1v");
    EXPECT_EQ(main_menu(fixture::storage), 0);
    EXPECT_EQ(sheet.id_width, 6);
    EXPECT_EQ(sheet.scale_line.substr(0, 10), "ID #  Name");
    feed_text("d2v");  // refused whatever is typed
    EXPECT_EQ(main_menu(fixture::storage), 0);
    EXPECT_EQ(sheet.id_width, 6);
    // No key follows d, so the run stops with the refusal still on the screen to be read.
    feed_text("d");
    EXPECT_THROW(main_menu(fixture::storage), KeysExhausted);
    EXPECT_EQ(screen_text(16, 0, 34), "You have already used this option.");
    fixture::reset();
    feed_key(CODE_ESC);
    id_field_option();
    EXPECT_EQ(sheet.id_width, 0);
}

TEST(Program, IdFieldThenGridShowsIdColumn) {
    fixture::reset();
    // Starts the steps in the main menu, so d and 2 are menu answers and not grid input.
    run_flags.menu_first = true;
    feed_text("d2v");
    feed_scan(SCAN_LEFT);
    EXPECT_FALSE(fixture::steps_until_idle());
    EXPECT_EQ(screen_text(4, 0, 16), "ID #        Name");
    EXPECT_EQ(sheet.view.cursor_col, -2);
}

TEST(Program, EscFromGridTurnsCalculationOnBeforeTheMenu) {
    fixture::reset();
    run_flags.calculation_on = false;
    feed_key(CODE_ESC);
    feed_text("v");
    EXPECT_FALSE(fixture::steps_until_idle());
    EXPECT_TRUE(run_flags.calculation_on);
}

TEST(Program, GradesheetHelpAndBack) {
    fixture::reset();
    feed_scan(SCAN_F1);
    feed_scan(SCAN_DOWN);  // any key leaves the help, consumed whole
    feed_scan(SCAN_DOWN);
    EXPECT_FALSE(fixture::steps_until_idle());
    // Two Downs were fed but the help took the first, so the row is 1 and not 2.
    EXPECT_EQ(sheet.view.cursor_row, 1);
    feed_scan(SCAN_F1);
    EXPECT_FALSE(fixture::steps_until_idle());
    EXPECT_EQ(screen_text(0, 50, 15), "Gradesheet Help");
    EXPECT_EQ(screen_text(22, 1, 13), "space, return");
    // The keys added since, on the free row under the heading.
    EXPECT_EQ(screen_text(1, 1, 78), "  ALT-U       Takes back last change    ALT-N  Score needed for a target grade");
}

TEST(Program, EditKeysFromTheMenu) {
    fixture::reset();
    feed_text("e");
    feed_text("hw-");
    feed_scan(SCAN_RIGHT);
    feed_text("Homework");
    feed_scan(SCAN_RIGHT);
    feed_text("10");
    feed_key(CODE_ENTER);
    feed_key(CODE_ESC);
    feed_text("v");
    EXPECT_EQ(main_menu(fixture::storage), 0);
    // The prefix is stored in capitals, the description as typed from position 8, and the 10 at
    // positions 32 and 33.
    EXPECT_EQ(sheet.keys[0].substr(0, 34), "HW-     Homework                10");
    EXPECT_EQ(key_prefix_count(), 1);
}

TEST(Program, IdFieldKeepsTheCursorColumnOnScreen) {
    fixture::reset();
    fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "10"});
    for (int i = 0; i < 20; ++i) fixture::add_column("Q-" + std::to_string(i + 1), "10");
    sheet.view.cursor_col = 9;  // the last of ten slots
    feed_text("d2v");
    EXPECT_EQ(main_menu(fixture::storage), 0);
    // cursor_col counts slots on the screen and first_col is the column in the first slot. The ID
    // field takes room from the slots, so the view scrolls: 0 + 9 before, 2 + 7 now, column 9 both
    // times.
    EXPECT_EQ(sheet.view.cursor_col, 7);
    EXPECT_EQ(sheet.view.first_col, 2);
    EXPECT_EQ(current_column(), 9);
}
