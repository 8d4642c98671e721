/*
 * Puts the list of gradesheet keys on the screen and holds it there until a key is pressed. The
 * table supplies row, column and text for each entry, and the function only draws it between two
 * clears. The cursor position is written separately from the table, so the two have to be changed
 * together.
 */
#include "help/gradesheet_help.h"

#include "prompt/line_editor.h"
#include "screen/screen.h"

using screen::ScreenText;

namespace help {

namespace {

// Rows 0 to 24 are all taken, so a further key has to share a row, as on row 14: the ALT-S text
// ends at column 38 and the ALT-H text starts at 42.
constexpr ScreenText GRADESHEET_HELP[] = {
    {0, 50, "Gradesheet Help"},
    {0, 1, "Keystroke     Action"},
    // The one free row holds the keys added since.
    {1, 1, "  ALT-U       Takes back last change    ALT-N  Score needed for a target grade"},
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
    {14, 42, "ALT-H  History of highlighted entry"},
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

}  // namespace

void show_gradesheet_help() {
    screen::clear_screen();
    screen::put_texts(GRADESHEET_HELP);
    screen::set_cursor(24, 28);
    // The key's value is dropped, so the key that closes the help is not also carried out as a
    // gradesheet command.
    prompt::read_plain_key();
    screen::clear_screen();
}

}  // namespace help
