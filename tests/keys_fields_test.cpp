/*
 * Types one value into one field of the edit-keys screen and checks what the user then sees and
 * what the gradesheet then holds. Two tables drive most of it: values refused with a message and
 * values that are stored. Their loops rebuild the standard sheet for each row, place the cursor,
 * queue the text with Enter and run the screen until it wants another key, so results are read
 * while the screen is still open. The other tests cover the new-key line and the limit on the
 * number of key prefixes.
 */
#include "keys_fixture.h"

using namespace keys;
using namespace model;
using namespace screen;
using namespace text;

using namespace keys_fixture;

namespace {

// The row indexes sheet.keys or is KEYS_HEADER_ROW. The message is written in full, although the
// screen shows only its first 60 characters.
struct Refusal {
    int row;
    // Fields 6 to 10 are the optional grading thresholds, the only fields the cursor can reach in
    // the header row.
    int field;
    const char* text;
    const char* message;
};

// Prefixes are compared without regard to case or padding, so "q-" clashes with the stored " Q-",
// and a prefix retyped on its own row clashes with itself. A weight has four positions, so "12345"
// is refused for its length, not its value. In the header "V" is judged as a letter grade but "v"
// as a number, hence two different messages.
const Refusal REFUSALS[] = {
    {HW, FIELD_PREFIX, "HW-", "this key-prefix already exists"},
    {HW, FIELD_PREFIX, "q-", "this key-prefix already exists"},
    {NEW_KEY, FIELD_PREFIX, "ec-", "this key-prefix already exists"},
    {NEW_KEY, FIELD_PREFIX, "Q", "must be one or two letters followed by a '-'"},
    {NEW_KEY, FIELD_PREFIX, "QQQ", "must be one or two letters followed by a '-'"},
    {NEW_KEY, FIELD_PREFIX, "ABC-", "must be one or two letters followed by a '-'"},
    {NEW_KEY, FIELD_PREFIX, "1-", "must be one or two letters followed by a '-'"},
    {NEW_KEY, FIELD_PREFIX, "A1-", "must be one or two letters followed by a '-'"},
    {HW, FIELD_DESCRIPTION, "#Never", "non credit keys can not have entries beyond max-grade."},
    {TEST, FIELD_DESCRIPTION, "*Tests", "extra credit or non credit keys can not use optional grading."},
    {TEST, FIELD_DESCRIPTION, "#Tests", "extra credit or non credit keys can not use optional grading."},
    {QUIZ, FIELD_DESCRIPTION, "*Quiz", "Variable-Max-grade: 3 drop max.  Can't be extra credit."},
    {HW, FIELD_DESCRIPTION, "*Homework", "this key has more than one entry in the gradesheet."},
    {HW, FIELD_DESCRIPTION, "123456789012345678901", "must be 1 to 20 characters"},
    {NOTE, FIELD_DROP, "1", "non credit keys can not have entries beyond max-grade."},
    {NOTE, FIELD_WEIGHT, "10", "non credit keys can not have entries beyond max-grade."},
    {NOTE, 6, "5", "non credit keys can not have entries beyond max-grade."},
    {BONUS, FIELD_FLAG, "%", "extra credit or non credit keys can not use optional grading."},
    {BONUS, 7, "5", "extra credit or non credit keys can not use optional grading."},
    {HW, FIELD_MAX_GRADE, "0", "must be greater than 0 and less than 10,000 or 'V'"},
    {HW, FIELD_MAX_GRADE, "0.0", "must be greater than 0 and less than 10,000 or 'V'"},
    {HW, FIELD_MAX_GRADE, "10000", "must be greater than 0 and less than 10,000 or 'V'"},
    {HW, FIELD_MAX_GRADE, "1.2.3", "must be greater than 0 and less than 10,000 or 'V'"},
    {HW, FIELD_MAX_GRADE, "E", "must be greater than 0 and less than 10,000 or 'V'"},
    {HW, FIELD_MAX_GRADE, "123456", "too many characters for this field."},
    {HW, FIELD_MAX_GRADE, "F-", "must be a valid letter grade."},
    {HW, FIELD_MAX_GRADE, "bx", "must be a valid letter grade."},
    {HW, FIELD_MAX_GRADE, "A+B", "must be a valid letter grade."},
    {TEST, FIELD_MAX_GRADE, "v", "Variable-Max-grade: 3 drop max.  Can't be extra credit."},
    {BONUS, FIELD_MAX_GRADE, "V", "Variable-Max-grade: 3 drop max.  Can't be extra credit."},
    {QUIZ, FIELD_DROP, "4", "Variable-Max-grade: 3 drop max.  Can't be extra credit."},
    {QUIZ, FIELD_DROP, "x", "Variable-Max-grade: 3 drop max.  Can't be extra credit."},
    {HW, FIELD_DROP, "12", "too many characters for this field."},
    {HW, FIELD_DROP, ".", "must be 0 - 9"},
    {HW, FIELD_DROP, "a", "must be 0 - 9"},
    {HW, FIELD_WEIGHT, "101", "must be 0 - 100"},
    {HW, FIELD_WEIGHT, "5a", "must be 0 - 100"},
    {HW, FIELD_WEIGHT, "1..2", "must be 0 - 100"},
    {HW, FIELD_WEIGHT, "12345", "too many characters for this field."},
    {HW, FIELD_FLAG, "x", "must be '%' or blank"},
    {HW, FIELD_FLAG, "%%", "too many characters for this field."},
    {HW, 6, "A", "must be 4 digits max from 0 - 9999."},
    {HW, 6, "1.1.", "must be 4 digits max from 0 - 9999."},
    {HW, 10, "10000", "too many characters for this field."},
    {KEYS_HEADER_ROW, 6, "101", "must be 0 - 100"},
    {KEYS_HEADER_ROW, 7, "F-", "must be a valid letter grade."},
    {KEYS_HEADER_ROW, 8, "abc", "must be a valid letter grade."},
    {KEYS_HEADER_ROW, 9, "V", "must be a valid letter grade."},
    {KEYS_HEADER_ROW, 9, "v", "must be 0 - 100"},
    {KEYS_HEADER_ROW, 10, "12345", "too many characters for this field."},
};

TEST(KeysFields, RefusedInputsShowTheirMessageAndChangeNothing) {
    for (const Refusal& r : REFUSALS) {
        SCOPED_TRACE(std::string("row ") + std::to_string(r.row) + " field " + std::to_string(r.field) + " '" +
                     r.text + "'");
        standard_sheet();
        go_to(r.row, r.field);
        // All three copies are needed: an accepted prefix or Max Grade would also be written into
        // the columns, not just into the key's own line.
        auto keys_before = sheet.keys;
        auto header_before = sheet.keys_header;
        auto key_line_before = sheet.key_line;
        type(r.text);
        run_until_waiting();
        // The error can still be read because the run stopped waiting for the key that
        // acknowledges it. "extra credit or non credit keys can not use optional grading." has 61
        // characters, so as_shown drops its full stop before comparing.
        EXPECT_EQ(shown_error(), as_shown(r.message));
        EXPECT_EQ(sheet.keys, keys_before);
        EXPECT_EQ(sheet.keys_header, header_before);
        EXPECT_EQ(sheet.key_line, key_line_before);
        // Opening the screen clears this flag, so false means that the refused value did not set
        // it.
        EXPECT_FALSE(run_flags.keys_changed);
    }
}

// The stored text must be padded to the full width of the field, because it is also spliced into
// the expected line.
struct Acceptance {
    int row;
    int field;
    const char* text;
    const char* stored;  // the field's positions afterwards
};

// Values are right-aligned and letters become capitals. A letter grade keeps a position for its
// sign, so "b" is stored as "   B " and "a-" as "   A-", with the letters in line. "*One column"
// is accepted because BONUS has a single column; HW has two, and its "*Homework" is refused above.
const Acceptance ACCEPTANCES[] = {
    {HW, FIELD_PREFIX, "hx-", "HX-    "},
    {HW, FIELD_PREFIX, "z-", " Z-    "},
    {HW, FIELD_DESCRIPTION, " ", "                    "},
    {HW, FIELD_DESCRIPTION, "Home work, weekly", "Home work, weekly   "},
    {BONUS, FIELD_DESCRIPTION, "*One column", "*One column         "},
    {NOTE, FIELD_DESCRIPTION, "#Still none", "#Still none         "},
    {HW, FIELD_MAX_GRADE, "9999", " 9999"},
    {HW, FIELD_MAX_GRADE, "99.5", " 99.5"},
    {HW, FIELD_MAX_GRADE, ".5", "   .5"},
    {HW, FIELD_MAX_GRADE, "a-", "   A-"},
    {HW, FIELD_MAX_GRADE, "b", "   B "},
    {HW, FIELD_MAX_GRADE, "f+", "   F+"},
    {QUIZ, FIELD_MAX_GRADE, "v", "   V "},
    {QUIZ, FIELD_DROP, "3", "   3"},
    {QUIZ, FIELD_DROP, " ", "    "},
    {HW, FIELD_DROP, "9", "   9"},
    {HW, FIELD_WEIGHT, "100", " 100"},
    {HW, FIELD_WEIGHT, "12.5", "12.5"},
    {HW, FIELD_FLAG, "%", "%"},
    {HW, 6, "9999", "9999"},
    {TEST, 6, " ", "    "},
    {TEST, FIELD_DESCRIPTION, "Tests again", "Tests again         "},
    {KEYS_HEADER_ROW, 6, "b+", "  B+"},
    {KEYS_HEADER_ROW, 7, "85", "  85"},
    {KEYS_HEADER_ROW, 8, "100", " 100"},
    {KEYS_HEADER_ROW, 9, "c", "  C "},
};

TEST(KeysFields, AcceptedInputsAreStoredInTheirPositions) {
    for (const Acceptance& a : ACCEPTANCES) {
        SCOPED_TRACE(std::string("row ") + std::to_string(a.row) + " field " + std::to_string(a.field) + " '" +
                     a.text + "'");
        standard_sheet();
        go_to(a.row, a.field);
        std::string line_before = a.row == KEYS_HEADER_ROW ? sheet.keys_header : sheet.keys[a.row];
        type(a.text);
        run_until_waiting();
        EXPECT_EQ(shown_error(), "");
        EXPECT_EQ(field_of(a.row, a.field), a.stored);
        // Nothing outside the field moved.
        std::string line_after = a.row == KEYS_HEADER_ROW ? sheet.keys_header : sheet.keys[a.row];
        const KeyField& f = key_field(a.field);
        // The expected line is the old one with just this field's positions replaced, so a value
        // that spills into a neighbouring field fails the comparison.
        line_before.replace(f.start, f.width, a.stored);
        EXPECT_EQ(line_after, line_before);
        EXPECT_EQ(line_after.size(), 80u);
        // A new prefix only renames columns and leaves grades as they were, so it alone does not
        // ask for a recalculation.
        EXPECT_EQ(run_flags.keys_changed, a.field != FIELD_PREFIX);
    }
}

TEST(KeysFields, NewKeyLineTakesAPrefixAndMovesDownWithItsTotals) {
    fixture::reset();
    fixture::add_key({"NC-", "#Notes", "1"});
    // Puts the totals text on the new-key line, row 1 here, before it is copied for the later
    // comparison.
    recompute_key_totals();
    std::string totals = sheet.keys[1];
    ASSERT_EQ(totals.substr(0, 24), "        1 No-credit-keys");
    go_to(1, FIELD_PREFIX);
    type("q-");
    run_until_waiting();
    // Two key prefixes and the new-key line, which has moved from row 1 to row 2.
    ASSERT_EQ(key_line_count(), 3);
    EXPECT_EQ(sheet.keys[1], pad_right(" Q-", 80));
    EXPECT_EQ(sheet.keys[2], totals);
    EXPECT_EQ(sheet.view.keys_row, 1);
    EXPECT_EQ(sheet.view.keys_field, FIELD_PREFIX);
    // Key lines start at screen row 5, so row 1 is shown on screen row 6 and the moved totals on
    // screen row 7.
    EXPECT_EQ(screen_text(6, 0, 3), " Q-");
    EXPECT_EQ(screen_text(7, 0, 24), "        1 No-credit-keys");
}

TEST(KeysFields, NineteenthKeyPrefixIsRefused) {
    fixture::reset();
    // Fills the list with one-letter prefixes from "A-" onwards. "ZZ-" is not among them, so the
    // refusal can only come from the limit.
    for (int i = 0; i < MAX_KEY_PREFIXES; ++i) fixture::add_key({std::string(1, char('A' + i)) + "-", "", "10"});
    go_to(MAX_KEY_PREFIXES, FIELD_PREFIX);
    type("ZZ-");
    run_until_waiting();
    EXPECT_EQ(shown_error(), "the maximum number of keys have been added.");
    EXPECT_EQ(key_prefix_count(), MAX_KEY_PREFIXES);
    EXPECT_EQ(find_key_prefix("ZZ-"), -1);
}

TEST(KeysFields, EighteenthKeyPrefixIsAdded) {
    fixture::reset();
    // One fewer than the limit, which leaves room for exactly one more prefix.
    for (int i = 0; i < MAX_KEY_PREFIXES - 1; ++i) fixture::add_key({std::string(1, char('A' + i)) + "-", "", "10"});
    go_to(MAX_KEY_PREFIXES - 1, FIELD_PREFIX);
    type("ZZ-");
    run_until_waiting();
    EXPECT_EQ(shown_error(), "");
    EXPECT_EQ(key_prefix_count(), MAX_KEY_PREFIXES);
    // Rows count from 0, so the last prefix allowed stands at MAX_KEY_PREFIXES - 1.
    EXPECT_EQ(find_key_prefix("ZZ-"), MAX_KEY_PREFIXES - 1);
    EXPECT_EQ(screen_text(5 + MAX_KEY_PREFIXES - 1, 0, 3), "ZZ-");
}

}  // namespace
