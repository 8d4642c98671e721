#include "prompt/line_editor.h"

#include "screen/screen.h"
#include "screen/screen_reader.h"

using screen::ATTR_NORMAL;
using screen::CODE_BACKSPACE;
using screen::CODE_ENTER;
using screen::CODE_ESC;
using screen::SCAN_ALT_P;
using screen::SCAN_LEFT;
using screen::SCAN_RIGHT;

namespace prompt {

namespace {

bool ends_input(int scan, int key_mode) {
    if (key_mode == KEYS_END_INPUT) return true;
    if (key_mode == KEYS_LEFT_RIGHT) return scan == SCAN_LEFT || scan == SCAN_RIGHT || scan == SCAN_ALT_P;
    return false;
}

int edit_until_ending(std::string& text, int max_length, int row, int col, int key_mode, bool digits_only,
                      screen::Focus focus) {
    for (;;) {
        int length = static_cast<int>(text.size());
        // A screen reader follows the cursor: on the focus until typing starts.
        if (length == 0 && focus.row >= 0) screen::set_cursor(focus.row, focus.col);
        else screen::set_cursor(row, col + length);
        int key = screen::read_key();
        if (key == 0) {
            int scan = screen::read_key();
            if (ends_input(scan, key_mode)) return scan;
            continue;
        }
        if (key == CODE_ESC) return CODE_ESC;
        if (key == CODE_ENTER) return 0;
        if (key == CODE_BACKSPACE) {
            if (length == 0) continue;
            text.pop_back();
            screen::set_cursor(row, col + length - 1);
            screen::put_char_at_cursor(' ', ATTR_NORMAL);
            continue;
        }
        if (length >= max_length || key >= 128) continue;
        if (digits_only && (key < '0' || key > '9')) continue;
        text.push_back(static_cast<char>(key));
        screen::set_cursor(row, col + length);  // off the focus
        screen::put_char_at_cursor(key, ATTR_NORMAL);
    }
}

}  // namespace

int edit_line(std::string& text, int max_length, int row, int col, int key_mode, bool digits_only) {
    screen::Focus focus = screen::take_focus();
    int ending = edit_until_ending(text, max_length, row, col, key_mode, digits_only, focus);
    // The spoken line told the wait that ended: a question or message of
    // the key that ended it stands on a blank line, not over its words.
    if (focus.row >= 0) screen::put_blanks(1, 0, screen::SCREEN_COLS);
    return ending;
}

int read_plain_key() {
    int key = screen::read_key();
    if (key == 0) {
        screen::read_key();
        return 0;
    }
    return key;
}

}  // namespace prompt
