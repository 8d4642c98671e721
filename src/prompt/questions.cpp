/*
 * Gets answers from the keyboard in two ways. The yes/no questions are layers over ask_one_of: one
 * adds the echo, the next the question text and cursor position, the last the optional blanking of
 * the message line. The line questions draw their label and hand the typing to edit_line.
 */
#include "prompt/questions.h"

#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "screen/screen.h"
#include "text/text.h"

using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::SCREEN_COLS;

namespace prompt {

namespace {

// A key as ask_one_of lists it, letters upper-cased.
int comparable(int key) { return key >= 'a' && key <= 'z' ? text::upper_ascii(static_cast<char>(key)) : key; }

}  // namespace

int ask_one_of(std::initializer_list<int> answers) {
    for (;;) {
        int key = screen::read_key();
        // The second half must be read at once, or it would pass for an ordinary key. F1 (0, then
        // 59) becomes 256 + 59 = 315, which no ordinary code 0..255 can equal.
        if (key == 0) key = EXTENDED_KEY + screen::read_key();
        for (int answer : answers)
            if (comparable(answer) == comparable(key)) return answer;
    }
}

int ask_yes_no() {
    int key = ask_one_of({'y', 'n', CODE_ESC});
    // key is the listed form, so a typed Y is echoed and returned as y.
    screen::put_char_at_cursor(key, ATTR_NORMAL);
    return key;
}

int ask_yes_no_on_row(int row, std::string_view question, int answer_col, int attr) {
    screen::put_string(row, 0, question, attr);
    screen::set_cursor(row, answer_col);
    return ask_yes_no();
}

int confirm_on_message_line(std::string_view question, int answer_col, bool erase) {
    int answer = ask_yes_no_on_row(1, question, answer_col, ATTR_HIGHLIGHT);
    if (erase) clear_message_line();
    return answer;
}

int ask_checked_line(std::string_view label, int most, std::string& text, int (*check)(std::string_view),
                     int erase_from) {
    int at = static_cast<int>(label.size());
    screen::put_string(0, 0, label, ATTR_NORMAL);
    screen::put_string(0, at, text, ATTR_NORMAL);
    for (;;) {
        // Esc returns before check runs, so the caller must not take text as accepted then.
        if (edit_line(text, most, 0, at, KEYS_IGNORED, false) == CODE_ESC) return CODE_ESC;
        int refusal = check(text);
        if (refusal == ACCEPTED) return 0;
        show_error(refusal, erase_from);
        // The message erased part of the text; show it whole again.
        screen::put_string(0, at, text, ATTR_NORMAL);
    }
}

int ask_line(std::string_view label, int at, std::string& text) {
    screen::put_blanks(0, 0, SCREEN_COLS);
    screen::put_string(0, 0, label, ATTR_NORMAL);
    text.clear();
    return edit_line(text, INPUT_LIMIT, 0, at, KEYS_IGNORED, false);
}

}  // namespace prompt
