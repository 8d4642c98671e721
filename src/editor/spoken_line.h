// The screen-reader mode on the gradesheet screen: the words for the
// highlighted place, read from the cells of its line and the header and
// statistics cells of its column (never from the screen), and the screen
// position of the highlight's first character.
#pragma once

#include <string>

namespace editor {

// "ADAMS, ANN. T-1, Final: 88 of 100. Total 91.8, B." for the cursor's
// place, at most a message line long.
std::string grid_spoken_line();

// Screen row and column where the highlight of the cursor's place starts.
struct ScreenPlace {
    int row;
    int col;
};
ScreenPlace grid_focus();

// In the screen-reader mode: the spoken line on the message line and the
// focus for the next typing. Nothing otherwise.
void speak_grid_focus();

}  // namespace editor
