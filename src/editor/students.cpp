/*
 * Inserts and deletes student lines in model::sheet.rows while keeping the column counts in step.
 * Work left for the caller is not done here but added to follow, which the caller must act on.
 * remove_all_students empties the sheet through the same delete_student_at that serves a single
 * deletion.
 */
#include "editor/students.h"

#include "editor/navigation.h"
#include "grading/statistics.h"
#include "model/gradesheet.h"
#include "prompt/messages.h"
#include "prompt/questions.h"
#include "text/text.h"

using model::MAX_STUDENTS;
using prompt::ACCEPTED;
using prompt::MSG_CALCULATED_FIELD;
using prompt::MSG_TOO_MANY_STUDENTS;

namespace editor {

namespace {

void raise_missing_counts(std::string& missing_line) {
    for (int k = 0; k < model::graded_count(); ++k) {
        // Each graded column's count is read back from its cell text, raised by one and written
        // again: a 3 becomes 4.
        int count = static_cast<int>(text::parse_number(model::cell_text(missing_line, k))) + 1;
        model::set_cell(missing_line, k, model::missing_count_cell(count));
    }
}

bool confirm_delete(int row) {
    std::string question =
        "Delete student: " + std::string(model::id_and_name_area(model::sheet.rows[row])) + "confirm (y or n)";
    return prompt::confirm_on_message_line(question, static_cast<int>(question.size()), false) == 'y';
}

}  // namespace

void insert_line(std::vector<std::string>& lines, int index, bool student) {
    lines.insert(lines.begin() + index, std::string(lines[0].size(), ' '));
    // The new line is counted: the missing-grades line is the fourth from
    // the end.
    if (student) raise_missing_counts(lines[lines.size() - 4]);
}

int insert_student_line_at(int row, keytable::Follow& follow) {
    // new_student_row() itself is allowed and puts the blank line directly after the last student.
    if (row < 0 || row > model::new_student_row()) return MSG_CALCULATED_FIELD;
    if (model::student_count() >= MAX_STUDENTS) return MSG_TOO_MANY_STUDENTS;
    insert_line(model::sheet.rows, row, true);
    // The blank student counts in the computed columns as a full
    // recalculation would count it: Total 0.0, Est. 0.0, no letter.
    if (model::run_flags.calculation_on)
        follow |= {keytable::FOLLOW_STUDENT | keytable::FOLLOW_CALCULATED, row};
    return ACCEPTED;
}

int delete_student_at(int row, DeleteMode mode, keytable::Follow& follow) {
    if (row < 0 || row >= model::student_count()) return MSG_CALCULATED_FIELD;
    if (mode == DeleteMode::ASKED && !confirm_delete(row)) return prompt::TOLD;
    // Must run before the erase: it needs the student's entries, and afterwards row would mean the
    // next line.
    grading::remove_student_values(row);
    model::sheet.rows.erase(model::sheet.rows.begin() + row);
    // A quiet deletion leaves follow alone, so its caller has to see to the recalculation.
    if (mode == DeleteMode::ASKED) follow |= {keytable::FOLLOW_COLUMNS};
    return ACCEPTED;
}

void remove_all_students(void (*after_each)()) {
    go_home();
    go_top();
    keytable::Follow none;
    // Each deletion moves the next student up to row 0; with none left the row check refuses,
    // which ends the loop.
    while (delete_student_at(0, DeleteMode::QUIET, none) == ACCEPTED)
        if (after_each != nullptr) after_each();
}

}  // namespace editor
