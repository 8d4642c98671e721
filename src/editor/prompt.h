// The prompt line (row 0) and the message line (row 1): the line editor,
// the numbered error messages and the yes/no question.
#pragma once

#include <string>
#include <string_view>

// The text being typed on the prompt line; filled by edit_line and read by
// whoever asked for the input. Callers may pre-fill it and pass its length.
extern std::string input_line;

constexpr int INPUT_LIMIT = 25;  // most characters on the prompt line
// Where typing starts after the 17-character prompts ("Command or data: ").
constexpr int PROMPT_INPUT_COL = 17;
// The gradesheet screen's messages erase the prompt line from here on,
// keeping "Command".
constexpr int ERASE_AFTER_COMMAND = 7;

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

// Numbers of the messages, as show_error and message_text take them.
constexpr int MSG_PREFIX_FORM = 0;
constexpr int MSG_DESCRIPTION_LENGTH = 1;
constexpr int MSG_MAX_GRADE = 2;
constexpr int MSG_DROP = 3;
constexpr int MSG_PERCENT = 4;
constexpr int MSG_KEY_FORM = 5;
constexpr int MSG_NO_SUCH_PREFIX = 6;
constexpr int MSG_KEY_EXISTS = 7;
constexpr int MSG_ANSWER_Y_OR_N = 8;
constexpr int MSG_NAME_FORM = 9;
constexpr int MSG_CANNOT_OPEN = 10;
constexpr int MSG_PREFIX_EXISTS = 11;
constexpr int MSG_PRINTER_NOT_READY = 12;
constexpr int MSG_CALCULATED_FIELD = 13;
constexpr int MSG_NOT_NUMERIC = 14;
constexpr int MSG_TOO_LONG = 15;
constexpr int MSG_SCALE_FORM = 16;
constexpr int MSG_TOO_MANY_STUDENTS = 17;
constexpr int MSG_TOO_MANY_COLUMNS = 18;
constexpr int MSG_TOO_MANY_KEYS = 19;
constexpr int MSG_RANGE_9999 = 20;
constexpr int MSG_WHOLE_NUMBER = 21;  // its range follows the Total %
constexpr int MSG_LETTER = 22;
constexpr int MSG_NO_MAX_GRADE = 23;
constexpr int MSG_ESTIMATE_NOT_SCALED = 24;
constexpr int MSG_EXTRA_CREDIT_ONE_ENTRY = 25;
constexpr int MSG_ONE_ENTRY = 26;
constexpr int MSG_DISK_WRITE = 27;
constexpr int MSG_NO_OPTIONAL = 28;
constexpr int MSG_NO_CREDIT = 29;
constexpr int MSG_ALL_ENTRIES_NOT_DELETED = 30;
constexpr int MSG_KEY_IN_USE = 31;
constexpr int MSG_NOT_SEQUENTIAL = 32;
// 33 has no text.
constexpr int MSG_NOT_FOUND = 34;
constexpr int MSG_INVALID_PATH = 35;
constexpr int MSG_IMPORT_COLUMN = 36;
constexpr int MSG_BASE_VALUE = 37;
constexpr int MSG_VARIABLE = 38;
constexpr int MSG_MAX_SCORE_VARIABLE_ONLY = 39;
constexpr int MSG_MAX_SCORE_RANGE = 40;
constexpr int MSG_FLAG = 41;
constexpr int MSG_RANGE_999 = 42;

// The text of a message (MSG_WHOLE_NUMBER follows the Total %).
const char* message_text(int number);

// Waits for y, n (either case) or Esc; echoes it at the cursor.
int ask_yes_no();

// The question in reverse video on the message line and ask_yes_no with
// the cursor at answer_col; with erase the message line is blanked after
// the answer. Returns the answer: 'y', 'n' or 27.
int confirm_on_message_line(std::string_view question, int answer_col, bool erase);

// Reads one key where only a plain key is awaited: an extended key is
// consumed whole and reported as 0.
int read_plain_key();
