// The prompt line (row 0): the line editor every screen types into, and the
// reader of one plain key.
#pragma once

#include <string>

namespace prompt {

constexpr int INPUT_LIMIT = 25;  // most characters on the prompt line
// Where typing starts after the 17-character prompts ("Command or data: ").
constexpr int PROMPT_INPUT_COL = 17;

// Key modes of edit_line.
constexpr int KEYS_IGNORED = 0;   // extended keys are ignored
constexpr int KEYS_END_INPUT = 1; // every extended key ends the input
constexpr int KEYS_LEFT_RIGHT = 2; // only Left, Right and ALT-P end it

// Edits text at row, col: what text holds is kept and typing goes on after
// it. Returns 0 for Enter, 27 for Esc, or the scan code of the extended key
// that ended the input; text holds what was typed, whatever ended it.
// While nothing is typed the cursor rests on the focus a screen set just
// before (the screen-reader mode), else on the prompt line.
int edit_line(std::string& text, int max_length, int row, int col, int key_mode, bool digits_only);

// Reads one key where only a plain key is awaited: an extended key is
// consumed whole and reported as 0.
int read_plain_key();

}  // namespace prompt
