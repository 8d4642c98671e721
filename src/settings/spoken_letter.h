// The screen-reader mode on the letter-conversion screen: the words for
// the highlighted threshold, read from the letter-conversion table.
#pragma once

#include <string>

namespace settings {

// "B+, All Entries: 87." for grade (0 "A+" ..) in column 0 (All Entries)
// or 1 (Total Grade, or Total Points in points mode).
std::string letter_spoken_line(int grade, int column);

// In the screen-reader mode: that line on the message line and the focus
// at (row, col), the cell's first character. Nothing otherwise.
void speak_letter_focus(int grade, int column, int row, int col);

}  // namespace settings
