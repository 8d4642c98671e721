// The questions asked on the prompt and message lines: one key out of a set,
// yes or no, and a line of text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace prompt {

// An extended key among the answers of ask_one_of: EXTENDED_KEY + its scan code.
constexpr int EXTENDED_KEY = 256;

// Waits for one of answers, ignoring every other key, and returns it as
// listed. A letter answers in either case; an extended key answers only when
// it is listed as EXTENDED_KEY + scan code.
int ask_one_of(std::initializer_list<int> answers);

// Waits for y, n (either case) or Esc; echoes it at the cursor.
int ask_yes_no();

// The question from column 0 of row in attr, then ask_yes_no with the
// cursor at answer_col.
int ask_yes_no_on_row(int row, std::string_view question, int answer_col, int attr);

// The question in reverse video on the message line and ask_yes_no with
// the cursor at answer_col; with erase the message line is blanked after
// the answer. Returns the answer: 'y', 'n' or 27.
int confirm_on_message_line(std::string_view question, int answer_col, bool erase);

// The prompt row blanked, label at column 0, then a line of text typed into
// text at column at (at most INPUT_LIMIT characters, Enter or Esc end it,
// extended keys are ignored). 0 for Enter, 27 for Esc.
int ask_line(std::string_view label, int at, std::string& text);

// label at column 0 of the prompt row and text after it, then typing into
// text (at most most characters, extended keys ignored) until Esc (27) or
// Enter on a text check accepts (0). check answers ACCEPTED or the number of
// the message refusing the text; the message is shown (erasing the prompt
// row from erase_from) and the refused text stays, to be corrected.
int ask_checked_line(std::string_view label, int most, std::string& text, int (*check)(std::string_view),
                     int erase_from);

}  // namespace prompt
