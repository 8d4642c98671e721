/*
 * Shows one fixed page as a blocking step: clear, draw the table, place the cursor behind the
 * prompt, wait for a key, clear again. The wording lives only in the table, but moving its last
 * entry also means moving the cursor. Nothing is returned, and what stood on the screen before is
 * not restored.
 */
#include "help/edit_key_help.h"

#include "prompt/line_editor.h"
#include "screen/screen.h"

using screen::ScreenText;

namespace help {

namespace {

// Each entry is row, column and text, so entries can share a row: on row 0 the prefix limit fills
// columns 1 to 23 and the title starts at 50.
constexpr ScreenText HELP[] = {
    {0, 50, "Edit Key Help"},
    {0, 1, "18 Key Prefixes Maximum"},
    {2, 1, "Item              Description"},
    {4, 1, "Key Prefix        One or two letters followed by a '-'."},
    {5, 1, "Description       Up to 20 characters (numbers, letters or special characters)."},
    {6, 1, "Max Grade         Maximum grade for one assignment, test etc.: above 0, to 9999"},
    {7, 1, "                  Enter 'V' for variable Max Grade."},
    {8, 1, "# to Drop         Number of lowest scores to drop for this Key Prefix."},
    {9, 1, "Optional Grading  The grade for this key prefix is based on accumulated"},
    {10, 1, "                  points and the entries under this heading.  Please see"},
    {11, 1, "                  doc/guide.md, Optional grading, for more information."},
    {12, 1, "Extra Credit      Identified by an '*' as the first character in Description."},
    {13, 1, "                  After the Total Grade is calculated based on the other Key"},
    {14, 1, "                  Prefixes the value of this Key Prefix is then added."},
    {15, 1, "                  Only one Gradesheet entry (column) per Key Prefix."},
    {16, 1, "No Credit         Identified by an '#' as the first character in Description."},
    {17, 1, "                  Entries under this Key Prefix are not calculated into the"},
    {18, 1, "                  the Total Grade.  Used for information only."},
    {19, 1, "Delete key prefix Highlight Key prefix and press 'Del' key. "},
    {20, 1, "Remove entry      Highlight entry, press space bar, press 'return'"},
    {21, 1, "Letter grading    A Max Grade may also be a letter grade (A+ to F)."},
    {22, 1, "Press any key to continue."},
};

}  // namespace

void show_edit_key_help() {
    screen::clear_screen();
    screen::put_texts(HELP);
    // The last entry has 26 characters and fills columns 1 to 26 of row 22, so column 28 leaves
    // one blank before the cursor.
    screen::set_cursor(22, 28);
    prompt::read_plain_key();
    screen::clear_screen();
}

}  // namespace help
