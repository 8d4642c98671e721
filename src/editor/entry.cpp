#include "editor/entry.h"

#include <cstdio>
#include <string>

#include "editor/students.h"
#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "model/letter_grades.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "prompt/questions.h"
#include "screen/screen.h"

using prompt::ACCEPTED;
using prompt::ERASE_AFTER_COMMAND;
using prompt::MSG_CALCULATED_FIELD;
using prompt::MSG_LETTER;
using prompt::MSG_MAX_SCORE_RANGE;
using prompt::MSG_MAX_SCORE_VARIABLE_ONLY;
using prompt::MSG_NOT_NUMERIC;
using prompt::MSG_SCALE_FORM;
using prompt::MSG_TOO_LONG;
using screen::ATTR_HIGHLIGHT;

namespace editor {

namespace {

constexpr int ERASE_FROM_MAX = 10;  // the Max-score line messages

int length_limit(int column) {
    // A typed entry leaves its cell's first character blank.
    return column < 0 ? model::field_width(column) : model::field_width(column) - 1;
}

// The variable Max-score of a column: only on a variable key prefix, and
// a number above 0 up to 9999.
int check_max_score(int column, std::string_view text) {
    // The column's prefix must exist among the key prefix lines and be variable; otherwise its max
    // grade is fixed by the prefix and can't be typed over.
    int j = model::find_key_prefix(model::column_prefix(column));
    if (j < 0 || !model::is_variable_max(model::sheet.keys[j])) return MSG_MAX_SCORE_VARIABLE_ONLY;
    double value = text::parse_number(text);
    if (value <= 0.0 || value > 9999.0) return MSG_MAX_SCORE_RANGE;
    return ACCEPTED;
}

int check_scale(std::string_view text) {
    return text::scale_operand(text) == -1.0 ? MSG_SCALE_FORM : ACCEPTED;
}

// A grade on a row line; a letter grade is completed and upper-cased in
// place.
int check_grade(int column, std::string& text) {
    // I.D. and name take any text. A single blank is accepted as a grade too, which is how a grade
    // is erased.
    if (column < 0 || text == " ") return ACCEPTED;
    if (model::column_letter_graded(column)) {
        // The added blank keeps the letter in the same position with or without a sign: in a
        // six-character cell "b" is stored as "    B " and "B-" as "    B-".
        if (text.size() == 1) text += ' ';
        text::upcase_grade_letter(text);
        if (text.size() != 2 || model::letter_to_percent(text, 0) == -1.0) return MSG_LETTER;
        return ACCEPTED;
    }
    if (text::parse_number(text) == -1.0) return MSG_NOT_NUMERIC;
    return ACCEPTED;
}

// Returns the first refusal found, so the order decides which message the user sees. text may come
// back changed by check_grade and must be stored in that form. Rows below -2 are not caught here;
// callers must not pass them.
int check_text(int row, int column, std::string& text) {
    if (static_cast<int>(text.size()) > length_limit(column)) return MSG_TOO_LONG;
    if (column >= model::graded_count() && row >= 0) return MSG_CALCULATED_FIELD;
    if (row == -2) return check_max_score(column, text);
    if (row == -1) return check_scale(text);
    if (int refusal = check_grade(column, text); refusal != ACCEPTED) return refusal;
    if (row > model::new_student_row()) return MSG_CALCULATED_FIELD;
    // The new-student line accepts only an I.D. or a name, so a student can't be started by typing
    // a grade.
    if (column >= 0 && row == model::new_student_row()) return MSG_CALCULATED_FIELD;
    return ACCEPTED;
}

// Returns a reference into the sheet, so store_field edits the line in place. For the new-student
// line the student must have been inserted beforehand.
std::string& target_line(int row) {
    if (row == -2) return model::sheet.max_line;
    if (row == -1) return model::sheet.scale_line;
    return model::sheet.rows[row];
}

struct Field {
    int start;
    int width;
};

Field field_of(int column) {
    return {model::field_position(column), model::field_width(column)};
}

std::string format_field(int column, std::string_view text, int width) {
    // Only the name is left-aligned; the I.D. is right-aligned like the grades.
    return column == -1 ? text::pad_right(text, width) : text::align_right(text, width);
}

// Esc and every other key but y and n are ignored here.
bool confirm_replace(std::string_view old_content, std::string_view new_content) {
    std::string question = "Replace '" + std::string(old_content) + "' with '" + std::string(new_content) +
                           "'    confirm (y or n)";
    screen::put_string(1, 0, question, ATTR_HIGHLIGHT);
    int answer = prompt::ask_one_of({'y', 'n'});
    prompt::clear_message_line();
    return answer == 'y';
}

// A Max-score or Scale text changes every student, an entry its student;
// the Total column's own statistics come from the calculated lists.
keytable::Follow follow_of_store(int row, int column) {
    if (!model::run_flags.calculation_on) return {};
    keytable::Follow follow{row < 0 ? keytable::FOLLOW_ROWS : keytable::FOLLOW_STUDENT, row};
    if (column >= 0 && column < model::graded_count()) follow |= {keytable::FOLLOW_COLUMN, -1, column};
    follow |= {keytable::FOLLOW_CALCULATED};
    return follow;
}

// Writes text into the field of row's line, asking first (with ask) when
// the field is not blank; follow gains the recalculation. ACCEPTED when
// written; TOLD when the user answered n.
int store_field(int row, int column, std::string_view text, bool ask, keytable::Follow& follow) {
    std::string& line = target_line(row);
    Field field = field_of(column);
    std::string fresh = format_field(column, text, field.width);
    std::string_view old_content = std::string_view(line).substr(field.start, field.width);
    if (ask && !text::is_blank(old_content) && !confirm_replace(old_content, fresh)) return prompt::TOLD;
    line.replace(field.start, field.width, fresh);
    follow |= follow_of_store(row, column);
    return ACCEPTED;
}

// A score above its column's maximum is kept, but said, so that a typo is
// seen even when the Total is off the screen. Extra credit may go above it;
// a letter or an empty maximum has no number to go above.
void note_above_maximum(int row, int column, std::string_view typed) {
    if (row < 0 || column < 0 || column >= model::graded_count() || model::column_letter_graded(column)) return;
    int j = model::find_key_prefix(model::column_prefix(column));
    if (j >= 0 && model::is_extra_credit(model::sheet.keys[j])) return;
    double maximum = model::cell_number(model::column_max(column));
    double value = text::parse_number(typed);
    if (!(maximum > 0.0) || !(value > maximum)) return;
    prompt::post_note(std::string(text::trim_blanks(typed)) + " is above " +
                      std::string(text::trim_blanks(model::column_key(column))) + "'s maximum of " +
                      std::string(text::trim_blanks(model::column_max(column))));
}

// A text too long for its field is told with the field's limit.
std::string length_limit_text(int column) {
    const char* field = column == -1 ? "a name" : column == -2 ? "an I.D." : "an entry";
    char limit[32];
    std::snprintf(limit, sizeof limit, "(%d max for %s)", length_limit(column), field);
    return limit;
}

int erase_column_for(int message) {
    return message == MSG_MAX_SCORE_VARIABLE_ONLY || message == MSG_MAX_SCORE_RANGE ? ERASE_FROM_MAX
                                                                                     : ERASE_AFTER_COMMAND;
}

}  // namespace

EntryOutcome store_cell_text(int row, int column, std::string_view typed, bool ask_replace) {
    if (typed.empty()) return {ENTRY_KEPT, ACCEPTED};  // nothing typed: nothing to check or store
    std::string text(typed);
    if (int refusal = check_text(row, column, text); refusal != ACCEPTED) return {ENTRY_REFUSED, refusal};
    EntryOutcome outcome{ENTRY_KEPT, ACCEPTED};
    if (row == model::new_student_row()) {
        if (int refusal = insert_student_line_at(row, outcome.follow); refusal != ACCEPTED)
            return {ENTRY_REFUSED, refusal};
    }
    if (store_field(row, column, text, ask_replace, outcome.follow) == ACCEPTED) outcome.result = ENTRY_STORED;
    return outcome;
}

EntryOutcome append_student(std::string_view name) { return store_cell_text(model::new_student_row(), -1, name); }

int enter_text(std::string_view text, keytable::Follow& follow) {
    int row = model::current_row();
    int column = model::current_column();
    EntryOutcome outcome = store_cell_text(row, column, text);
    follow |= outcome.follow;
    if (outcome.result == ENTRY_STORED) note_above_maximum(row, column, text);
    if (outcome.result != ENTRY_REFUSED) return ACCEPTED;
    if (outcome.message == MSG_TOO_LONG)
        prompt::show_error_because(outcome.message, length_limit_text(column), ERASE_AFTER_COMMAND);
    else prompt::show_error(outcome.message, erase_column_for(outcome.message));
    return prompt::TOLD;
}

}  // namespace editor
