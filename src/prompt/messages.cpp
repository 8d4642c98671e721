/*
 * Draws the numbered errors on the screen and blocks until a key is pressed. Both error functions
 * end in show_error_because, which looks the number up through message_text, lays out the text and
 * an optional reason on row 1, waits in read_plain_key and then blanks the row again. The texts
 * are fixed except for one, whose range is chosen by the percentage mode at the moment of the
 * call. Nothing is remembered between calls: what stood on row 1 before an error is gone
 * afterwards, and a caller that wants it back draws it again.
 */
#include "prompt/messages.h"

#include <array>
#include <cstring>

#include "model/gradesheet.h"
#include "prompt/line_editor.h"
#include "screen/screen.h"

using screen::ATTR_HIGHLIGHT;
using screen::SCREEN_COLS;

namespace prompt {

namespace {

// "Press any key" has 13 characters, so from column 67 it ends exactly in column 79, the last of
// the line.
constexpr int PRESS_ANY_KEY_COL = 67;

// The position in this table is the message number, so the order must follow the MSG_ constants in
// the header. A new text goes at the end; one put in between would shift every later message. The
// size is written out, and an initializer left out would not stop the build but leave a nullptr in
// the last place.
constexpr std::array<const char*, 46> MESSAGES = {
    "must be one or two letters followed by a '-'",
    "must be 1 to 20 characters",
    "must be greater than 0 and less than 10,000 or 'V'",
    "must be 0 - 9",
    "must be 0 - 100",
    "must be a valid key-prefix & 1 or 2 characters",
    "invalid key-prefix",
    "this key already exists",
    "please answer 'y' or 'n'",
    "8 characters max for the name (may be perceeded by path.)",
    "unable to open file",
    "this key-prefix already exists",
    "printer is not ready, please fix.",
    "calculated field - can not be changed.",
    "data must be a numeric value.",
    "too many characters for this field.",
    "must be a numeric value preceeded by '+', '-' or '*'.",
    "the maximum number of students have been added.",
    "the maximum number of columns have been added.",
    "the maximum number of keys have been added.",
    "must be 4 digits max from 0 - 9999.",
    nullptr,  // 21 depends on the mode
    "must be a valid letter grade.",
    "each key-prefix must have a 'Max Grade' assigned.",
    "Est Total Grade can not be scaled.",
    "extra credit keys can only have one gradesheet entry.",
    "this key has more than one entry in the gradesheet.",
    "disk write.  Gradesheet 'not' saved. (possibly disk full).",
    "extra credit or non credit keys can not use optional grading.",
    "non credit keys can not have entries beyond max-grade.",
    "scores in the 'All Entries' column can not be deleted.",
    "this key-prefix must first be deleted from the gradesheet.",
    "values in letter-conversion table are no longer sequential.",
    nullptr,
    "data requested could not be found.",
    "Invalid name/path (must be DOS format).",
    "To import the highlighted area must be in a graded column.",
    "Base value must be between 1 to 999.",
    "Variable-Max-grade: 3 drop max.  Can't be extra credit.",
    "Max_grade can only be changed on variable-Max-grade keys.",
    "must be grater than 0 and less then 10,000",
    "must be '%' or blank",
    "must be 0 to 999.9",
    "To find a needed score highlight a student's graded entry.",
    "must be a letter grade with a Total boundary or a number.",
    "key prefixes go only onto a gradesheet without columns.",
};
// Ties the table's size to the highest number: a text added without moving the last constant, or
// the reverse, does not compile.
static_assert(MESSAGES.size() == MSG_SET_UP_NEEDS_NO_COLUMNS + 1);

}  // namespace

// Gives nullptr for a number outside the table and for 33, so a caller has to test the result
// before using it.
const char* message_text(int number) {
    // Comes before the table lookup because entry 21 is a nullptr there.
    if (number == MSG_WHOLE_NUMBER)
        return model::percentage_mode() ? "must be a whole number between 0 - 130."
                                 : "must be a whole number between 0 - 99999.";
    if (number < 0 || number >= static_cast<int>(MESSAGES.size())) return nullptr;
    return MESSAGES[number];
}

void show_error(int number, int erase_from) { show_error_because(number, {}, erase_from); }

void show_error_because(int number, std::string_view reason, int erase_from) {
    // Whatever stood on the message line (a question, the status) would show
    // through the gaps of the message.
    clear_message_line();
    screen::put_string(1, 0, "Error, ", ATTR_HIGHLIGHT);
    const char* text = message_text(number);
    if (text != nullptr) screen::put_string(1, 7, text, ATTR_HIGHLIGHT);
    // One blank separates message and reason. "unable to open file" has 19 characters, so its
    // reason starts at column 7 + 19 + 1 = 27.
    int reason_col = 7 + (text != nullptr ? static_cast<int>(std::strlen(text)) : 0) + 1;
    int room = SCREEN_COLS - reason_col;
    // With the reason at column 27, up to 39 characters leave "Press any key" standing (27 + 39 =
    // 66); from 40 on the reason takes its place.
    bool before_prompt = reason_col + static_cast<int>(reason.size()) < PRESS_ANY_KEY_COL;
    if (!reason.empty() && room > 0)
        screen::put_string(1, reason_col, reason.substr(0, static_cast<std::size_t>(room)), ATTR_HIGHLIGHT);
    if (reason.empty() || before_prompt) screen::put_string(1, PRESS_ANY_KEY_COL, "Press any key", ATTR_HIGHLIGHT);
    // The key is only awaited, not used. An extended key is read whole, so its second code does
    // not turn up as the next input.
    read_plain_key();
    clear_message_line();
    // An erase_from outside the line, such as -1, leaves the prompt row as it is.
    if (erase_from >= 0 && erase_from < SCREEN_COLS) screen::put_blanks(0, erase_from, SCREEN_COLS - erase_from);
}

void clear_message_line() { screen::put_blanks(1, 0, SCREEN_COLS); }

}  // namespace prompt
