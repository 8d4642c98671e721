#include "editor/columns.h"

#include "grading/recalc.h"
#include "grading/statistics.h"
#include "model/gradesheet.h"
#include "model/text.h"
#include "prompt/messages.h"
#include "prompt/questions.h"
#include "screen/screen.h"

ColumnAnswer column_answer;

namespace {

void raise_missing_counts(std::string& missing_line) {
    for (int k = 0; k < graded_count(); ++k) {
        int count = static_cast<int>(parse_number(cell_text(missing_line, k))) + 1;
        set_cell(missing_line, k, missing_count_cell(count));
    }
}

}  // namespace

void insert_line(std::vector<std::string>& lines, int index, bool student) {
    lines.insert(lines.begin() + index, std::string(lines[0].size(), ' '));
    // The new line is counted: the missing-grades line is the fourth from
    // the end.
    if (student) raise_missing_counts(lines[lines.size() - 4]);
}

bool insert_student_line() {
    int row = current_row();
    if (row < 0 || row > new_student_row()) return false;
    if (student_count() >= MAX_STUDENTS) {
        show_error(MSG_TOO_MANY_STUDENTS, ERASE_AFTER_COMMAND);
        return false;
    }
    insert_line(sheet.rows, row, true);
    return true;
}

void delete_student(bool silent) {
    int row = current_row();
    if (row < 0 || row >= new_student_row()) return;
    std::string& line = sheet.rows[row];
    if (!silent) {
        std::string question = "Delete student: " + line.substr(0, first_cell_offset()) + "confirm (y or n)";
        if (confirm_on_message_line(question, static_cast<int>(question.size()), false) != 'y') return;
    }
    remove_student_values(row);
    sheet.rows.erase(sheet.rows.begin() + row);
    if (!silent) recalculate_columns();
}

void delete_column(bool silent) {
    int column = current_column();
    if (column < 0 || column >= graded_count()) return;
    if (!silent) {
        std::string question = "Delete column: '" + sheet.key_line.substr(cell_position(column), 7) +
                               column_description(column) + "' confirm (y or n)";
        if (confirm_on_message_line(question, static_cast<int>(question.size()), false) != 'y') return;
    }
    remove_column_text(column);
    if (!silent) {
        recalculate_rows();
        calculated_statistics();
    }
}

void insert_column(int column) {
    if (graded_count() >= MAX_GRADED_COLUMNS) {
        show_error(MSG_TOO_MANY_COLUMNS, ERASE_AFTER_COMMAND);
        return;
    }
    if (column_dialog(false) == CODE_ESC) return;
    insert_column_text(column, " " + column_answer.key, column_answer.max_grade, column_answer.description);
    recalculate_rows();
    calculated_statistics();
}
