/*
 * Shows the main menu and carries out one choice after another until the user goes to the
 * gradesheet screen (0) or quits (27). Each pass draws the menu afresh, waits for a key, reduces
 * it to a capital letter or the help code and runs the matching screen, which returns here.
 * Choices that edit the gradesheet in place run inside an undo record, so one undo takes back a
 * whole visit to such a screen. Clearing makes its own record, because its result decides whether
 * there is one.
 */
#include "app/main_menu.h"

#include "editor/geometry.h"
#include "editor/grid.h"
#include "files/recovery.h"
#include "files/retrieve.h"
#include "files/save.h"
#include "help/main_menu_help.h"
#include "import/import.h"
#include "keytable/follow.h"
#include "keys/edit_keys.h"
#include "model/gradesheet.h"
#include "print/print_menu.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "prompt/questions.h"
#include "screen/screen.h"
#include "screen/screen_reader.h"
#include "settings/clear.h"
#include "settings/configuration.h"
#include "settings/letter_table.h"
#include "text/text.h"
#include "undo/history.h"

using model::ViewState;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::ScreenText;
using undo::SheetState;

namespace app {

namespace {

constexpr ScreenText MENU[] = {
    {0, 0, "Command:"},
    {3, 24, "*** Main Menu ***"},
    {5, 10, "(V)iew/change gradesheet           (E)dit-keys"},
    {6, 10, "(S)ave                             (C)lear gradesheet"},
    {7, 10, "(R)etrieve                         I.(D).-field"},
    {8, 10, "(P)rint                            (L)etter-conversion"},
    {9, 10, "Display-(O)ne                      (I)mport names/ID#"},
    {10, 10, "Co(N)figuration"},
    {11, 10, "(G)et configuration from           (Q)uit"},
    {12, 10, "      another file"},
    {0, 59, "F1=Help"},
};

constexpr int MENU_HELP = -1;  // F1, apart from every plain key

// The prompt in row 0 is 25 characters long with its final space, so id_field_option puts the
// cursor at column 25; its focus, row 12 and column 3, is the 0 of the first option. Moving these
// texts means changing those numbers too.
constexpr ScreenText ID_OPTION[] = {
    {0, 0, "Enter option (0, 1 or 2) "},
    {5, 0, "The I.D. field is a column which will appear on the left side of"},
    {6, 0, "the students name.  This column can be used for student-number,"},
    {7, 0, "social-security-number or anything else.  There are 2 possible"},
    {8, 0, "field widths as shown below.  Once an I.D. field is selected it"},
    {9, 0, "can not be changed."},
    {11, 0, "Option"},
    {12, 0, "   0    No I.D. field"},
    {13, 0, "   1    1-5 characters"},
    {14, 0, "   2    1-11 characters"},
};

// The refusal says how to get another I.D. field: the field is chosen once,
// for a new gradesheet.
constexpr ScreenText ID_CHOSEN[] = {
    {16, 0, "You have already used this option.  The I.D. field can not be changed."},
    {17, 0, "It is chosen once, for a new gradesheet: (C)lear gradesheet option 3 (Clear"},
    {18, 0, "entire gradesheet) starts one, without students, columns or key prefixes."},
    {20, 0, "Press any key to continue."},
};

// Fewer columns fit beside the I.D.: the view scrolls so the cursor's
// column stays in a screen slot.
void keep_cursor_on_screen() {
    // Each step takes one from the slot and adds one to the first column shown, so their sum, the
    // column the cursor stands on, stays the same. With 5 columns on the screen, slot 6 and first
    // column 0 become slot 4 and first column 2.
    ViewState& view = model::sheet.view;
    while (view.cursor_col > editor::screen_columns() - 1) {
        --view.cursor_col;
        ++view.first_col;
    }
}

int read_menu_key() {
    screen::clear_screen();
    screen::put_texts(MENU);
    prompt::show_note();
    screen::set_cursor_or_focus(0, 9, 5, 11);  // the V of (V)iew
    int key = screen::read_key();
    // An extended key arrives as 0 followed by its scan code. The second read takes the scan code
    // off the input, which would otherwise pass for a plain key on the next round.
    if (key == 0) key = screen::read_key() == screen::SCAN_F1 ? MENU_HELP : 0;  // other extended keys redraw
    prompt::clear_message_line();
    // The range check keeps MENU_HELP (-1) and codes from 128 up out of the cast to char.
    if (key >= 0 && key < 128) key = text::upper_ascii(static_cast<char>(key));  // menu letters in either case
    return key;
}

// Removing all students or all columns is one change; clearing the entire
// gradesheet (a result of 0) has emptied the history instead.
void clear_as_one_change(grading::GradingStorage& storage) {
    // Captured before the clearing, since both the record and the row comparison below need the
    // old gradesheet.
    SheetState before = undo::capture_sheet_state();
    keytable::Follow follow;
    if (settings::clear_gradesheet(false, follow) == 0) return;
    keytable::carry_out(storage, follow);
    // A changed number of rows means students went, otherwise columns. Worked out before the
    // record, which moves the old state away.
    bool students_removed = before.sheet.rows.size() != model::sheet.rows.size();
    undo::record_change(std::move(before), students_removed ? "remove all students" : "remove all columns");
}

}  // namespace

// Lets the user choose the I.D. field's width while there is none. Option 0 and Esc leave the
// width at 0, so the choice stays open for a later visit.
void id_field_option() {
    screen::clear_screen();
    screen::put_texts(ID_OPTION);
    screen::set_cursor_or_focus(0, 25, 12, 3);
    if (model::sheet.id_width != 0) {
        screen::put_texts(ID_CHOSEN);
        prompt::read_plain_key();
        return;
    }
    int key = prompt::ask_one_of({'0', '1', '2', CODE_ESC});
    if (key == '0' || key == CODE_ESC) return;
    // The width stored is one more than the characters offered: 6 for 1-5, 12 for 1-11.
    model::add_id_field(key == '1' ? 6 : 12);
    keep_cursor_on_screen();
}

// The loop ends only through a return; a break leaves just the switch, and the menu is drawn
// again. An unknown key does the same through default.
int main_menu(grading::GradingStorage& storage) {
    // Cleared on entry, so the flag is set on return only when the menu was left with O.
    model::run_flags.display_one = false;
    for (;;) {
        switch (read_menu_key()) {
            case 'V':
                screen::clear_screen();
                return 0;
            case 'O':
                model::run_flags.display_one = true;
                screen::clear_screen();
                return 0;
            case 'E': undo::record_as_one_change("edit-keys", [&storage] { keys::edit_keys_screen(storage); }); break;
            case 'S': files::save_gradesheet(false); break;
            case 'C': clear_as_one_change(storage); break;
            case 'R': files::retrieve_gradesheet(storage); break;
            case 'D': undo::record_as_one_change("I.D. field", id_field_option); break;
            case 'P': print::print_menu(storage); break;
            case 'L':
                undo::record_as_one_change("letter-conversion", [&storage] { settings::letter_conversion_screen(storage); });
                break;
            case 'I':
                undo::record_as_one_change("import of names", [&storage] { importer::import_names(storage); });
                screen::clear_screen();
                break;
            case 'N': undo::record_as_one_change("configuration", settings::configuration_screen); break;
            case 'G':
                undo::record_as_one_change("get configuration", [&storage] {
                    // The file's configuration and the edits made on the screen after it form one
                    // change; Esc at the file skips that screen.
                    if (files::get_configuration(storage) != CODE_ESC) settings::configuration_screen();
                });
                break;
            case 'Q':
                // Esc while saving cancels the quit and returns to the menu. The recovery copy is
                // removed only past this point, so a cancelled quit keeps it.
                if (files::save_gradesheet(true) == CODE_ESC) break;
                files::remove_own_recovery_copy();
                return CODE_ESC;
            case MENU_HELP: help::show_main_menu_help(); break;
            default: break;
        }
    }
}

}  // namespace app
