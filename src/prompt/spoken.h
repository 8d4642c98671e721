// The spoken line of the screen-reader mode: what has focus, in words, on
// the message line, and the cursor's place on it for the next line editing.
#pragma once

#include <string_view>

namespace prompt {

// Most characters of a spoken line: the message line's width.
constexpr int SPOKEN_MOST = 80;

// In the screen-reader mode: words on the message line from column 0 (the
// rest of the line blank) and the focus at (row, col) for the next
// edit_line. Nothing otherwise.
void speak_focus(std::string_view words, int row, int col);

}  // namespace prompt
