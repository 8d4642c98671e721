// Reordering and searching the students: ALT-S sorts the student lines on
// the current column; "/" and a text finds a student by name or I.D.
#pragma once

// ALT-S: asks ascending or descending, turns calculation on and sorts.
void sort_command();

// Sorts student lines 0..n-1 ('a' ascending, 'd' descending) on the text
// from position p (I.D. or name) or on the cell at p; letter_flag reads the
// cells as letter grades.
void sort_students(int n, char order, int gap, int position, bool letter_flag);

// input_line holds "/" and the search text: moves the cursor to the first
// student whose I.D. or name begins with it, or shows a message.
void find_student();
