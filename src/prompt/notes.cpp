/*
 * One string holds the pending note: posting overwrites it, while showing blanks the message line,
 * draws the note and empties the string, so a second show_note draws nothing.
 */
#include "prompt/notes.h"

#include <utility>

#include "prompt/messages.h"
#include "screen/screen.h"

using screen::ATTR_HIGHLIGHT;
using screen::SCREEN_COLS;

namespace prompt {

namespace {

std::string note;

}  // namespace

void post_note(std::string text) { note = std::move(text); }

void show_note() {
    if (note.empty()) return;
    clear_message_line();
    screen::put_string(1, 0, std::string_view(note).substr(0, SCREEN_COLS), ATTR_HIGHLIGHT);  // never onto the next row
    note.clear();
}

void forget_note() { note.clear(); }

}  // namespace prompt
