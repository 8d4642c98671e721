#include "app/program.h"

#include <string>
#include <string_view>

#include "app/change_texts.h"
#include "app/gradesheet_keys.h"
#include "app/main_menu.h"
#include "editor/entry.h"
#include "editor/grid.h"
#include "editor/navigation.h"
#include "editor/recalc_progress.h"
#include "editor/sort_find.h"
#include "editor/spoken_line.h"
#include "files/file_version.h"
#include "files/recovery.h"
#include "files/retrieve.h"
#include "help/title_screen.h"
#include "keytable/follow.h"
#include "model/gradesheet.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "screen/screen.h"
#include "screen/screen_reader.h"
#include "undo/history.h"

using model::Gradesheet;
using model::RunFlags;
using prompt::ACCEPTED;
using prompt::ERASE_AFTER_COMMAND;
using prompt::INPUT_LIMIT;
using prompt::KEYS_END_INPUT;
using prompt::MSG_NOT_FOUND;
using prompt::PROMPT_INPUT_COL;
using screen::CODE_ESC;
using undo::ChangeScope;

namespace app {

namespace {

// The grading's working storage of the whole run, made once at start-up;
// every screen that computes is handed it.
grading::GradingStorage working_storage;

bool on_last_student_name() {
    return model::current_column() < 0 && model::student_count() > 0 &&
           model::current_row() == model::student_count() - 1;
}

// Esc: calculation back on, then the main menu.
int back_to_menu() {
    keytable::carry_out(working_storage, {keytable::FOLLOW_CALCULATION_ON});
    if (main_menu(working_storage) == CODE_ESC) return CODE_ESC;
    screen::clear_screen();
    editor::draw_grid();
    return 0;
}

// Typing at the cursor, with the recalculation it needs, one change when
// stored; TOLD when refused.
int enter_as_one_change(const std::string& typed) {
    int row = model::current_row();
    int column = model::current_column();
    ChangeScope scope{[row, column](const Gradesheet& before) { return entry_change(before, row, column); }};
    keytable::Follow follow;
    int entered = editor::enter_text(typed, follow);
    keytable::carry_out(working_storage, follow);
    return entered;
}

// What every start finds, apart from the screen and the keys.
void start_state() {
    model::run_flags = RunFlags{};
    working_storage = grading::GradingStorage{};
    editor::show_recalc_progress_on_message_line(working_storage);
    model::init_gradesheet();
    undo::forget_history();
    undo::mark_sheet_saved();
    prompt::forget_note();
    files::forget_file_version();
    files::forget_recovery_copy();
}

// Whenever the program waits for a key after a change, the recovery copy
// follows it, so an end the program cannot see (kill -9, a power cut)
// loses nothing accepted.
void keep_recovery_copy() { files::keep_recovery_copy(working_storage); }

}  // namespace

grading::GradingStorage& program_storage() { return working_storage; }

void reset_program() {
    screen::reset_screen();
    screen::take_focus();  // none left over from the screen before
    start_state();
}

int gradesheet_step() {
    if (model::run_flags.menu_first) {
        if (main_menu(working_storage) == CODE_ESC) return CODE_ESC;
        editor::draw_grid();
        model::run_flags.menu_first = false;
    }
    editor::draw_grid();
    editor::draw_status();
    editor::speak_grid_focus();  // a note of what a key did stands over it
    prompt::show_note();
    std::string typed;
    int key = prompt::edit_line(typed, INPUT_LIMIT, 0, PROMPT_INPUT_COL, KEYS_END_INPUT, false);
    if (key == CODE_ESC) return back_to_menu();
    if (!typed.empty() && typed[0] == '/') {
        if (editor::find_student(std::string_view(typed).substr(1)) != ACCEPTED)
            prompt::show_error(MSG_NOT_FOUND, ERASE_AFTER_COMMAND);
        editor::draw_grid();
        return 0;
    }
    // A refused text has shown its message; the ending key is not carried out.
    if (!typed.empty() && enter_as_one_change(typed) != ACCEPTED) return 0;
    if (!typed.empty() && key == 0 && on_last_student_name()) editor::move_down();
    if (key != 0) gradesheet_key(working_storage, key);
    editor::draw_grid();
    return 0;
}

void run_program(std::string_view start_file) {
    screen::free_memory();
    start_state();
    // A session ended from outside left its work here: the main menu says so.
    prompt::post_note(files::recovery_notice());
    screen::set_idle_hook(keep_recovery_copy);
    help::show_title_screen();
    if (!start_file.empty()) {
        files::retrieve_named_gradesheet(working_storage, start_file);
        // Only the recovery copy comes in changed: its notice is done with.
        if (undo::sheet_changed_since_save()) prompt::forget_note();
    }
    screen::clear_screen();
    while (gradesheet_step() != CODE_ESC) {
    }
    screen::set_idle_hook(nullptr);
    screen::clear_screen();
}

}  // namespace app
