/*
 * Puts the words on row 1 and leaves the cursor's place for edit_line, which fetches it with
 * screen::take_focus.
 */
#include "prompt/spoken.h"

#include "prompt/messages.h"
#include "screen/screen.h"
#include "screen/screen_reader.h"

namespace prompt {

void speak_focus(std::string_view words, int row, int col) {
    if (!screen::screen_reader_on()) return;
    clear_message_line();
    screen::put_string(1, 0, words.substr(0, SPOKEN_MOST), screen::ATTR_NORMAL);
    screen::set_focus(row, col);
}

}  // namespace prompt
