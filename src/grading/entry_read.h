// Quick readers for the grading loops: the common cell forms are read in
// line, everything else goes to the general routines with the same result.
#pragma once

#include "grading/grade_values.h"
#include "model/gradesheet.h"

// entry_value of a six-character cell. Blanks then digits only is read here:
// the digits accumulate exactly as in the general parser.
inline double read_entry(const char* cell) {
    int i = 0;
    while (i < CELL_WIDTH && cell[i] == ' ') ++i;
    double digits = 0.0;
    for (int k = i; k < CELL_WIDTH; ++k) {
        unsigned digit = static_cast<unsigned>(cell[k] - '0');
        if (digit > 9) return entry_value(std::string_view(cell, CELL_WIDTH));
        digits = digits * 10.0 + digit;
    }
    return i < CELL_WIDTH ? digits : entry_value(std::string_view(cell, CELL_WIDTH));
}

// An entry is missing when characters 4 and 5 of its cell are both blank.
inline bool cell_missing(const char* cell) { return cell[4] == ' ' && cell[5] == ' '; }

// apply_scale in direction 0, with the unscaled cell answered at once.
inline double scaled_entry(double value, const char* scale_cell, int column) {
    if (scale_cell[4] == '+' && scale_cell[5] == '0') return value;
    return apply_scale(value, column, 0);
}
