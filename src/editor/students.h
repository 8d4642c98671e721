// Student lines at explicit rows: inserting a blank student, deleting one,
// removing them all. The grid's commands, typing on the new-student line and
// the clear-gradesheet screen go through these.
#pragma once

#include <string>
#include <vector>

#include "editor/delete_mode.h"
#include "keytable/follow.h"

namespace editor {

// Inserts a blank line (as long as lines[0]) at index. With the student
// flag (lines is the row lines) every graded column's "# of missing grades"
// count rises by one.
void insert_line(std::vector<std::string>& lines, int index, bool student);

// A blank student line at row, 0 .. new_student_row() (there: after the last
// student), with the missing counts raised; while calculation is on, follow
// gains its computing and counting in the computed columns. ACCEPTED when
// inserted; MSG_TOO_MANY_STUDENTS at 200 students and MSG_CALCULATED_FIELD
// for a row outside that range, nothing inserted.
int insert_student_line_at(int row, keytable::Follow& follow);

// Deletes the student on row (0 .. student_count() - 1); with ASKED follow
// gains every column's statistics. ACCEPTED when the line was deleted;
// MSG_CALCULATED_FIELD for another row, TOLD for an answer other than y.
int delete_student_at(int row, DeleteMode mode, keytable::Follow& follow);

// Deletes every student quietly, after_each (when given) running after each
// line; the cursor goes where Home and Ctrl-Home take it first: the first
// row line, in the name column (the first cell when it was on a header
// line). The caller recalculates.
void remove_all_students(void (*after_each)() = nullptr);

}  // namespace editor
