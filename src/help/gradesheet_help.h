// The help screen of the gradesheet screen (F1 there).
#pragma once

namespace help {

// Draws the help on a cleared screen, waits for one key and clears the
// screen again; the caller redraws its own screen.
void show_gradesheet_help();

}  // namespace help
