// The help screen of the edit-keys screen (F1 there).
#pragma once

namespace help {

// Draws the help on a cleared screen, waits for one key and clears the
// screen again; the caller redraws its own screen.
void show_edit_key_help();

}  // namespace help
