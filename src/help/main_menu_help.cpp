/*
 * Displays the list of main menu options as a full page and returns after one key. All text comes
 * from a constant table of row, column and text, drawn in one call. The prompt's row appears both
 * in the table and in the cursor call, so a line added at the end of the page changes both.
 */
#include "help/main_menu_help.h"

#include "prompt/line_editor.h"
#include "screen/screen.h"

using screen::ScreenText;

namespace help {

namespace {

// One line for each option, where a new teacher looks first.
constexpr ScreenText HELP[] = {
    {0, 50, "Main Menu Help"},
    {0, 1, "Key  Option"},
    {2, 1, " V   View/change gradesheet: students, scores, Total, Est. and letter"},
    {3, 1, " O   Display-One: the gradesheet showing only the highlighted student"},
    {4, 1, " S   Save: the gradesheet into NAME.QSH, the file before kept as NAME.BAK"},
    {5, 1, " R   Retrieve: opens a gradesheet of this folder, chosen from the list"},
    {6, 1, " P   Print: the gradesheet, or a grade summary of every student"},
    {7, 1, " N   Configuration: course, semester, printer strings and page size"},
    {8, 1, " G   Get configuration: another file's settings (and key prefixes, letters)"},
    {9, 1, " E   Edit-keys: grading categories (key prefixes), Max grade, drops, weights"},
    {10, 1, " C   Clear gradesheet: remove all students, all columns, or everything"},
    {11, 1, " D   I.D. field: a column of student numbers, chosen once per gradesheet"},
    {12, 1, " L   Letter-conversion: where each letter grade starts (Alt-S: common scales)"},
    {13, 1, " I   Import names/ID#: a class list from a file of the school or a spreadsheet"},
    {14, 1, " Q   Quit: asks whether to save the gradesheet first"},
    {16, 1, "F1 on the gradesheet and on the Edit-keys screen shows the help of its keys."},
    {17, 1, "The guide for teachers (doc/guide.md) takes you through a first term."},
    {19, 1, "Press any key to continue."},
};

}  // namespace

void show_main_menu_help() {
    screen::clear_screen();
    screen::put_texts(HELP);
    // Row 19 is the row of the prompt entry. Its 26 characters start at column 1, and column 28 is
    // one blank past their end.
    screen::set_cursor(19, 28);
    prompt::read_plain_key();
    screen::clear_screen();
}

}  // namespace help
