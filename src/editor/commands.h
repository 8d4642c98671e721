// The command handler of the gradesheet screen: what each extended key does
// on the grid. The keys that open other screens from the grid are dispatched
// by the program before this handler.
#pragma once

// Carries out the extended key scan (its scan code) at the cursor; keys
// without a command are ignored.
void grid_command(int scan);
