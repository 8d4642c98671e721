// Start-up and the main loop.
#pragma once

// The whole program from the title screen to the end, on whichever screen
// back end is active.
void run_program();

// One pass of the gradesheet screen; 27 when the user has chosen to quit.
int gradesheet_step();
