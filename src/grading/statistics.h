// Column statistics: the four statistics lines, and the sorted value lists
// of the Total, Est. and Lettr columns kept between recalculations.
#pragma once

void write_statistics(int column, const double* values, int count, double sum);
void column_statistics(int column);
void calculated_statistics();
void rebuild_calculated_lists();
void remove_student_values(int student);
void insert_student_values(int student);
