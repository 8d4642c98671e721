#include "keys/edit_keys.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "help/edit_key_help.h"
#include "keys/key_rules.h"
#include "keytable/follow.h"
#include "keytable/key_table.h"
#include "keys/spoken_key.h"
#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "prompt/questions.h"
#include "screen/screen.h"

using model::KEY_LINE_WIDTH;
using model::KeyPrefix;
using model::MAX_KEY_PREFIXES;
using model::ViewState;
using prompt::ACCEPTED;
using prompt::INPUT_LIMIT;
using prompt::KEYS_END_INPUT;
using prompt::MSG_KEY_IN_USE;
using prompt::MSG_NO_MAX_GRADE;
using prompt::MSG_TOO_MANY_KEYS;
using prompt::PROMPT_INPUT_COL;
using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::SCAN_DEL;
using screen::SCAN_DOWN;
using screen::SCAN_F1;
using screen::SCAN_LEFT;
using screen::SCAN_RIGHT;
using screen::SCAN_UP;
using screen::SCREEN_COLS;
using screen::SCREEN_ROWS;
using keytable::ANY_KEY;
using keytable::KeyAction;
using keytable::NOT_ON_HELP;

namespace keys {

namespace {

constexpr int HEADER_SCREEN_ROW = 3;
constexpr int FIRST_LIST_ROW = 5;

int new_key_row() { return model::key_line_count() - 1; }

// A cursor brought in by a retrieved or changed gradesheet may point past
// the list or at a field its line does not have.
void keep_cursor_valid() {
    ViewState& view = model::sheet.view;
    if (view.keys_row < KEYS_HEADER_ROW || view.keys_row > new_key_row()) view.keys_row = new_key_row();
    if (view.keys_field < FIELD_PREFIX || view.keys_field > FIELD_THRESHOLD_F) view.keys_field = FIELD_PREFIX;
    if (view.keys_row == new_key_row()) view.keys_field = FIELD_PREFIX;
    if (view.keys_row == KEYS_HEADER_ROW && view.keys_field < FIELD_THRESHOLD_A) view.keys_field = FIELD_THRESHOLD_A;
}

void draw_line(int screen_row, std::string_view line, bool current) {
    std::string shown = text::pad_right(line, SCREEN_COLS);
    screen::put_string(screen_row, 0, shown, ATTR_NORMAL);
    if (!current) return;
    const KeyField& f = key_field(model::sheet.view.keys_field);
    screen::put_string(screen_row, f.highlight_start, shown.substr(f.highlight_start, f.highlight_width),
                       ATTR_HIGHLIGHT);
}

void draw_screen() {
    int row = model::sheet.view.keys_row;
    screen::put_string(0, 0, text::pad_right("Command or data: ", SCREEN_COLS), ATTR_NORMAL);
    screen::put_string(0, 59, "F1=Help", ATTR_NORMAL);
    prompt::clear_message_line();
    screen::put_string(2, 0, "Key     Description          Max     # to   % of    |--", ATTR_NORMAL);
    screen::put_string(2, 55, "-----Optional grading---|", ATTR_NORMAL);
    draw_line(HEADER_SCREEN_ROW, model::sheet.keys_header, row == KEYS_HEADER_ROW);
    screen::put_blanks(4, 0, SCREEN_COLS);
    for (int i = 0; FIRST_LIST_ROW + i < SCREEN_ROWS; ++i) {
        if (i < model::key_line_count()) draw_line(FIRST_LIST_ROW + i, model::sheet.keys[i], i == row);
        else screen::put_blanks(FIRST_LIST_ROW + i, 0, SCREEN_COLS);
    }
}

// Switching a Max Grade to or from 'V' changes how every column of the key
// prefix counts, so it is asked first.
bool confirm_max_grade(const KeyPrefix& line, const std::string& text) {
    bool to_variable = text[0] == 'V';
    if (to_variable && model::max_grade_assigned(line) && !model::is_variable_max(line))
        return prompt::confirm_on_message_line("Change key to a variable Max-grade key, Confirm (y or n)", 57, true) ==
               'y';
    if (!to_variable && model::is_variable_max(line))
        return prompt::confirm_on_message_line("Change key from a variable Max-grade key, Confirm (y or n)", 59,
                                               true) == 'y';
    return true;
}

void take_typed_text(std::string text) {
    int row = model::sheet.view.keys_row;
    int field = model::sheet.view.keys_field;
    int message = check_key_value(row, field, text);
    if (message != ACCEPTED) {
        prompt::show_error(message, PROMPT_INPUT_COL);
        return;
    }
    bool just_added = false;
    if (row == new_key_row()) {
        if (model::key_prefix_count() >= MAX_KEY_PREFIXES) {
            prompt::show_error(MSG_TOO_MANY_KEYS, PROMPT_INPUT_COL);
            return;
        }
        model::sheet.keys.insert(model::sheet.keys.begin() + row, std::string(KEY_LINE_WIDTH, ' '));
        just_added = true;
    }
    if (row != KEYS_HEADER_ROW && field == FIELD_MAX_GRADE && !confirm_max_grade(model::sheet.keys[row], text)) return;
    store_key_value(row, field, text, just_added);
}

void delete_key_prompt(int row) {
    std::string question = "Delete key: " + model::sheet.keys[row].substr(0, 7) + "confirm (y or n)";
    if (prompt::confirm_on_message_line(question, 36, false) == 'y') {
        if (model::count_prefix_columns(std::string_view(model::sheet.keys[row]).substr(0, 3)) > 0)
            prompt::show_error(MSG_KEY_IN_USE, PROMPT_INPUT_COL);
        else
            remove_key_prefix(row);
    }
    prompt::clear_message_line();
}

// What a key of the screen works on: the text typed before it and the
// cursor's row and field.
struct KeysInput {
    std::string typed;
    int& row;
    int& field;
};

enum KeysFollow : int { KEYS_REDRAW, KEYS_LEAVE };

using KeysKeyAction = KeyAction<KeysInput, KeysFollow>;

void cursor_up(KeysInput& in) {
    if (in.row > 0) --in.row;
    else if (in.row == 0 && in.field >= FIELD_THRESHOLD_A) in.row = KEYS_HEADER_ROW;
}

void cursor_down(KeysInput& in) {
    if (in.row >= new_key_row()) return;
    ++in.row;
    if (in.row == new_key_row()) in.field = FIELD_PREFIX;
}

void cursor_left(KeysInput& in) {
    if (in.field > (in.row == KEYS_HEADER_ROW ? FIELD_THRESHOLD_A : FIELD_PREFIX)) --in.field;
}

void cursor_right(KeysInput& in) {
    if (in.field < FIELD_THRESHOLD_F && in.row != new_key_row()) ++in.field;
}

// Only the prefix field of a key prefix line deletes; looked at after the
// typed text, which may have added the line.
void delete_at_cursor(KeysInput& in) {
    if (in.row >= 0 && in.row < new_key_row() && in.field == FIELD_PREFIX) delete_key_prompt(in.row);
}

void stay(KeysInput&) {}

// The typed text is taken first, as if Enter had ended it; a refused text
// leaves the key to act all the same.
template <void (*Then)(KeysInput&)>
KeysFollow typed_then(KeysInput& in) {
    if (!in.typed.empty()) take_typed_text(in.typed);
    Then(in);
    return KEYS_REDRAW;
}

// Esc: the screen is left when every key prefix has a Max Grade.
// Otherwise the message is shown once and any typed text is taken as if
// Enter had ended it.
KeysFollow leave(KeysInput& in) {
    if (first_missing_max_grade() < 0) return KEYS_LEAVE;
    prompt::show_error(MSG_NO_MAX_GRADE, PROMPT_INPUT_COL);
    if (!in.typed.empty()) take_typed_text(in.typed);
    return KEYS_REDRAW;
}

// The typed text is dropped.
KeysFollow help(KeysInput&) {
    help::show_edit_key_help();
    return KEYS_REDRAW;
}

// A help_row is a row of the edit-keys help (help/edit_key_help.cpp).
constexpr KeysKeyAction EDIT_KEYS_KEYS[] = {
    {.scan = CODE_ESC, .act = leave, .help_row = NOT_ON_HELP},
    {.scan = SCAN_F1, .act = help, .help_row = NOT_ON_HELP},  // the screen's top row shows F1=Help
    {.scan = SCAN_UP, .act = typed_then<cursor_up>, .help_row = NOT_ON_HELP},
    {.scan = SCAN_DOWN, .act = typed_then<cursor_down>, .help_row = NOT_ON_HELP},
    {.scan = SCAN_LEFT, .act = typed_then<cursor_left>, .help_row = NOT_ON_HELP},
    {.scan = SCAN_RIGHT, .act = typed_then<cursor_right>, .help_row = NOT_ON_HELP},
    {.scan = SCAN_DEL, .act = typed_then<delete_at_cursor>, .help_row = 19},
    // Enter and the other extended keys; the help's space bar and 'return'
    // are the line editor's.
    {.scan = ANY_KEY, .act = typed_then<stay>, .help_row = NOT_ON_HELP},
};
static_assert(keytable::every_entry_reachable(EDIT_KEYS_KEYS));
static_assert(keytable::every_help_row_decided(EDIT_KEYS_KEYS));

// Weights that do not make 100 change Est. without a word: the main menu
// says so. Points mode (no weights at all) is meant.
void note_weights_off_100() {
    double total = model::sheet.total_percent;
    if (!model::percentage_mode() || std::fabs(total - 100.0) < 0.05) return;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f", total);
    std::string figure = shown;
    if (figure.ends_with(".0")) figure.resize(figure.size() - 2);
    prompt::post_note("the key prefixes' weights add up to " + figure + " %, not 100");
}

}  // namespace

std::vector<keytable::KeyHelp> edit_keys_key_help() { return keytable::key_help(EDIT_KEYS_KEYS); }

void edit_keys_screen(grading::GradingStorage& storage) {
    model::run_flags.keys_changed = false;
    keep_cursor_valid();
    draw_screen();
    for (;;) {
        screen::put_string(0, 59, "F1=Help", ATTR_NORMAL);
        int row = model::sheet.view.keys_row;
        speak_key_focus(row, model::sheet.view.keys_field, row == KEYS_HEADER_ROW ? HEADER_SCREEN_ROW : FIRST_LIST_ROW + row);
        KeysInput in{{}, model::sheet.view.keys_row, model::sheet.view.keys_field};
        int ending = prompt::edit_line(in.typed, INPUT_LIMIT, 0, PROMPT_INPUT_COL, KEYS_END_INPUT, false);
        if (keytable::run_key_action(*keytable::find_key_action(EDIT_KEYS_KEYS, ending, in), in) == KEYS_LEAVE) break;
        draw_screen();
    }
    keytable::carry_out(storage, keytable::after_changed_keys());
    note_weights_off_100();
}

}  // namespace keys
