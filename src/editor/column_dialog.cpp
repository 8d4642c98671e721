/*
 * Runs the prompt-line questions for a new graded column or a changed description and collects the
 * typed texts in a ColumnAnswer. Each question repeats until its text passes, and Esc travels back
 * through column_dialog as CODE_ESC, so the callers return before they touch the gradesheet. A new
 * column goes from the room check through the dialog to insert_column_at, while a changed
 * description is written straight into the sheet.
 */
#include "editor/column_dialog.h"

#include <string>
#include <string_view>

#include "editor/grid.h"
#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/questions.h"
#include "screen/screen.h"
#include "text/text.h"

using model::CELL_WIDTH;
using model::DESCRIPTION_WIDTH;
using model::KP_MAX_GRADE;
using model::KeyPrefix;
using prompt::ACCEPTED;
using prompt::ERASE_AFTER_COMMAND;
using prompt::EXTENDED_KEY;
using prompt::INPUT_LIMIT;
using prompt::KEYS_IGNORED;
using prompt::MSG_DESCRIPTION_LENGTH;
using prompt::MSG_EXTRA_CREDIT_ONE_ENTRY;
using prompt::MSG_KEY_EXISTS;
using prompt::MSG_KEY_FORM;
using prompt::MSG_NO_SUCH_PREFIX;
using prompt::MSG_RANGE_9999;
using prompt::MSG_TOO_LONG;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::SCAN_DOWN;

