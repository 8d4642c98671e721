// The main menu, the hub of everything outside the grid, and the I.D.-field
// option.
#pragma once

namespace app {

// 0 when the user goes back to the gradesheet screen, 27 to quit.
int main_menu();
void id_field_option();

}  // namespace app
