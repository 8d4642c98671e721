/*
 * Empties the gradesheet wholly or in part, with the save question asked first on each path. A
 * menu choice picks the row of OPTIONS that supplies the question, cursor column and progress
 * text, and needs a y before anything is removed. The menu's full clear and the reset_only path
 * share one reset, while partial removals are handed to the editor and request recalculation
 * through follow.
 */
#include "settings/clear.h"

#include <array>
#include <string>

#include "editor/columns.h"
#include "editor/grid.h"
#include "editor/students.h"
#include "files/save.h"
#include "keytable/follow.h"
#include "model/gradesheet.h"
#include "prompt/questions.h"
#include "screen/screen.h"
#include "screen/screen_reader.h"
#include "undo/history.h"

using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::SCREEN_COLS;

namespace settings {

namespace {

struct Option {
    const char* question;
    // Index of the question's last trailing blank: the first text has 39 characters, so 38. It
    // must change with the wording.
    int question_cursor;
    // Null for the full clear, which returns before this is drawn.
    const char* progress;
};

// Options 1 to 3 of the menu.
constexpr std::array<Option, 3> OPTIONS = {{
    {"Remove all students, confirm (y or n)  ", 38, "Removing students"},
    {"Remove all columns, confirm (y or n)  ", 37, "Removing columns"},
    {"Clear entire gradesheet, confirm (y or n)  ", 42, nullptr},
}};

// 1 to 3, or 27 for "Return to main menu" and Esc.
int choose_option() {
    screen::clear_screen();
    screen::put_string(3, 0, "1  Remove all students (retains columns and edit-keys data)", ATTR_NORMAL);
    screen::put_string(4, 0, "2  Remove all columns (retains students & edit-keys data)", ATTR_NORMAL);
    screen::put_string(5, 0, "3  Clear entire gradesheet (clears everything)", ATTR_NORMAL);
    screen::put_string(6, 0, "4  Return to main menu", ATTR_NORMAL);
    screen::put_string(0, 0, "Enter option (1-4)", ATTR_NORMAL);
    screen::set_cursor_or_focus(0, 19, 3, 0);
    int key = prompt::ask_one_of({'1', '2', '3', '4', CODE_ESC});
    return key == '4' || key == CODE_ESC ? CODE_ESC : key - '0';
}

// An empty gradesheet as at start-up: nothing to take back, nothing to
// lose.
void reset_gradesheet() {
    model::init_gradesheet();
    undo::forget_history();
    undo::mark_sheet_saved();
}

// Any answer other than y, Esc included, counts as a refusal.
bool confirmed(const Option& option) {
    return prompt::ask_yes_no_on_row(0, option.question, option.question_cursor, ATTR_HIGHLIGHT) == 'y';
}

}  // namespace

int clear_gradesheet(bool reset_only, keytable::Follow& follow) {
    // Asked before reset_only is looked at, so Esc also cancels a direct reset.
    if (files::save_gradesheet(true) == CODE_ESC) return CODE_ESC;
    if (reset_only) {
        reset_gradesheet();
        return 0;
    }
    int choice = choose_option();
    if (choice == CODE_ESC) return CODE_ESC;
    // Esc (27) has already returned, so choices 1 to 3 give indexes 0 to 2.
    const Option& option = OPTIONS[choice - 1];
    if (!confirmed(option)) return CODE_ESC;
    // The progress text is shorter than the question, whose tail would otherwise stay visible.
    screen::put_blanks(0, 0, SCREEN_COLS);
    screen::put_blanks(5, 0, SCREEN_COLS);
    if (choice == 3) {
        reset_gradesheet();
        return 0;
    }
    screen::put_string(0, 0, option.progress, ATTR_HIGHLIGHT);
    screen::set_cursor(0, option.question_cursor);
    // Shows the progress text before the removal starts.
    screen::flush_screen();
    model::sheet.file_name.clear();
    if (choice == 1) editor::remove_all_students(editor::draw_grid);
    else editor::remove_all_columns(editor::draw_grid);
    follow |= {keytable::FOLLOW_ALL};
    return CODE_ESC;
}

}  // namespace settings
