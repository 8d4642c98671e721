// What must follow a key's action besides the redraw every screen's loop
// does: a recalculation of one student line, of one column's statistics,
// of every row or column or all, turning calculation on, a cleared screen.
// An action (or the operation it calls) says it; the screen's loop carries
// it out with carry_out, within the key's change, so the figures are
// recomputed in one place.
#pragma once

#include "grading/working_storage.h"

namespace keytable {

enum FollowBit : unsigned {
    FOLLOW_CALCULATION_ON = 1u << 0,  // turn_calculation_on
    FOLLOW_ALL = 1u << 1,             // recalculate_all
    FOLLOW_ROWS = 1u << 2,            // recalculate_rows
    FOLLOW_STUDENT = 1u << 3,         // the student line row, while calculation is on
    FOLLOW_COLUMNS = 1u << 4,         // recalculate_columns
    FOLLOW_COLUMN = 1u << 5,          // the graded column's statistics, while calculation is on
    FOLLOW_CALCULATED = 1u << 6,      // the Total, Est. and Lettr statistics from their lists
    FOLLOW_CLEAR_SCREEN = 1u << 7,
};

// Nothing beyond the redraw when what is 0.
struct Follow {
    unsigned what = 0;
    int row = -1;     // FOLLOW_STUDENT
    int column = -1;  // FOLLOW_COLUMN
};

// Both: the bits of each, the row and column of the one that names them.
Follow& operator|=(Follow& a, const Follow& b);

// Carries out follow in the order the recalculations build on each other:
// calculation on, all, rows, the student, columns, the column, the
// calculated statistics, then the cleared screen.
void carry_out(grading::GradingStorage& storage, const Follow& follow);

// What a full-screen editor owes on leaving: a full recalculation when a
// key prefix, a scale or a letter threshold changed (the keys-changed flag,
// which the recovery copy reads while the editor is open).
Follow after_changed_keys();

}  // namespace keytable
