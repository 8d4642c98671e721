/*
 * Draws two screens of fixed text and waits for a key on each. The title is computed row by row
 * from two shading patterns, with a pause ahead of each row so that it builds up from the top,
 * while the help is a table of positioned lines put up in one go. Neither keeps any state between
 * calls.
 */
#include "settings/help.h"

#include <string>

#include "editor/prompt.h"
#include "screen/screen.h"

namespace {

constexpr char DARK = static_cast<char>(178);
constexpr char MEDIUM = static_cast<char>(177);

// Row, column and text of each line. Two entries share row 0 as the heading, and row 1 is left out
// to set it off from the list.
constexpr ScreenText GRADESHEET_HELP[] = {
    {0, 50, "Gradesheet Help"},
    {0, 1, "Keystroke     Action"},
    {2, 1, "  Esc         Returns to the Main Menu"},
    {3, 1, "  Ins         In name column:  Inserts new row above highlighted name"},
    {4, 1, "              Right of name:   Inserts new column to left of highlighted area"},
    {5, 1, "  Del         In name column:  Deletes highlighted name"},
    {6, 1, "              Right of name (top student):   Deletes highlighted column"},
    {7, 1, "  ALT-C       Toggle for calculation On/Off"},
    {8, 1, "  ALT-D       Display statistics at bottom of screen (toggle)"},
    {9, 1, "  ALT-G       Presents bar graph of highlighted column"},
    {10, 1, "  ALT-I       Import scores/grades into highlighted column"},
    {11, 1, "  ALT-M       Toggle for display of free memory (displays next to row/col info)"},
    {12, 1, "  ALT-P       In name column:  Prints student summary for highlighted student"},
    {13, 1, "              Right of name:   Prints names and scores for highlighted column"},
    {14, 1, "  ALT-S       Sorts highlighted column"},
    {15, 1, "  Ctrl-Home   Moves cursor to top row"},
    {16, 1, "  Ctrl-End    Moves cursor to last row"},
    {17, 1, "  PgUp/PgDn   Moves cursor up one screen/down one screen"},
    {18, 1, "  Home        Moves cursor to name column"},
    {19, 1, "  End         Moves cursor to the last column before Total Grade"},
    {20, 1, "  Ctrl ->     Moves cursor one screen to right"},
    {21, 1, "  Ctrl <-     Moves cursor one screen to left"},
    {22, 1, "space, return Removes highlighted entry (press space bar once & then 'return')"},
    {23, 1, "  /?...       Find first occurence of name or I.D.# starting with ?..."},
    {24, 1, "Press any key to continue."},
};

// Even positions are dark, starting with the first. A stretch of 33 therefore begins and ends dark
// (positions 0 and 32), which matches the dark sides of the title box.
std::string dotted_pattern() {
    std::string pattern(78, MEDIUM);
    for (std::size_t i = 0; i < pattern.size(); i += 2) pattern[i] = DARK;
    return pattern;
}

// The texts are 31 characters wide and fill columns 26 to 56, exactly between the box sides at 25
// and 57; a text of another length would leave a gap or overwrite a side.
void bar(int row, const char* text) { put_string(row, 26, text, ATTR_HIGHLIGHT); }

// Draws everything that crosses one row, so rows can be shown one at a time. The outer frame spans
// columns 10 to 71 and rows 0 to 23. Inside it are a dotted box on rows 4 to 11, which holds the
// title, and a plain one on rows 14 to 20.
void draw_title_row(int row, const std::string& dotted, const std::string& plain) {
    if (row == 0 || row == 23) put_chars(row, 10, plain.c_str(), ATTR_NORMAL, 62);
    else {
        // A single character has no terminating zero, so the count of 1 is what keeps put_chars to
        // that one byte.
        put_chars(row, 10, &MEDIUM, ATTR_NORMAL, 1);
        put_chars(row, 71, &MEDIUM, ATTR_NORMAL, 1);
    }
    if (row == 4 || row == 11) put_chars(row, 25, dotted.c_str(), ATTR_NORMAL, 33);
    if (row == 14 || row == 20) put_chars(row, 25, plain.c_str(), ATTR_NORMAL, 33);
    switch (row) {
        case 5: case 9: bar(row, "                               "); break;
        case 6: bar(row, "             T H E             "); break;
        case 7: bar(row, "           Q U I L L           "); break;
        case 8: bar(row, "       G R A D E B O O K       "); break;
        case 10: bar(row, "             V4.0              "); break;
        default: break;
    }
    if (row >= 4 && row <= 10) {
        put_chars(row, 25, &DARK, ATTR_NORMAL, 1);
        put_chars(row, 57, &DARK, ATTR_NORMAL, 1);
    }
    if (row >= 15 && row <= 19) {
        put_chars(row, 25, &MEDIUM, ATTR_NORMAL, 1);
        put_chars(row, 57, &MEDIUM, ATTR_NORMAL, 1);
    }
}

}  // namespace

void show_title_screen() {
    std::string dotted = dotted_pattern();
    std::string plain(78, MEDIUM);
    clear_screen();
    for (int row = 0; row <= 23; ++row) {
        pause_for_title_row();
        draw_title_row(row, dotted, plain);
    }
    // Drawn after the loop, since it lies inside the outer frame. The text ends at column 53, and
    // the cursor waits at 55 after one blank.
    put_string(22, 29, "Press any key to continue", ATTR_NORMAL);
    set_cursor(22, 55);
    read_plain_key();
}

void show_gradesheet_help() {
    clear_screen();
    put_texts(GRADESHEET_HELP);
    set_cursor(24, 28);
    read_plain_key();
    // Leaves an empty screen behind, so the caller has to draw its own again.
    clear_screen();
}
