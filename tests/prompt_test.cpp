/*
 * Checks the line editor, the error line and the yes/no question by queueing keys first and then
 * reading the result, the screen and keys_pending. The count of keys left shows whether a call
 * stopped early or read an extended key whole. Keys and text left by one call are there for the
 * next until fixture::reset.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/questions.h"

using namespace model;
using namespace prompt;
using namespace screen;
using namespace text;

TEST(EditLine, KeyModesDecideWhichExtendedKeysEndTheInput) {
    struct Case {
        int mode;
        int scan;
        bool ends;
    } cases[] = {
        {KEYS_END_INPUT, SCAN_DOWN, true},   {KEYS_END_INPUT, SCAN_F1, true},
        {KEYS_LEFT_RIGHT, SCAN_LEFT, true},  {KEYS_LEFT_RIGHT, SCAN_RIGHT, true},
        {KEYS_LEFT_RIGHT, SCAN_ALT_P, true}, {KEYS_LEFT_RIGHT, SCAN_DOWN, false},
        {KEYS_IGNORED, SCAN_LEFT, false},    {KEYS_IGNORED, SCAN_F1, false},
    };
    for (const Case& c : cases) {
        // A case that ends early leaves its Enter unread; without a reset that Enter would end the
        // next case's input before "ab" was read.
        fixture::reset();
        feed_text("ab");
        feed_scan(c.scan);
        feed_key(CODE_ENTER);
        std::string text;
        int result = edit_line(text, 25, 0, 17, c.mode, false);
        // An ending key is returned as its scan code with Enter still queued; an ignored one lets
        // Enter end the input with 0.
        EXPECT_EQ(result, c.ends ? c.scan : 0) << c.mode << " " << c.scan;
        EXPECT_EQ(text, "ab");
        EXPECT_EQ(keys_pending(), c.ends ? 1 : 0);
    }
}

TEST(EditLine, EchoLimitsBackspaceAndDigitsOnly) {
    fixture::reset();
    feed_key(CODE_BACKSPACE);  // nothing to delete
    feed_text("abcdef");
    feed_key(CODE_BACKSPACE);
    feed_key(200);  // never text
    feed_key(CODE_ENTER);
    std::string text;
    // The limit of 4 stops abcdef at abcd, the backspace leaves abc, and the cursor stands at 17 +
    // 3 = 20.
    EXPECT_EQ(edit_line(text, 4, 0, 17, KEYS_END_INPUT, false), 0);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(screen_text(0, 17, 5), "abc  ");
    EXPECT_EQ(cursor_col(), 20);

    feed_text("1a2.3");
    feed_key(CODE_ESC);
    // edit_line adds to the text it is given, as GRADES1 below shows, so the old abc has to go
    // first.
    text.clear();
    EXPECT_EQ(edit_line(text, 25, 5, 0, KEYS_END_INPUT, true), CODE_ESC);
    EXPECT_EQ(text, "123");  // kept after Esc

    text = "GRADES";
    feed_text("1");
    feed_key(CODE_ENTER);
    EXPECT_EQ(edit_line(text, 25, 0, 17, KEYS_IGNORED, false), 0);
    EXPECT_EQ(text, "GRADES1");
}

TEST(ShowError, MessageLineAndErasing) {
    fixture::reset();
    put_string(0, 0, "Command or data: 12345", ATTR_NORMAL);
    // A question left on the message line does not show through.
    put_string(1, 0, "File already exists, overwrite (y or n) y", ATTR_NORMAL);
    // With no key queued the wait throws, which leaves the message up for the checks below.
    EXPECT_THROW(show_error(14, 7), KeysExhausted);
    EXPECT_EQ(screen_text(1, 0, 67), pad_right("Error, data must be a numeric value.", 67));
    EXPECT_EQ(screen_text(1, 67, 13), "Press any key");
    EXPECT_TRUE(is_highlighted(1, 0));
    feed_scan(SCAN_DOWN);  // an extended key is consumed whole
    // The 7 is the column from which row 0 is erased: "Command" fills columns 0 to 6 and stays.
    show_error(14, 7);
    EXPECT_EQ(keys_pending(), 0);
    EXPECT_EQ(screen_row(1), std::string(80, ' '));
    EXPECT_EQ(screen_row(0), pad_right("Command", 80));
}

TEST(ShowError, MessageTwentyOneFollowsTheMode) {
    fixture::reset();
    EXPECT_STREQ(message_text(21), "must be a whole number between 0 - 99999.");
    sheet.total_percent = 100.0;
    EXPECT_STREQ(message_text(21), "must be a whole number between 0 - 130.");
    // A number without a message gives null, so a caller has to test for it before using the text.
    EXPECT_EQ(message_text(33), nullptr);
    EXPECT_EQ(message_text(46), nullptr);
}

TEST(AskYesNo, OnlyYesNoAndEscAnswer) {
    fixture::reset();
    set_cursor(1, 40);
    feed_text("xY");
    EXPECT_EQ(ask_yes_no(), 'y');
    EXPECT_EQ(screen_text(1, 40, 1), "y");
    feed_scan(78);  // an extended key whose scan code is 'N' is not an answer
    feed_text("N");
    EXPECT_EQ(ask_yes_no(), 'n');
    // Had the scan code 78 counted as N, the typed N would still be queued here.
    EXPECT_EQ(keys_pending(), 0);
    feed_key(CODE_ESC);
    EXPECT_EQ(ask_yes_no(), CODE_ESC);
}
