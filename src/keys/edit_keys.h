// The edit-keys screen: the full-screen editor of the key prefix lines and
// of the keys header line, reached from the main menu.
#pragma once

#include <vector>

#include "grading/working_storage.h"
#include "keytable/key_table.h"

namespace keys {


// Runs until the user leaves with Esc (every key prefix having a Max Grade);
// recalculates everything on leaving when a key field was changed.
void edit_keys_screen(grading::GradingStorage& storage);

// Each entry's key and the row of the edit-keys help that lists it.
std::vector<keytable::KeyHelp> edit_keys_key_help();

}  // namespace keys
