#include <gtest/gtest.h>

#include "fixture.h"
#include "settings/configuration.h"

using namespace model;
using namespace screen;
using namespace settings;

namespace {

int ch(int row, int col) { return static_cast<unsigned char>(screen_text(row, col, 1)[0]); }

void erase(int count) {
    for (int i = 0; i < count; ++i) feed_key(CODE_BACKSPACE);
}

}  // namespace

TEST(SettingsConfiguration, BoxesAndLabels) {
    fixture::reset();
    sheet.config.course = "Algebra";
    sheet.config.page_length = 120;
    EXPECT_THROW(configuration_screen(), KeysExhausted);
    EXPECT_EQ(screen_text(1, 1, 6), "Course");
    EXPECT_TRUE(is_highlighted(1, 1));  // the field being edited
    EXPECT_FALSE(is_highlighted(1, 49));
    // Course: inner width 31, sides in columns 0 and 32.
    EXPECT_EQ(ch(2, 0), 201);
    EXPECT_EQ(ch(2, 1), 205);
    EXPECT_EQ(ch(2, 31), 205);
    EXPECT_EQ(ch(2, 32), 187);
    EXPECT_EQ(ch(3, 0), 186);
    EXPECT_EQ(screen_text(3, 1, 8), "Algebra ");
    EXPECT_EQ(ch(3, 32), 186);
    EXPECT_EQ(ch(4, 0), 200);
    EXPECT_EQ(ch(4, 32), 188);
    EXPECT_EQ(screen_text(1, 49, 8), "Semester");
    EXPECT_EQ(ch(2, 79), 187);  // Semester: inner width 30 from column 48
    EXPECT_EQ(screen_row(9), std::string(80, '-'));
    EXPECT_EQ(screen_text(10, 26, 27), "Printer Setup - Grade sheet");
    EXPECT_EQ(screen_text(20, 27, 25), "Printer Setup - Bar graph");
    EXPECT_EQ(screen_text(15, 1, 25), "Maximum number of columns");
    EXPECT_EQ(ch(16, 26), 187);  // the label is wider than three digits
    EXPECT_EQ(screen_text(17, 1, 3), "80 ");
    EXPECT_EQ(screen_text(17, 49, 3), "120");
    EXPECT_EQ(screen_text(21, 1, 13), "Set up string");
    EXPECT_EQ(ch(22, 46), 187);  // 44 characters plus one
}

TEST(SettingsConfiguration, EveryFieldInTurn) {
    fixture::reset();
    feed_text("Math 101");
    feed_scan(SCAN_DOWN);
    feed_text("Fall\r\\027E\r\\012\r");
    erase(2);
    feed_text("132\r\r\\015\ry\r");
    EXPECT_EQ(configuration_screen(), 0);
    const Configuration& c = sheet.config;
    EXPECT_EQ(c.course, "Math 101");
    EXPECT_EQ(c.semester, "Fall");
    EXPECT_EQ(c.sheet_setup, "\\027E");  // stored exactly as typed
    EXPECT_EQ(c.sheet_reset, "\\012");
    EXPECT_EQ(c.page_width, 132);
    EXPECT_EQ(c.page_length, 60);
    EXPECT_EQ(c.graph_setup, "\\015");
    EXPECT_EQ(c.graph_reset, "y");
    EXPECT_EQ(screen_text(17, 1, 3), "132");
}

TEST(SettingsConfiguration, PageSizeRangeAndDigitsOnly) {
    fixture::reset();
    feed_text("\r\r\r\r");  // to Maximum number of columns
    erase(2);
    feed_text("49\r");
    EXPECT_THROW(configuration_screen(), KeysExhausted);
    EXPECT_EQ(screen_text(19, 16, 45), "Valid range 50-255, press any key to continue");
    EXPECT_TRUE(is_highlighted(19, 16));

    fixture::reset();
    feed_text("\r\r\r\r");
    erase(2);
    feed_text("256\rk");  // out of range: acknowledged, field emptied
    feed_text("\rk");     // empty: out of range too
    feed_text("1x5z0");   // letters cannot be typed
    feed_scan(SCAN_DOWN);
    feed_text("7");
    feed_key(CODE_ESC);  // leaves at once; the page length keeps its value
    EXPECT_EQ(configuration_screen(), CODE_ESC);
    EXPECT_EQ(sheet.config.page_width, 150);
    EXPECT_EQ(sheet.config.page_length, 60);
    EXPECT_EQ(screen_row(19), std::string(80, ' '));
}

TEST(SettingsConfiguration, UpDownAndEscKeepTyped) {
    fixture::reset();
    feed_text("A");
    feed_scan(SCAN_UP);  // Up on Course goes on to Semester
    feed_text("B");
    feed_scan(SCAN_DOWN);
    feed_scan(SCAN_DOWN);
    feed_scan(SCAN_PGDN);  // other extended keys are ignored
    feed_scan(SCAN_DOWN);
    feed_scan(SCAN_UP);  // from a valid page width back to the Reset string
    feed_text("R");
    feed_key(CODE_ESC);  // a text field keeps what was typed
    EXPECT_EQ(configuration_screen(), CODE_ESC);
    EXPECT_EQ(sheet.config.course, "A");
    EXPECT_EQ(sheet.config.semester, "B");
    EXPECT_EQ(sheet.config.sheet_setup, "");
    EXPECT_EQ(sheet.config.sheet_reset, "R");
}
