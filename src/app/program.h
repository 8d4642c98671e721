// Start-up and the main loop.
#pragma once

#include <string_view>

#include "grading/working_storage.h"

namespace app {


// The whole program from the title screen to the end, on whichever screen
// back end is active. A start_file given is retrieved after the title screen.
void run_program(std::string_view start_file = {});

// Every piece of program state back to what a fresh start finds: the
// gradesheet, the run-time flags, the calculated lists, the change history
// with its counter and notice, the computation's working storage, the
// screen, its focus and the keys waiting. The active screen back end stays.
void reset_program();

// The grading's working storage the program computes in.
grading::GradingStorage& program_storage();

// One pass of the gradesheet screen; 27 when the user has chosen to quit.
int gradesheet_step();

}  // namespace app
