// Students and columns: inserting and deleting student lines and graded
// columns, the column dialog and the change of a column's description.
#pragma once

#include <string>
#include <vector>

// What the column dialog hands over: the column's 6-character max grade,
// its 5-character key and the typed description.
struct ColumnAnswer {
    std::string max_grade;
    std::string key;
    std::string description;
};

extern ColumnAnswer column_answer;

// Inserts a blank line (as long as lines[0]) at index. With the student
// flag (lines is the row lines) every graded column's "# of missing grades"
// count rises by one.
void insert_line(std::vector<std::string>& lines, int index, bool student);

// Ins on the name or I.D. column: a blank student at the current row. False
// when no line was inserted (refused with a message at 200 students).
bool insert_student_line();

// The student under the cursor; silent skips the question and the
// statistics.
void delete_student(bool silent);

// The graded column under the cursor; silent skips the question and the
// recalculation.
void delete_column(bool silent);

// Asks for a new column and inserts it in front of column.
void insert_column(int column);

// Asks key, description and (variable key prefixes) max grade into
// column_answer; 27 when the user pressed Esc, else 0.
int column_dialog(bool description_only);

// Up on the Max-score line: a new description for the current column.
void change_description();
