// The keys of the gradesheet screen: one table of every extended key the
// grid acts on, from the cursor movements to the keys that open the screens
// beside the grid. It lives here, above the grid, because those screens use
// the grid and the grid must not know them. Esc, typed text and Enter
// belong to the gradesheet step.
#pragma once

#include <vector>

#include "grading/working_storage.h"
#include "keytable/key_table.h"

namespace app {


// Carries out the extended key scan (its scan code) at the cursor, as one
// change when it can change the gradesheet, with what its action says must
// follow (a recalculation, a cleared screen) within that change; keys
// without an entry are ignored. The caller redraws the grid; storage is
// the grading's.
void gradesheet_key(grading::GradingStorage& storage, int scan);

// Each entry's key and the row of the gradesheet help that lists it.
std::vector<keytable::KeyHelp> gradesheet_key_help();

}  // namespace app
