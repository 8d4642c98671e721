// The questions asked on the prompt and message lines.
#pragma once

#include <string_view>

// Waits for y, n (either case) or Esc; echoes it at the cursor.
int ask_yes_no();

// The question in reverse video on the message line and ask_yes_no with
// the cursor at answer_col; with erase the message line is blanked after
// the answer. Returns the answer: 'y', 'n' or 27.
int confirm_on_message_line(std::string_view question, int answer_col, bool erase);
