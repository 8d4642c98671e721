/*
 * Draws a framed title from shade characters, one screen row at a time with a pause before each,
 * and then waits for a key. The two pattern strings are built once and passed to draw_title_row,
 * which decides from the row number alone what belongs there. The finished title is left on the
 * screen when the function returns.
 */
#include "help/title_screen.h"

#include <string>

#include "prompt/line_editor.h"
#include "screen/screen.h"

using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;

namespace help {

namespace {

constexpr char DARK = static_cast<char>(178);
constexpr char MEDIUM = static_cast<char>(177);

// Even positions are dark. The box edges take the first 33 characters, so positions 0 and 32, in
// columns 25 and 57, are both dark and match the sides drawn there.
std::string dotted_pattern() {
    std::string pattern(78, MEDIUM);
    for (std::size_t i = 0; i < pattern.size(); i += 2) pattern[i] = DARK;
    return pattern;
}

// The texts are 31 characters wide and fill columns 26 to 56, exactly between the box sides in
// columns 25 and 57.
void bar(int row, const char* text) { screen::put_string(row, 26, text, ATTR_HIGHLIGHT); }

void draw_title_row(int row, const std::string& dotted, const std::string& plain) {
    // 62 characters from column 10 end in column 71, where the right side of the frame stands.
    if (row == 0 || row == 23) screen::put_chars(row, 10, plain.c_str(), ATTR_NORMAL, 62);
    else {
        screen::put_chars(row, 10, &MEDIUM, ATTR_NORMAL, 1);
        screen::put_chars(row, 71, &MEDIUM, ATTR_NORMAL, 1);
    }
    if (row == 4 || row == 11) screen::put_chars(row, 25, dotted.c_str(), ATTR_NORMAL, 33);
    if (row == 14 || row == 20) screen::put_chars(row, 25, plain.c_str(), ATTR_NORMAL, 33);
    switch (row) {
        case 5: case 9: bar(row, "                               "); break;
        case 6: bar(row, "             T H E             "); break;
        case 7: bar(row, "           Q U I L L           "); break;
        case 8: bar(row, "       G R A D E B O O K       "); break;
        case 10: bar(row, "             V4.0              "); break;
        default: break;
    }
    if (row >= 4 && row <= 10) {
        screen::put_chars(row, 25, &DARK, ATTR_NORMAL, 1);
        screen::put_chars(row, 57, &DARK, ATTR_NORMAL, 1);
    }
    if (row >= 15 && row <= 19) {
        screen::put_chars(row, 25, &MEDIUM, ATTR_NORMAL, 1);
        screen::put_chars(row, 57, &MEDIUM, ATTR_NORMAL, 1);
    }
}

}  // namespace

void show_title_screen() {
    std::string dotted = dotted_pattern();
    std::string plain(78, MEDIUM);
    screen::clear_screen();
    for (int row = 0; row <= 23; ++row) {
        screen::pause_for_title_row();
        draw_title_row(row, dotted, plain);
    }
    screen::put_string(22, 29, "Press any key to continue", ATTR_NORMAL);
    screen::set_cursor(22, 55);
    prompt::read_plain_key();
}

}  // namespace help
