// Reading the fields of key prefix lines and matching columns to them. The
// one matching rule serves the grading engine and the edit-keys screen.
#pragma once

#include <string_view>

#include "model/gradesheet.h"

namespace model {

// Field positions within a key prefix line.
constexpr int KP_PREFIX = 0;
constexpr int KP_DESCRIPTION = 8;
constexpr int KP_MAX_GRADE = 29;   // 29..33
constexpr int KP_MAX_LETTER = 32;  // 32..33: a letter grade, or 'V' for a variable Max Grade
constexpr int KP_DROP = 37;        // 37..40
constexpr int KP_WEIGHT = 44;      // 44..47
constexpr int KP_FLAG = 53;
constexpr int KP_THRESHOLDS = 55;  // five 5-character grade cells 55..79
constexpr int KP_THRESHOLD_WIDTH = 5;

// The three prefix characters of graded column k, from its key-line cell.
std::string_view column_prefix(int column);

// Writes prefix3 over graded column k's prefix, where column_prefix finds it.
void set_column_prefix(int column, std::string_view prefix3);

// Index of the key prefix line whose first three characters equal prefix3,
// the new-key line excluded; -1 when there is none.
int find_key_prefix(std::string_view prefix3);

// Number of graded columns whose key carries prefix3.
int count_prefix_columns(std::string_view prefix3);

inline bool is_extra_credit(const KeyPrefix& line) { return line[KP_DESCRIPTION] == '*'; }
inline bool is_no_credit(const KeyPrefix& line) { return line[KP_DESCRIPTION] == '#'; }
inline bool is_variable_max(const KeyPrefix& line) { return line[KP_MAX_LETTER] == 'V'; }
// Assigned unless the last two Max Grade positions are a blank and a blank or '0'.
inline bool max_grade_assigned(const KeyPrefix& line) {
    char last = line[KP_MAX_LETTER + 1];
    return !(line[KP_MAX_LETTER] == ' ' && (last == ' ' || last == '0'));
}

}  // namespace model
