// The help screen of the main menu (F1 there).
#pragma once

namespace help {

// Draws the help on a cleared screen, waits for one key and clears the
// screen again; the menu then draws itself.
void show_main_menu_help();

}  // namespace help
