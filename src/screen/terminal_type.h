// Whether the terminal type can show a full screen at all.
#pragma once

namespace screen {

// False, with a line on standard error naming what the type lacks, for a
// terminal type that cannot move the cursor to a cell (TERM=dumb, a
// printing terminal). An unknown type passes: opening the terminal says so.
// Nothing is sent to the terminal.
bool terminal_type_usable();

}  // namespace screen
