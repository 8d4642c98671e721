#include "editor/entry.h"

#include "editor/columns.h"
#include "grading/compute.h"
#include "grading/recalc.h"
#include "grading/statistics.h"
#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "model/text.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "screen/screen.h"

namespace {

constexpr int ERASE_FROM_MAX = 10;  // the Max-score line messages

bool refuse(int message, int erase_from = ERASE_AFTER_COMMAND) {
    show_error(message, erase_from);
    return false;
}

int length_limit(int column) {
    if (column == -2) return sheet.id_width - 1;
    if (column == -1) return NAME_WIDTH;
    return CELL_WIDTH - 1;
}

// The variable Max-score of a column: only on a variable key prefix, and
// a number above 0 up to 9999.
bool check_max_score(int column, std::string_view text) {
    int j = find_key_prefix(column_prefix(column));
    if (j < 0 || !is_variable_max(sheet.keys[j])) return refuse(MSG_MAX_SCORE_VARIABLE_ONLY, ERASE_FROM_MAX);
    double value = parse_number(text);
    if (value <= 0.0 || value > 9999.0) return refuse(MSG_MAX_SCORE_RANGE, ERASE_FROM_MAX);
    return true;
}

bool check_scale(std::string_view text) {
    bool sign = text[0] == '+' || text[0] == '-' || text[0] == '*';
    if (!sign || text.size() < 2 || parse_number(text.substr(1)) == -1.0) return refuse(MSG_SCALE_FORM);
    return true;
}

// A grade on a row line; a letter grade is completed and upper-cased in
// place.
bool check_grade(int column, std::string& text) {
    if (column < 0 || text == " ") return true;
    if (column_letter_graded(column)) {
        if (text.size() == 1) text += ' ';
        upcase_grade_letter(text);
        if (text.size() != 2 || letter_to_percent(text, 0) == -1.0) return refuse(MSG_LETTER);
        return true;
    }
    if (parse_number(text) == -1.0) return refuse(MSG_NOT_NUMERIC);
    return true;
}

bool check_text(int column, int row, std::string& text) {
    if (static_cast<int>(text.size()) > length_limit(column)) return refuse(MSG_TOO_LONG);
    if (column >= graded_count() && row >= 0) return refuse(MSG_CALCULATED_FIELD);
    if (row == -2) return check_max_score(column, text);
    if (row == -1) return check_scale(text);
    if (!check_grade(column, text)) return false;
    if (row > new_student_row()) return refuse(MSG_CALCULATED_FIELD);
    if (column >= 0 && row == new_student_row()) return refuse(MSG_CALCULATED_FIELD);
    return true;
}

std::string& target_line(int row) {
    if (row == -2) return sheet.max_line;
    if (row == -1) return sheet.scale_line;
    return sheet.rows[row];
}

struct Field {
    int start;
    int width;
};

Field current_field(int column) {
    if (column == -2) return {0, sheet.id_width - 1};
    if (column == -1) return {sheet.id_width, NAME_WIDTH};
    return {cell_position(column), CELL_WIDTH};
}

std::string format_field(int column, std::string_view text, int width) {
    return column == -1 ? pad_right(text, width) : align_right(text, width);
}

// Esc and every other key but y and n are ignored here.
bool confirm_replace(std::string_view old_content, std::string_view new_content) {
    std::string question = "Replace '" + std::string(old_content) + "' with '" + std::string(new_content) +
                           "'    confirm (y or n)";
    put_string(1, 0, question, ATTR_HIGHLIGHT);
    int key;
    do {
        key = read_plain_key();
    } while (key != 'y' && key != 'Y' && key != 'n' && key != 'N');
    clear_message_line();
    return key == 'y' || key == 'Y';
}

void recalculate_after_store(int column, int row) {
    if (!run_flags.calculation_on) return;
    if (row < 0) {
        recalculate_rows();
    } else {
        remove_student_values(row);
        compute_student(row);
        insert_student_values(row);
    }
    // The Total column's own statistics come from the calculated lists.
    if (column >= 0 && column < graded_count()) column_statistics(column);
    calculated_statistics();
}

// Writes text into the current field of line, asking first when the field
// is not blank, then recalculates. False when the user answered n.
bool store_field(std::string& line, std::string_view text) {
    int column = current_column();
    Field field = current_field(column);
    std::string fresh = format_field(column, text, field.width);
    std::string_view old_content = std::string_view(line).substr(field.start, field.width);
    if (!is_blank(old_content) && !confirm_replace(old_content, fresh)) return false;
    line.replace(field.start, field.width, fresh);
    recalculate_after_store(column, current_row());
    return true;
}

}  // namespace

bool enter_text() {
    int column = current_column();
    int row = current_row();
    std::string text = input_line;
    if (text.empty()) return true;  // nothing typed: nothing to check or store
    if (!check_text(column, row, text)) return false;
    if (row == new_student_row() && !insert_student_line()) return false;
    store_field(target_line(row), text);
    return true;
}
