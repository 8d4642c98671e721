// The smallest entry on one of a student's cells that brings the student's
// Total, as the grid shows it, to a target: the computation itself is run on
// a copy of the student's entries, so every other entry, drop, weight,
// scale, optional-grading threshold and extra credit counts as it stands.
// The gradesheet is not changed.
#pragma once

#include "grading/working_storage.h"
#include "model/gradesheet.h"

namespace grading {

enum NeededOutcome : int {
    NEEDED_FOUND,        // the entry is the smallest that reaches the target
    NEEDED_ALREADY,      // the lowest entry reaches it already
    NEEDED_UNREACHABLE,  // not even the highest entry reaches it
};

constexpr int MOST_ENTRY_TENTHS = 9999;  // 999.9, the highest entry tried

struct NeededScore {
    NeededOutcome outcome = NEEDED_UNREACHABLE;
    // A numeric column: the entry in tenths (0 when already reached,
    // MOST_ENTRY_TENTHS when unreachable). A letter-graded column: the
    // grade's index in LETTER_NAMES (the lowest, F, when already reached,
    // A+ when unreachable).
    int entry = 0;
    bool letter = false;             // the column takes letter grades
    char total[model::CELL_WIDTH] = {};     // the Total cell with that entry
};

// For a student (a row of a student line) and a graded column: the smallest
// entry, in tenths from 0 to 999.9 or the lowest letter grade, whose Total
// cell reads target or more. Where the Total is not monotone in the entry
// (drops, optional grading) it is still the smallest such entry.
NeededScore find_needed_score(GradingStorage& storage, double target, int student, int column);

}  // namespace grading
