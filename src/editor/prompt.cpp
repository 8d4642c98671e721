/*
 * Reads keys for the prompt line and shows messages and yes/no questions on the line below it.
 * edit_line builds its text in the global input_line and returns only how the input ended, so
 * callers look at that code first and then at input_line. An extended key arrives from read_key as
 * 0 followed by a scan code, and both edit_line and read_plain_key take the two together.
 */
#include "editor/prompt.h"

#include <array>

#include "model/gradesheet.h"
#include "screen/screen.h"

// Esc does not clear it: what was typed so far stays until the next edit_line call.
std::string input_line;

namespace {

// The index is the message number, so the order must follow the MSG_ constants; the null entries
// keep the later numbers in place.
constexpr std::array<const char*, 43> MESSAGES = {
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
};
// This ties the size to the highest number, but the order of the texts has to be kept by hand.
static_assert(MESSAGES.size() == MSG_RANGE_999 + 1);

bool ends_input(int scan, int key_mode) {
    if (key_mode == KEYS_END_INPUT) return true;
    if (key_mode == KEYS_LEFT_RIGHT) return scan == SCAN_LEFT || scan == SCAN_RIGHT || scan == SCAN_ALT_P;
    return false;
}

}  // namespace

const char* message_text(int number) {
    // The table holds null for this number, so it is handled before the lookup. Null comes back
    // for a number outside the table or one without a text.
    if (number == MSG_WHOLE_NUMBER)
        return percentage_mode() ? "must be a whole number between 0 - 130."
                                 : "must be a whole number between 0 - 99999.";
    if (number < 0 || number >= static_cast<int>(MESSAGES.size())) return nullptr;
    return MESSAGES[number];
}

int edit_line(int initial_length, int max_length, int row, int col, int key_mode, bool digits_only) {
    if (initial_length == 0) input_line.clear();
    else input_line.resize(initial_length);
    // Pre-filled text is not drawn here; the caller must already have it on the screen, as the
    // cursor goes straight to its end.
    for (;;) {
        int length = static_cast<int>(input_line.size());
        set_cursor(row, col + length);
        int key = read_key();
        if (key == 0) {
            // The scan code is read even when the key is ignored; left behind, it would come back
            // as a typed character.
            int scan = read_key();
            if (ends_input(scan, key_mode)) return scan;
            continue;
        }
        if (key == CODE_ESC) return CODE_ESC;
        if (key == CODE_ENTER) return 0;
        if (key == CODE_BACKSPACE) {
            if (length == 0) continue;
            input_line.pop_back();
            // The blank goes over the removed character, and the next round sets the cursor back
            // onto it.
            set_cursor(row, col + length - 1);
            put_char_at_cursor(' ', ATTR_NORMAL);
            continue;
        }
        // A full line, or a character outside ASCII, drops the key without a message.
        if (length >= max_length || key >= 128) continue;
        if (digits_only && (key < '0' || key > '9')) continue;
        input_line.push_back(static_cast<char>(key));
        put_char_at_cursor(key, ATTR_NORMAL);
    }
}

void show_error(int number, int erase_from) {
    put_string(1, 0, "Error, ", ATTR_HIGHLIGHT);
    // A number without text leaves just "Error, " on the line, and the wait for a key still
    // follows.
    if (const char* text = message_text(number)) put_string(1, 7, text, ATTR_HIGHLIGHT);
    put_string(1, 67, "Press any key", ATTR_HIGHLIGHT);
    read_plain_key();
    clear_message_line();
    // An erase_from outside the line, such as -1, leaves the prompt line as it is.
    if (erase_from >= 0 && erase_from < SCREEN_COLS) put_blanks(0, erase_from, SCREEN_COLS - erase_from);
}

void clear_message_line() { put_blanks(1, 0, SCREEN_COLS); }

int ask_yes_no() {
    for (;;) {
        int key = read_plain_key();
        if (key == 'Y') key = 'y';
        if (key == 'N') key = 'n';
        // Other keys are passed over without echo. Esc is echoed like y and n, so the cursor must
        // be in place before the call.
        if (key == 'y' || key == 'n' || key == CODE_ESC) {
            put_char_at_cursor(key, ATTR_NORMAL);
            return key;
        }
    }
}

int confirm_on_message_line(std::string_view question, int answer_col, bool erase) {
    put_string(1, 0, question, ATTR_HIGHLIGHT);
    set_cursor(1, answer_col);
    int answer = ask_yes_no();
    if (erase) clear_message_line();
    return answer;
}

int read_plain_key() {
    int key = read_key();
    if (key == 0) {
        read_key();
        // 0 matches no plain key, so ask_yes_no goes on waiting after an arrow key.
        return 0;
    }
    return key;
}
