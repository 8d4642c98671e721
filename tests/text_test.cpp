#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fixture.h"
#include "model/text.h"

TEST(ParseNumber, TableOfCases) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"  12.5", 12.5}, {"12.", 12.0},  {".5", 0.5},    {"      ", 0.0}, {"0", 0.0},
        {"87", 87.0},     {"1 2", -1.0},  {"12 ", -1.0},  {"+5", -1.0},    {"1.2.3", -1.0},
        {"A", -1.0},      {"5%", -1.0},   {"*1.1", -1.0}, {" .25", 0.25},  {"99999", 99999.0},
        {". ", -1.0},     {"  9999", 9999.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(parse_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(LetterToPercent, EveryAcceptedGradeAndRefusals) {
    fixture::reset();
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"A+", 103}, {"A", 100}, {"A ", 100}, {"A-", 97}, {"B+", 93}, {"B", 90},  {"B-", 87},
        {"C+", 83},  {"C ", 80}, {"C-", 77},  {"D+", 73}, {"D", 70},  {"D-", 67}, {"F+", 63},
        {"F", 60},   {"F ", 60}, {"F-", -1},  {"a", -1},  {"b+", -1}, {"AB", -1}, {"X", -1},
        {"A*", -1},  {"", -1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(letter_to_percent(c.text, 0), c.value) << '"' << c.text << '"';
}

TEST(LetterToPercent, BlankTotalEntryIsRefusedInThatColumnOnly) {
    fixture::reset();
    sheet.letters.threshold[1][3] = -1.0;  // B+
    EXPECT_DOUBLE_EQ(letter_to_percent("B+", 1), -1.0);
    EXPECT_DOUBLE_EQ(letter_to_percent("B+", 0), 93.0);
}

TEST(UpcaseGradeLetter, OnlyGradeLettersChange) {
    for (auto [in, out] : {std::pair{"a+", "A+"}, {"b", "B"}, {"f-", "F-"}, {"e", "e"}, {"x1", "x1"}, {"", ""}}) {
        std::string text = in;
        upcase_grade_letter(text);
        EXPECT_EQ(text, out);
    }
}

TEST(CopyText, StopsAtNulOrAfterNCharacters) {
    char dest[8];
    std::memset(dest, 'x', sizeof dest);
    copy_text(dest, "abcdef", 3);
    EXPECT_STREQ(dest, "abc");
    std::memset(dest, 'x', sizeof dest);
    copy_text(dest, "ab", 5);
    EXPECT_STREQ(dest, "ab");
    EXPECT_EQ(dest[3], 'x');  // nothing written past the copied NUL
    copy_text(dest, "abc", 0);
    EXPECT_STREQ(dest, "");
}
