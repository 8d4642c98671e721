// The title screen shown at start-up.
#pragma once

namespace help {

// Builds the title up row by row, then waits for one key.
void show_title_screen();

}  // namespace help
