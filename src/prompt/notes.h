// A note of what a command did ("saved as ALGEBRA.QSH", "undone: sort"),
// shown once on the message line of the screen the command returns to and
// gone at the next key. It never covers a question: a screen shows it only
// when it waits for its own next command.
#pragma once

#include <string>

namespace prompt {

// Keeps text for the next show_note; a later note replaces an earlier one.
void post_note(std::string text);

// The posted note on the message line in highlight, then forgotten; nothing
// when there is none.
void show_note();

// The note dropped unshown (a reset).
void forget_note();

}  // namespace prompt
