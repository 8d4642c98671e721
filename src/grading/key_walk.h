// The steps of one student's key walk, shared by the computation and its
// drop choice. Every step works on the storage's figures.
#pragma once

#include "grading/key_figures.h"
#include "grading/working_storage.h"

namespace grading {

// Reads every key prefix's rules and every column's max grade and scale,
// and links each key prefix's columns in ascending order, in one pass over
// the columns; in points mode also the total possible points before any
// drop. Nothing here depends on a student.
void read_walk_rules(GradingStorage& storage);

// Resets the figures of the walk for student, whose entries (one a graded
// column, NO_ENTRY where missing) the walk reads, with the places of their
// exact decimals as read_entry gives them (null: found from the entries);
// the rules stay.
void begin_key_walk(GradingStorage& storage, int student, const double* entries, const signed char* places);

// Walks key prefix j: counts and drops its entries, adds its contribution.
// Unless every_key is set, a key prefix that cannot contribute is skipped.
void walk_key(GradingStorage& storage, int j, bool every_key);

// After the entries of a variable key prefix are taken: drops d of them,
// the lowest values by_selection, else for the best ratio (compared exactly
// when every entry's units are whole).
void drop_variable_entries(KeyFigures& key, VariableEntry* entries, int count, bool by_selection, bool whole);

}  // namespace grading
