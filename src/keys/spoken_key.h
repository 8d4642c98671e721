// The screen-reader mode on the edit-keys screen: the words for the
// highlighted field, read from the key prefix line, and the focus on the
// field's first character.
#pragma once

#include <string>

namespace keys {

// "T-, Tests. Max Grade: 100." for field of keys-screen row (KEYS_HEADER_ROW
// or a key list index).
std::string key_spoken_line(int row, int field);

// In the screen-reader mode: that line on the message line and the focus
// at the field, drawn at screen_row. Nothing otherwise.
void speak_key_focus(int row, int field, int screen_row);

}  // namespace keys
