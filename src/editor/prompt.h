// The prompt line (row 0) and the message line (row 1): the line editor,
// the numbered error messages and the yes/no question.
#pragma once

#include <string>

// The text being typed on the prompt line; filled by edit_line and read by
// whoever asked for the input. Callers may pre-fill it and pass its length.
extern std::string input_line;

constexpr int INPUT_LIMIT = 25;  // most characters on the prompt line

// Key modes of edit_line.
constexpr int KEYS_IGNORED = 0;   // extended keys are ignored
constexpr int KEYS_END_INPUT = 1; // every extended key ends the input
constexpr int KEYS_LEFT_RIGHT = 2; // only Left, Right and ALT-P end it

// Returns 0 for Enter, 27 for Esc, or the scan code of the extended key
// that ended the input; the text is in input_line.
int edit_line(int initial_length, int max_length, int row, int col, int key_mode, bool digits_only);

// "Error, " and message number on row 1, waits for a key, then erases row 1
// and row 0 from erase_from.
void show_error(int number, int erase_from);

// Blanks the whole message line.
void clear_message_line();

// The text of a message (message 21 follows the Total %).
const char* message_text(int number);

// Waits for y, n (either case) or Esc; echoes it at the cursor.
int ask_yes_no();

// Reads one key where only a plain key is awaited: an extended key is
// consumed whole and reported as 0.
int read_plain_key();
