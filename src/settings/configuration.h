// The configuration screen: course, semester, the printer set-up and reset
// strings of the gradesheet print-out and the bar graph, and the page size.
#pragma once

namespace settings {

// Returns the key that ended the screen (27 for Esc).
int configuration_screen();

}  // namespace settings
