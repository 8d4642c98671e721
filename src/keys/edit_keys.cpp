#include "keys/edit_keys.h"

#include <string>
#include <string_view>

#include "grading/recalc.h"
#include "help/edit_key_help.h"
#include "keys/key_rules.h"
#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/questions.h"
#include "screen/screen.h"

namespace {

constexpr int FIRST_LIST_ROW = 5;

int new_key_row() { return key_line_count() - 1; }

// A cursor brought in by a retrieved or changed gradesheet may point past
// the list or at a field its line does not have.
void keep_cursor_valid() {
    ViewState& view = sheet.view;
    if (view.keys_row < KEYS_HEADER_ROW || view.keys_row > new_key_row()) view.keys_row = new_key_row();
    if (view.keys_field < FIELD_PREFIX || view.keys_field > FIELD_THRESHOLD_F) view.keys_field = FIELD_PREFIX;
    if (view.keys_row == new_key_row()) view.keys_field = FIELD_PREFIX;
    if (view.keys_row == KEYS_HEADER_ROW && view.keys_field < FIELD_THRESHOLD_A) view.keys_field = FIELD_THRESHOLD_A;
}

void draw_line(int screen_row, std::string_view line, bool current) {
    std::string shown = pad_right(line, SCREEN_COLS);
    put_string(screen_row, 0, shown, ATTR_NORMAL);
    if (!current) return;
    const KeyField& f = key_field(sheet.view.keys_field);
    put_string(screen_row, f.highlight_start, shown.substr(f.highlight_start, f.highlight_width), ATTR_HIGHLIGHT);
}

void draw_screen() {
    int row = sheet.view.keys_row;
    put_string(0, 0, pad_right("Command or data: ", SCREEN_COLS), ATTR_NORMAL);
    put_string(0, 59, "F1=Help", ATTR_NORMAL);
    clear_message_line();
    put_string(2, 0, "Key     Description          Max     # to   % of    |--", ATTR_NORMAL);
    put_string(2, 55, "-----Optional grading---|", ATTR_NORMAL);
    draw_line(3, sheet.keys_header, row == KEYS_HEADER_ROW);
    put_blanks(4, 0, SCREEN_COLS);
    for (int i = 0; FIRST_LIST_ROW + i < SCREEN_ROWS; ++i) {
        if (i < key_line_count()) draw_line(FIRST_LIST_ROW + i, sheet.keys[i], i == row);
        else put_blanks(FIRST_LIST_ROW + i, 0, SCREEN_COLS);
    }
}

// Switching a Max Grade to or from 'V' changes how every column of the key
// prefix counts, so it is asked first.
bool confirm_max_grade(const KeyPrefix& line, const std::string& text) {
    bool to_variable = text[0] == 'V';
    if (to_variable && max_grade_assigned(line) && !is_variable_max(line))
        return confirm_on_message_line("Change key to a variable Max-grade key, Confirm (y or n)", 57, true) == 'y';
    if (!to_variable && is_variable_max(line))
        return confirm_on_message_line("Change key from a variable Max-grade key, Confirm (y or n)", 59, true) == 'y';
    return true;
}

void take_typed_text(std::string text) {
    int row = sheet.view.keys_row;
    int field = sheet.view.keys_field;
    int message = check_key_value(row, field, text);
    if (message != ACCEPTED) {
        show_error(message, PROMPT_INPUT_COL);
        return;
    }
    bool just_added = false;
    if (row == new_key_row()) {
        if (key_prefix_count() >= MAX_KEY_PREFIXES) {
            show_error(MSG_TOO_MANY_KEYS, PROMPT_INPUT_COL);
            return;
        }
        sheet.keys.insert(sheet.keys.begin() + row, std::string(KEY_LINE_WIDTH, ' '));
        just_added = true;
    }
    if (row != KEYS_HEADER_ROW && field == FIELD_MAX_GRADE && !confirm_max_grade(sheet.keys[row], text)) return;
    store_key_value(row, field, text, just_added);
}

void delete_key_prompt(int row) {
    std::string question = "Delete key: " + sheet.keys[row].substr(0, 7) + "confirm (y or n)";
    if (confirm_on_message_line(question, 36, false) == 'y') {
        if (count_prefix_columns(std::string_view(sheet.keys[row]).substr(0, 3)) > 0)
            show_error(MSG_KEY_IN_USE, PROMPT_INPUT_COL);
        else
            remove_key_prefix(row);
    }
    clear_message_line();
}

void act_on_key(int scan) {
    int& row = sheet.view.keys_row;
    int& field = sheet.view.keys_field;
    switch (scan) {
        case SCAN_UP:
            if (row > 0) --row;
            else if (row == 0 && field >= FIELD_THRESHOLD_A) row = KEYS_HEADER_ROW;
            break;
        case SCAN_DOWN:
            if (row < new_key_row()) {
                ++row;
                if (row == new_key_row()) field = FIELD_PREFIX;
            }
            break;
        case SCAN_LEFT:
            if (field > (row == KEYS_HEADER_ROW ? FIELD_THRESHOLD_A : FIELD_PREFIX)) --field;
            break;
        case SCAN_RIGHT:
            if (field < FIELD_THRESHOLD_F && row != new_key_row()) ++field;
            break;
        case SCAN_DEL:
            if (row >= 0 && row < new_key_row() && field == FIELD_PREFIX) delete_key_prompt(row);
            break;
        default:
            break;
    }
}

// Esc: true when the screen may be left. Otherwise the message is shown
// once and any typed text is taken as if Enter had ended it.
bool try_to_leave(const std::string& typed) {
    if (first_missing_max_grade() < 0) return true;
    show_error(MSG_NO_MAX_GRADE, PROMPT_INPUT_COL);
    if (!typed.empty()) take_typed_text(typed);
    return false;
}

}  // namespace

void edit_keys_screen() {
    run_flags.keys_changed = false;
    keep_cursor_valid();
    draw_screen();
    for (;;) {
        put_string(0, 59, "F1=Help", ATTR_NORMAL);
        std::string typed;
        int ending = edit_line(typed, INPUT_LIMIT, 0, PROMPT_INPUT_COL, KEYS_END_INPUT, false);
        if (ending == CODE_ESC) {
            if (try_to_leave(typed)) break;
        } else if (ending == SCAN_F1) {
            show_edit_key_help();
        } else {
            if (!typed.empty()) take_typed_text(typed);
            act_on_key(ending);
        }
        draw_screen();
    }
    if (run_flags.keys_changed) recalculate_all();
}
