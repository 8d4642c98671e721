#include <gtest/gtest.h>

#include "fixture.h"
#include "settings/letter_table.h"

using namespace model;
using namespace screen;
using namespace settings;

namespace {

void percentage_mode_on() { fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "10", .weight = "100"}); }

bool warned_out_of_sequence() {
    return screen_row(1).find("values in letter-conversion table are no longer sequential.") != std::string::npos;
}

}  // namespace

TEST(SettingsLetterTable, ShowsFourteenGradesWithTheCursorCell) {
    fixture::reset();
    sheet.letters.threshold[1][2] = -1.0;
    feed_key(CODE_ESC);
    letter_conversion_screen(fixture::storage);
    EXPECT_EQ(screen_text(0, 0, 17), "Command or data: ");
    EXPECT_EQ(screen_text(3, 0, 31), "Letter      All           Total");
    EXPECT_EQ(screen_text(4, 0, 32), "Grade       Entries       Points");
    EXPECT_EQ(screen_text(6, 0, 31), "A+             103          103");
    EXPECT_EQ(screen_text(8, 0, 31), "A-              97             ");
    EXPECT_EQ(screen_text(19, 0, 31), "F               60           60");
    EXPECT_EQ(screen_row(20), std::string(80, ' '));  // F- is not shown
    EXPECT_TRUE(is_highlighted(6, 12));
    EXPECT_TRUE(is_highlighted(6, 17));
    EXPECT_FALSE(is_highlighted(6, 25));
    EXPECT_EQ(screen_row(1), std::string(80, ' '));  // nothing changed: no recalculation
    fixture::reset();
    percentage_mode_on();
    feed_key(CODE_ESC);
    letter_conversion_screen(fixture::storage);
    EXPECT_EQ(screen_text(4, 0, 31), "Grade       Entries       Grade");
}

TEST(SettingsLetterTable, EditingMovesAndWarnsWhenOutOfSequence) {
    fixture::reset();
    feed_scan(SCAN_UP);    // nothing above A+
    feed_scan(SCAN_DOWN);  // to "A "
    feed_text("95\r");
    feed_key(CODE_ESC);
    EXPECT_THROW(letter_conversion_screen(fixture::storage), KeysExhausted);  // waiting on the warning
    EXPECT_EQ(sheet.letters.threshold[0][1], 95.0);
    EXPECT_EQ(screen_text(7, 12, 6), "    95");
    EXPECT_TRUE(warned_out_of_sequence());

    fixture::reset();
    for (int i = 0; i < 20; ++i) feed_scan(SCAN_DOWN);  // stops on "F "
    feed_scan(SCAN_RIGHT);
    feed_text(" \r");  // a blank in the Total column
    feed_scan(SCAN_LEFT);
    feed_text(" \rk");  // refused in All Entries
    feed_key(CODE_ESC);
    letter_conversion_screen(fixture::storage);
    EXPECT_EQ(sheet.letters.threshold[1][13], -1.0);
    EXPECT_EQ(sheet.letters.threshold[0][13], 60.0);
    EXPECT_EQ(screen_text(19, 25, 6), "      ");
    EXPECT_EQ(screen_text(19, 12, 6), "    60");
    EXPECT_TRUE(is_highlighted(19, 12));
    EXPECT_EQ(screen_text(1, 0, 21), "Recalculating column ");  // changed: recalculated, no warning
    EXPECT_FALSE(run_flags.keys_changed);
}

TEST(SettingsLetterTable, ValueRulesOfBothModes) {
    struct Case {
        bool percent;
        const char* text;
        bool accepted;
        double value;
    } cases[] = {
        {true, "130", true, 130},   {true, "0", true, 0},        {true, "131", false, 0},
        {true, "1000", false, 0},   {true, "85.5", false, 0},    {true, "8a", false, 0},
        {false, "85.5", true, 85.5}, {false, "99999", true, 99999}, {false, "100000", false, 0},
        {false, "+5", false, 0},
    };
    for (const Case& c : cases) {
        fixture::reset();
        if (c.percent) percentage_mode_on();
        feed_scan(SCAN_RIGHT);
        feed_text(c.text);
        feed_text("\rk");  // the k acknowledges a refusal, or is typed and dropped by Esc
        feed_key(CODE_ESC);
        feed_text("k");  // acknowledges the sequence warning if there is one
        letter_conversion_screen(fixture::storage);
        double expected = c.accepted ? c.value : 103.0;
        EXPECT_EQ(sheet.letters.threshold[1][0], expected) << c.text << (c.percent ? " percent" : " points");
        EXPECT_EQ(sheet.letters.threshold[0][0], 103.0) << c.text;
    }
}

TEST(SettingsLetterTable, SequenceCheckSkipsBlanks) {
    fixture::reset();
    sheet.letters.threshold[1][5] = -1.0;
    sheet.letters.threshold[0][0] = 99999;  // the top of the points range
    sheet.letters.threshold[0][2] = 100;    // equal to the one above: still falling
    sequence_check();  // would wait for a key if it warned
    EXPECT_EQ(screen_row(1), std::string(80, ' '));
    sheet.letters.threshold[1][6] = 95;  // above the 90 of B after the blank B-
    EXPECT_THROW(sequence_check(), KeysExhausted);
    EXPECT_TRUE(warned_out_of_sequence());
}
