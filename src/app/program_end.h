// How the program ends when it cannot go on: ended from outside (a signal,
// a terminal that went away) or out of memory. Either way the unsaved
// gradesheet goes to the recovery copy first, then the terminal is given
// back, then one line on standard error says what happened.
#pragma once

#include <string_view>

namespace app {

// Puts memory aside for the recovery copy and installs the handlers: an
// allocation that fails anywhere gives that memory back and throws
// std::bad_alloc, which ends the program through the recovery copy, also
// where no exception may pass (a destructor, a noexcept function).
void prepare_for_out_of_memory();

// The whole program (run_program) on the active screen back end, however
// it ends: 0 after (Q)uit, 1 after a failure or an end from outside
// (an end by a signal ends the process by that signal instead).
int run_to_the_end(std::string_view start_file);

}  // namespace app
