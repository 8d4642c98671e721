// Clearing the gradesheet: remove all students, all columns, or everything.
#pragma once

#include "keytable/follow.h"

namespace settings {


// After the save question: with reset_only the gradesheet is reset to the
// empty state at once; otherwise the clear menu is shown. Returns 0 after a
// reset, 27 when cancelled and after removing all students or columns,
// when follow gains the full recalculation.
int clear_gradesheet(bool reset_only, keytable::Follow& follow);

}  // namespace settings
