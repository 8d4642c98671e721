// The message line (row 1): the numbered messages and the error that waits
// for a key.
#pragma once

#include <string_view>

namespace prompt {

// The gradesheet screen's messages erase the prompt line from here on,
// keeping "Command".
constexpr int ERASE_AFTER_COMMAND = 7;

// "Error, " and message number on row 1, waits for a key, then erases row 1
// and row 0 from erase_from.
void show_error(int number, int erase_from);
// The same with the reason after the message as far as it fits on the line
// (over "Press any key" when it is too long to end before it).
void show_error_because(int number, std::string_view reason, int erase_from);

// Blanks the whole message line.
void clear_message_line();

// A check's answer when nothing is refused; every other answer but TOLD
// is the number of the message to show (numbers start at 0).
constexpr int ACCEPTED = -1;
// A step's answer when it has told the teacher itself (shown its own
// refusal, or heard n or Esc to its question): the caller shows nothing
// more and does not go on.
constexpr int TOLD = -2;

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
constexpr int MSG_NEEDED_ENTRY = 43;
constexpr int MSG_TARGET = 44;
constexpr int MSG_SET_UP_NEEDS_NO_COLUMNS = 45;

// The text of a message (MSG_WHOLE_NUMBER follows the Total %).
const char* message_text(int number);

}  // namespace prompt
