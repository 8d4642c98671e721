// The main menu, the hub of everything outside the grid, and the I.D.-field
// option.
#pragma once

#include "grading/working_storage.h"

namespace app {


// 0 when the user goes back to the gradesheet screen, 27 to quit; the
// screens that compute are handed storage.
int main_menu(grading::GradingStorage& storage);
void id_field_option();

}  // namespace app
