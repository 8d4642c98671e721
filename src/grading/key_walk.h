// The steps of one student's key walk, shared by the computation and its
// drop choice. Every step works on student_figures.
#pragma once

#include "grading/key_figures.h"

// Resets the figures for student, reads every key prefix's rules and links
// each key prefix's columns in ascending order, in one pass over the columns.
void begin_key_walk(int student);

// Points mode: the max grades of every column of the credit key prefixes.
double total_possible_points();

// Walks key prefix j: counts and drops its entries, adds its contribution.
// Unless printing, a key prefix that cannot contribute is skipped.
void walk_key(int j, bool printing);

// After the entries of a variable key prefix are taken: drops d of them.
struct VariableEntry {
    double value;
    double max;
};
void drop_variable_entries(KeyFigures& key, VariableEntry* entries, int count, bool by_selection);