namespace editor {

namespace {

constexpr int KEY_AT = 5;
constexpr int FIELD_AT = 13;
constexpr int MAX_GRADE_LIMIT = 999;

// A prefix of one or two characters, '-', then one or two characters.
bool key_shape_ok(std::string_view key) {
    int n = static_cast<int>(key.size());
    // The length check comes first because the lines below read key[1] and key[2]. Exactly one of
    // these may be '-': "A-1" and "AB-12" pass, "ABC" and "A--1" do not.
    if (n < 3 || n > 5) return false;
    bool second = key[1] == '-';
    bool third = key[2] == '-';
    if (second == third) return false;
    if (third) return n >= 4 && key[3] != '-';
    return n <= 4;
}

// Right-aligned in 5 with the prefix letters upper-cased.
std::string normalise_key(std::string key) {
    // Needs a key that passed key_shape_ok; the result then has five characters. "a-1" gets two
    // blanks and becomes "  A-1", "ab-1" becomes " AB-1". The characters after the '-' start at
    // index 3 or later, so the loop leaves their case alone.
    if (key[1] == '-') key = " " + key;
    if (key.size() == 4) key = " " + key;
    for (int i = 0; i < 3; ++i) key[i] = text::upper_ascii(key[i]);
    return key;
}

// The first key prefix line matching the key's characters 0-2 or 1-3.
int key_prefix_for(std::string_view key) {
    // Both places are tried because the '-' moves with the length of the ending: "AB-12" has its
    // prefix "AB-" at 0, " AB-1" has it at 1. A negative result means that neither matched.
    int first = model::find_key_prefix(key.substr(0, 3));
    int second = model::find_key_prefix(key.substr(1, 3));
    if (first < 0) return second;
    if (second < 0) return first;
    return first < second ? first : second;
}

bool key_exists(std::string_view key) {
    // Expects the normalised key. Stored keys carry one more leading blank, put there by
    // insert_column_at, which substr(1) drops before comparing.
    for (int k = 0; k < model::graded_count(); ++k)
        if (model::column_key(k).substr(1) == key) return true;
    return false;
}

// The message number refusing the key, or ACCEPTED with the key and the
// key prefix's max grade in answer.
int check_key(std::string_view typed, int& prefix_line, ColumnAnswer& answer) {
    // The shape must be settled before normalise_key, which indexes into the text. The answer is
    // filled only after the last check, so a refused key leaves it as it was.
    if (typed.find(' ') != std::string_view::npos || !key_shape_ok(typed)) return MSG_KEY_FORM;
    std::string key = normalise_key(std::string(typed));
    prefix_line = key_prefix_for(key);
    if (prefix_line < 0) return MSG_NO_SUCH_PREFIX;
    const KeyPrefix& prefix = model::sheet.keys[prefix_line];
    // An extra credit prefix may have a single column, so one existing column with this prefix is
    // enough to refuse.
    if (model::is_extra_credit(prefix) && model::count_prefix_columns(prefix.substr(0, 3)) > 0)
        return MSG_EXTRA_CREDIT_ONE_ENTRY;
    if (key_exists(key)) return MSG_KEY_EXISTS;
    answer.key = key;
    // KP_MAX_GRADE counts from 1, substr from 0.
    answer.max_grade = prefix.substr(KP_MAX_GRADE - 1, CELL_WIDTH);
    return ACCEPTED;
}

int erase_column_for(int message) { return message == MSG_EXTRA_CREDIT_ONE_ENTRY ? ERASE_AFTER_COMMAND : KEY_AT; }

// 27 on Esc; otherwise the key prefix line of the accepted key.
int ask_key(int& prefix_line, ColumnAnswer& answer) {
    for (;;) {
        screen::put_string(0, 0, "key: ", ATTR_NORMAL);
        // Clears columns 5 to 77 on each round, so that a refused key does not stay behind the new
        // one.
        screen::put_blanks(0, KEY_AT, 73);
        std::string typed;
        if (prompt::edit_line(typed, INPUT_LIMIT, 0, KEY_AT, KEYS_IGNORED, false) == CODE_ESC) return CODE_ESC;
        int message = check_key(typed, prefix_line, answer);
        if (message == ACCEPTED) return 0;
        prompt::show_error(message, erase_column_for(message));
    }
}

int ask_description(ColumnAnswer& answer) {
    for (;;) {
        std::string typed;
        if (prompt::ask_line("description: ", FIELD_AT, typed) == CODE_ESC) return CODE_ESC;
        // An empty description is refused as well as one that is too long, so change_description
        // cannot blank an existing one.
        if (!typed.empty() && typed.size() <= DESCRIPTION_WIDTH) {
            answer.description = typed;
            return 0;
        }
        prompt::show_error(MSG_DESCRIPTION_LENGTH, 12);
    }
}

int ask_max_grade(ColumnAnswer& answer) {
    for (;;) {
        std::string typed;
        if (prompt::ask_line("Max-grade: ", FIELD_AT, typed) == CODE_ESC) return CODE_ESC;
        // Five characters at most keep the first character of the six-wide cell blank: "50" is
        // stored as "    50".
        if (typed.size() > 5) {
            prompt::show_error(MSG_TOO_LONG, 10);
            continue;
        }
        double value = text::parse_number(typed);
        // parse_number gives -1 for a text that is no number, so the lower bound refuses that too.
        // The accepted value replaces the max grade that check_key took from the prefix.
        if (value > 0.0 && value <= MAX_GRADE_LIMIT) {
            answer.max_grade = text::align_right(typed, CELL_WIDTH);
            return 0;
        }
        prompt::show_error(MSG_RANGE_9999, 10);
    }
}

// y goes on; n, Esc or Down ends; other keys are ignored.
bool confirm_change() { return prompt::ask_one_of({'y', 'n', CODE_ESC, EXTENDED_KEY + SCAN_DOWN}) == 'y'; }

}  // namespace

int column_dialog(bool description_only, ColumnAnswer& answer) {
    int prefix_line = -1;
    if (!description_only && ask_key(prefix_line, answer) == CODE_ESC) return CODE_ESC;
    if (ask_description(answer) == CODE_ESC) return CODE_ESC;
    // With description_only no key was asked and prefix_line is still -1; testing description_only
    // first keeps it from being used as an index.
    if (!description_only && model::is_variable_max(model::sheet.keys[prefix_line]) &&
        ask_max_grade(answer) == CODE_ESC)
        return CODE_ESC;
    return 0;
}

void ask_and_insert_column(int column, keytable::Follow& follow) {
    // Checked before the dialog so that nobody answers the questions for a column that cannot be
    // added.
    if (int refusal = check_column_room(); refusal != ACCEPTED) {
        prompt::show_error(refusal, ERASE_AFTER_COMMAND);
        return;
    }
    ColumnAnswer answer;
    if (column_dialog(false, answer) == CODE_ESC) return;
    insert_column_at(column, answer, follow);
}

void change_description(int column) {
    // Computed columns have no description to change here.
    if (column < 0 || column >= model::graded_count()) return;
    draw_grid_plain();
    screen::put_string(0, 0, "Change description for key", ATTR_NORMAL);
    screen::put_string(0, 27, model::column_key(column), ATTR_NORMAL);
    screen::put_string(0, 35, "(y or n)", ATTR_NORMAL);
    screen::set_cursor(0, 44);
    if (!confirm_change()) return;
    ColumnAnswer answer;
    if (column_dialog(true, answer) == CODE_ESC) return;
    // Padded to the full width, as the typed text may be shorter.
    model::sheet.descriptions[column] = text::pad_right(answer.description, DESCRIPTION_WIDTH);
}

}  // namespace editor
