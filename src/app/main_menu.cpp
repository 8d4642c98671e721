#include "app/main_menu.h"

#include "editor/geometry.h"
#include "editor/grid.h"
#include "files/retrieve.h"
#include "files/save.h"
#include "import/import.h"
#include "keys/edit_keys.h"
#include "model/gradesheet.h"
#include "model/text.h"
#include "print/print_menu.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "prompt/questions.h"
#include "screen/screen.h"
#include "settings/clear.h"
#include "settings/configuration.h"
#include "settings/letter_table.h"
#include "undo/history.h"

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
};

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

// Fewer columns fit beside the I.D.: the view scrolls so the cursor's
// column stays in a screen slot.
void keep_cursor_on_screen() {
    ViewState& view = sheet.view;
    while (view.cursor_col > screen_columns() - 1) {
        --view.cursor_col;
        ++view.first_col;
    }
}

int read_menu_key() {
    clear_screen();
    put_texts(MENU);
    show_note();
    set_cursor(0, 9);
    int key = read_plain_key();
    clear_message_line();
    if (key >= 0 && key < 128) key = upper_ascii(static_cast<char>(key));  // menu letters in either case
    return key;
}

// Removing all students or all columns is one change; clearing the entire
// gradesheet (a result of 0) has emptied the history instead.
void clear_as_one_change(grading::GradingStorage& storage) {
    SheetState before = capture_sheet_state();
    if (clear_gradesheet(storage, false) == 0) return;
    bool students_removed = before.sheet.rows.size() != sheet.rows.size();
    record_change(std::move(before), students_removed ? "remove all students" : "remove all columns");
}

}  // namespace

void id_field_option() {
    clear_screen();
    put_texts(ID_OPTION);
    set_cursor(0, 25);
    if (sheet.id_width != 0) {
        put_string(16, 0, "You have already used this option.  The I.D. field can not be changed.", ATTR_NORMAL);
        put_string(17, 0, "Press any key to continue.", ATTR_NORMAL);
        read_plain_key();
        return;
    }
    int key = ask_one_of({'0', '1', '2', CODE_ESC});
    if (key == '0' || key == CODE_ESC) return;
    add_id_field(key == '1' ? 6 : 12);
    keep_cursor_on_screen();
}

int main_menu(grading::GradingStorage& storage) {
    run_flags.display_one = false;
    for (;;) {
        switch (read_menu_key()) {
            case 'V':
                clear_screen();
                return 0;
            case 'O':
                run_flags.display_one = true;
                clear_screen();
                return 0;
            case 'E': record_as_one_change("edit-keys", [&storage] { edit_keys_screen(storage); }); break;
            case 'S': save_gradesheet(false); break;
            case 'C': clear_as_one_change(storage); break;
            case 'R': retrieve_gradesheet(storage); break;
            case 'D': record_as_one_change("I.D. field", id_field_option); break;
            case 'P': print_menu(storage); break;
            case 'L':
                record_as_one_change("letter-conversion", [&storage] { letter_conversion_screen(storage); });
                break;
            case 'I':
                record_as_one_change("import of names", [&storage] { import_names(storage); });
                clear_screen();
                break;
            case 'N': record_as_one_change("configuration", configuration_screen); break;
            case 'G':
                record_as_one_change("get configuration", [] {
                    if (get_configuration() != CODE_ESC) configuration_screen();
                });
                break;
            case 'Q':
                if (save_gradesheet(true) != CODE_ESC) return CODE_ESC;
                break;
            default: break;
        }
    }
}
