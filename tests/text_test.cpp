/*
 * Checks the text helpers that turn typed text into numbers, percents, plain ASCII and case-blind
 * matches. Most tests walk a table of inputs and expected results through one function and print
 * the input when a row fails. The number, copying, UTF-8 and case helpers are tested on their
 * arguments alone, but letter grades are looked up in the global sheet, so those tests reset it
 * first.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "fixture.h"
#include "model/letter_grades.h"
#include "text/charset.h"

using namespace model;
using namespace text;

// The value -1 stands for a refusal, which works because signs are refused and no accepted text is
// negative. Blanks are accepted in front but not behind or between digits, and a field of blanks
// only counts as 0.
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

// One trailing blank is accepted, so "A " equals "A". Small letters are refused here, so text must
// go through upcase_grade_letter first.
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
    // The first index is the column given as the second argument; the second counts grades from A+
    // at 0, so A, A- and B+ are 1, 2 and 3. A negative entry counts as blank.
    sheet.letters.threshold[1][3] = -1.0;  // B+
    EXPECT_DOUBLE_EQ(letter_to_percent("B+", 1), -1.0);
    EXPECT_DOUBLE_EQ(letter_to_percent("B+", 0), 93.0);
}

// The letter e stays small because E is not a grade letter.
TEST(UpcaseGradeLetter, OnlyGradeLettersChange) {
    for (auto [in, out] : {std::pair{"a+", "A+"}, {"b", "B"}, {"f-", "F-"}, {"e", "e"}, {"x1", "x1"}, {"", ""}}) {
        std::string text = in;
        upcase_grade_letter(text);
        EXPECT_EQ(text, out);
    }
}

TEST(CopyText, StopsAtNulOrAfterNCharacters) {
    char dest[8];
    // The filler has no NUL in it, so a terminator found later must come from copy_text.
    std::memset(dest, 'x', sizeof dest);
    // Three characters and a NUL fill dest[0] to dest[3]: the destination needs n + 1 bytes.
    copy_text(dest, "abcdef", 3);
    EXPECT_STREQ(dest, "abc");
    std::memset(dest, 'x', sizeof dest);
    // The source ends before n is reached. Unlike strncpy, the copy does not pad the rest with
    // NULs.
    copy_text(dest, "ab", 5);
    EXPECT_STREQ(dest, "ab");
    EXPECT_EQ(dest[3], 'x');  // nothing written past the copied NUL
    // Even a count of 0 writes the NUL, which cuts off the "ab" left from the copy before.
    copy_text(dest, "abc", 0);
    EXPECT_STREQ(dest, "");
}

TEST(FoldUtf8ToAscii, AccentedLettersOneForOneAndEverythingElseOneQuestionMark) {
    // Some literals are split because a hex escape takes in every hex digit after it: "\x85BERG"
    // would read B and E as part of the number.
    struct Case {
        const char* bytes;
        const char* folded;
    } cases[] = {
        {"Zo\xC3\xAB", "Zoe"},                         // ë
        {"\xC3\x85" "BERG", "ABERG"},                  // Å
        {"Mu\xC3\xB1oz Stra\xC3\x9F" "e", "Munoz Strase"},  // ñ ß
        {"\xC3\x86gir \xC5\x81" "ukasz", "Agir Lukasz"},    // Æ Ł
        {"\xC8\x98tefan Nguy\xE1\xBB\x85n", "Stefan Nguyen"},  // Ș ễ
        {"5 \xC3\x97 2", "5 ? 2"},                     // × is no letter
        {"\xE2\x82\xAC" "5", "?5"},                    // € : one character, one '?'
        {"\xF0\x9F\x98\x80!", "?!"},                   // a four-byte character
        {"Zo\xEB", "Zo?"},                             // Latin-1, not UTF-8
        {"\xC3", "?"},                                 // cut short
        {"\xC0\xAF", "??"},                            // overlong form
        {"\xED\xA0\x80", "???"},                       // a surrogate
        {"Jose\xCC\x81", "Jose"},                      // decomposed é: e and a combining accent
        {"plain 1-127 \x7F", "plain 1-127 \x7F"},
    };
    for (const Case& c : cases) EXPECT_EQ(fold_utf8_to_ascii(c.bytes), c.folded) << c.bytes;
    for (char32_t code = 0; code < 0x2000; ++code) {
        // The cast keeps the value in the range std::isalpha accepts; a negative char would be
        // undefined behaviour there.
        auto letter = static_cast<unsigned char>(plain_latin_letter(code));
        EXPECT_TRUE(letter == 0 || (letter < 128 && std::isalpha(letter))) << std::hex << static_cast<unsigned>(code);
    }
    EXPECT_EQ(plain_latin_letter(U'a'), 0);  // only accented letters
    EXPECT_EQ(plain_latin_letter(0xD7), 0);  // ×
}

// The one UTF-8 decoder: each character's length and code point, and
// every form that is no character refused at its first byte.
TEST(Utf8Decoder, LengthAndValidityOfEachCharacter) {
    // A length of 0 means refused. The valid rows sit on the edges of each length, such as 0x7FF
    // and 0x800. For C3 A9 the payload bits are 3 and 0x29, and 3 * 64 + 0x29 gives 0xE9. The NUL
    // row needs an explicit size, since a view made from a plain literal would end before it.
    struct Case {
        std::string_view bytes;
        std::size_t length;
        char32_t code_point;
    } cases[] = {
        {"A", 1, U'A'},
        {std::string_view("\0", 1), 1, 0},
        {"\xC3\xA9", 2, 0xE9},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xEF\xBF\xBD", 3, 0xFFFD},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xC3\xA9x", 2, 0xE9},  // what follows is not the character's
        {"\x80", 0, 0},  // a continuation byte
        {"\xC1\xBF", 0, 0},  // overlong two bytes
        {"\xE0\x9F\xBF", 0, 0},  // overlong three bytes
        {"\xF0\x8F\xBF\xBF", 0, 0},  // overlong four bytes
        {"\xED\xBF\xBF", 0, 0},  // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0},
        {"\xE2\x82", 0, 0},  // cut short
        {"\xE2\x28\xA1", 0, 0},  // no continuation
    };
    for (const Case& c : cases) {
        char32_t code_point = 0;
        EXPECT_EQ(decode_utf8(c.bytes, 0, code_point), c.length) << c.bytes;
        if (c.length > 0) {
            EXPECT_EQ(code_point, c.code_point) << c.bytes;
        }
    }
    EXPECT_TRUE(is_utf8("plain \xC3\xA9 \xF0\x9F\x98\x80"));
    EXPECT_FALSE(is_utf8("Zo\xEB"));
}

TEST(CaseBlindText, OnlyTheLettersAToZFoldAndTheSuffixMustFit) {
    EXPECT_TRUE(equal_ignoring_case("Smith, Ann", "SMITH, ANN"));
    // These pairs differ by 0x20 just as A and a do, so folding by that bit without a range check
    // would match them.
    EXPECT_FALSE(equal_ignoring_case("[A]", "{a}"));  // neighbours of the letters are not folded
    EXPECT_FALSE(equal_ignoring_case("ANN", "ANNE"));
    // "qsh" is shorter than the suffix, so the length has to be compared before the characters.
    struct Case {
        const char* text;
        bool ends;
    } cases[] = {{"grades.qsh", true}, {"GRADES.QsH", true}, {".qsh", true}, {"qsh", false},
                 {"grades.qsh.txt", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(ends_with_ignoring_case(c.text, ".QSH"), c.ends) << c.text;
    EXPECT_EQ(trim_blanks("  ADAMS, ANN  "), "ADAMS, ANN");
    EXPECT_EQ(trim_blanks("      "), "");
}
