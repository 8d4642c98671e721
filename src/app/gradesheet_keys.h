// The gradesheet keys that open the screens beside the grid, and ALT-U.
// They are dispatched here, ahead of the grid's own command handler, because
// those screens use the grid and the grid must not know them.
#pragma once

// Carries out scan when it is one of these keys; false when it is not, and
// the grid's command handler takes it.
bool open_screen_key(int scan);
