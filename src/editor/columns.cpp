/*
 * Inserts and deletes graded columns in the gradesheet text and reports in follow what must be
 * recalculated. Positions are checked before anything changes, and the caller carries out the
 * recalculation. Removing all columns is built on the single quiet delete.
 */
#include "editor/columns.h"

#include "model/gradesheet.h"
#include "prompt/messages.h"
#include "prompt/questions.h"

using model::MAX_GRADED_COLUMNS;
using prompt::ACCEPTED;
using prompt::MSG_CALCULATED_FIELD;
using prompt::MSG_TOO_MANY_COLUMNS;

namespace editor {

namespace {

bool confirm_delete(int column) {
    std::string question = "Delete column: '" +
                           std::string(model::cells_text(model::sheet.key_line, column, 2).substr(0, 7)) +
                           model::column_description(column) + "' confirm (y or n)";
    return prompt::confirm_on_message_line(question, static_cast<int>(question.size()), false) == 'y';
}

// Every student's cells, and the computed columns' statistics from the
// lists even while calculation is off.
constexpr keytable::Follow AFTER_COLUMN_CHANGE{keytable::FOLLOW_ROWS | keytable::FOLLOW_CALCULATED};

}  // namespace

int check_column_room() { return model::graded_count() >= MAX_GRADED_COLUMNS ? MSG_TOO_MANY_COLUMNS : ACCEPTED; }

int insert_column_at(int column, const ColumnAnswer& answer, keytable::Follow& follow) {
    // Equal to graded_count() is allowed here, as the new column then goes after the last one; a
    // delete needs an existing column.
    if (column < 0 || column > model::graded_count()) return MSG_CALCULATED_FIELD;
    if (int refusal = check_column_room(); refusal != ACCEPTED) return refusal;
    // The added blank makes the five-character key fill a six-character cell.
    model::insert_column_text(column, " " + answer.key, answer.max_grade, answer.description);
    follow |= AFTER_COLUMN_CHANGE;
    return ACCEPTED;
}

int delete_column_at(int column, DeleteMode mode, keytable::Follow& follow) {
    if (column < 0 || column >= model::graded_count()) return MSG_CALCULATED_FIELD;
    if (mode == DeleteMode::ASKED && !confirm_delete(column)) return prompt::TOLD;
    model::remove_column_text(column);
    // A quiet delete leaves follow untouched, so its caller must recalculate.
    if (mode == DeleteMode::ASKED) follow |= AFTER_COLUMN_CHANGE;
    return ACCEPTED;
}

void remove_all_columns(void (*after_each)()) {
    model::sheet.view.first_col = 0;
    model::sheet.view.cursor_col = 0;
    model::sheet.view.first_row = 0;
    model::sheet.view.cursor_row = 0;
    keytable::Follow none;
    // Column 0 is deleted again and again as the others move up; the refusal once no graded column
    // is left ends the loop.
    while (delete_column_at(0, DeleteMode::QUIET, none) == ACCEPTED)
        if (after_each != nullptr) after_each();
}

}  // namespace editor
