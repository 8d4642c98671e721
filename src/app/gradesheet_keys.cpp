#include "app/gradesheet_keys.h"

#include "app/change_texts.h"
#include "editor/column_dialog.h"
#include "editor/columns.h"
#include "editor/navigation.h"
#include "editor/needed_score.h"
#include "editor/sort_find.h"
#include "editor/students.h"
#include "files/history_screen.h"
#include "graph/bar_graph.h"
#include "help/gradesheet_help.h"
#include "import/import.h"
#include "keytable/follow.h"
#include "keytable/key_table.h"
#include "model/gradesheet.h"
#include "print/print_menu.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "screen/screen.h"
#include "undo/history.h"

using editor::DeleteMode;
using prompt::ACCEPTED;
using prompt::ERASE_AFTER_COMMAND;
using prompt::MSG_IMPORT_COLUMN;
using screen::SCAN_ALT_C;
using screen::SCAN_ALT_D;
using screen::SCAN_ALT_G;
using screen::SCAN_ALT_H;
using screen::SCAN_ALT_I;
using screen::SCAN_ALT_M;
using screen::SCAN_ALT_N;
using screen::SCAN_ALT_P;
using screen::SCAN_ALT_S;
using screen::SCAN_ALT_U;
using screen::SCAN_CTRL_END;
using screen::SCAN_CTRL_HOME;
using screen::SCAN_CTRL_LEFT;
using screen::SCAN_CTRL_RIGHT;
using screen::SCAN_DEL;
using screen::SCAN_DOWN;
using screen::SCAN_END;
using screen::SCAN_F1;
using screen::SCAN_HOME;
using screen::SCAN_INS;
using screen::SCAN_LEFT;
using screen::SCAN_PGDN;
using screen::SCAN_PGUP;
using screen::SCAN_RIGHT;
using screen::SCAN_UP;
using keytable::Follow;
using keytable::FOLLOW_CALCULATION_ON;
using keytable::FOLLOW_CLEAR_SCREEN;
using keytable::KeyAction;
using keytable::NOT_ON_HELP;

namespace app {

namespace {

// Where a key acts: the cursor's row and column when it was pressed, and
// the working storage its recalculations use.
struct GridKey {
    grading::GradingStorage& storage;
    int row = 0;
    int column = 0;
};

// What follows a key (a recalculation, a cleared screen) before the grid is
// drawn again as after every key: nothing more is the empty Follow.
using GridKeyAction = KeyAction<GridKey, Follow>;

// A movement or switch that needs no more than the redraw.
template <void (*Operation)()>
Follow then_redraw(GridKey&) {
    Operation();
    return {};
}

// The name or I.D. column (the cursor's column before the cells).
bool on_student(const GridKey& k) { return k.column < 0; }
bool on_graded(const GridKey& k) { return k.column >= 0 && k.column < model::graded_count(); }
bool on_graded_or_total(const GridKey& k) { return k.column >= 0 && k.column <= model::graded_count(); }
bool on_cells(const GridKey& k) { return k.column >= 0; }
bool on_graded_max_score(const GridKey& k) { return k.row == -2 && on_graded(k); }
bool on_student_line_name(const GridKey& k) { return on_student(k) && k.row >= 0 && k.row < model::new_student_row(); }
bool on_graded_top_row(const GridKey& k) { return k.row == 0 && on_graded(k); }

// A refusal the operation left to its screen; ACCEPTED and TOLD show nothing.
void show_refusal(int answer) {
    if (answer != ACCEPTED && answer != prompt::TOLD) prompt::show_error(answer, ERASE_AFTER_COMMAND);
}

// On a statistics line nothing is inserted.
Follow insert_student(GridKey& k) {
    Follow follow;
    if (k.row < 0 || k.row > model::new_student_row()) return follow;
    if (int refusal = editor::insert_student_line_at(k.row, follow); refusal != ACCEPTED)
        prompt::show_error(refusal, ERASE_AFTER_COMMAND);
    return follow;
}

Follow insert_column(GridKey& k) {
    Follow follow;
    editor::ask_and_insert_column(k.column, follow);
    return follow;
}

Follow describe_column(GridKey& k) {
    editor::change_description(k.column);
    return {};
}

Follow delete_student(GridKey& k) {
    Follow follow;
    show_refusal(editor::delete_student_at(k.row, DeleteMode::ASKED, follow));
    return follow;
}

Follow delete_column(GridKey& k) {
    Follow follow;
    show_refusal(editor::delete_column_at(k.column, DeleteMode::ASKED, follow));
    return follow;
}

// Only a graded column can be imported into; the import's screens leave the
// screen to be cleared.
Follow import_into_column(GridKey& k) {
    importer::import_scores(k.storage, k.column);
    return {FOLLOW_CLEAR_SCREEN};
}

Follow refuse_import(GridKey&) {
    prompt::show_error(MSG_IMPORT_COLUMN, ERASE_AFTER_COMMAND);
    return {};
}

Follow show_bar_graph(GridKey& k) {
    graph::bar_graph(k.storage, k.column);
    return {};
}

// The summary of the student on the name or I.D. column, or the report of
// the column.
Follow print_at_cursor(GridKey& k) {
    print::print_from_grid(k.storage, k.row, k.column);
    return {};
}

Follow show_history(GridKey& k) {
    files::show_history(k.row, k.column);
    return {};
}

Follow needed_score(GridKey& k) {
    editor::ask_needed_score(k.storage, k.row, k.column);
    return {};
}

// The last change taken back; the panel may hide where it was made.
Follow undo(GridKey&) {
    prompt::post_note(undo::undo_last_change());
    editor::keep_cursor_in_row_area();
    return {};
}

// On becomes off without more; off becomes on with a full recalculation.
Follow toggle_calculation_switch(GridKey&) {
    if (!model::run_flags.calculation_on) return {FOLLOW_CALCULATION_ON};
    model::run_flags.calculation_on = false;
    return {};
}

void toggle_free_memory() { model::run_flags.show_free_memory = !model::run_flags.show_free_memory; }

// The first entry whose key and condition match decides; ALT-G and ALT-P
// turn calculation on before they proceed (the sort turns it on itself,
// within its change).
Follow calculation_on(GridKey&) { return {FOLLOW_CALCULATION_ON}; }

Follow sort_on_column(GridKey& k) {
    editor::sort_command(k.storage);
    return {};
}

// A help_row is a row of the gradesheet help (help/gradesheet_help.cpp).
constexpr GridKeyAction GRADESHEET_KEYS[] = {
    {.scan = SCAN_F1, .act = then_redraw<help::show_gradesheet_help>, .help_row = NOT_ON_HELP},
    {.scan = SCAN_INS, .applies = on_student, .act = insert_student, .change = insert_student_change, .help_row = 3},
    {.scan = SCAN_INS, .applies = on_graded_or_total, .act = insert_column,
      .change = insert_column_change, .help_row = 4},
    {.scan = SCAN_UP, .applies = on_graded_max_score, .act = describe_column,
      .change = description_change, .help_row = NOT_ON_HELP},
    {.scan = SCAN_UP, .act = then_redraw<editor::move_up>, .help_row = NOT_ON_HELP},
    {.scan = SCAN_DOWN, .act = then_redraw<editor::move_down>, .help_row = NOT_ON_HELP},
    {.scan = SCAN_LEFT, .act = then_redraw<editor::move_left>, .help_row = NOT_ON_HELP},
    {.scan = SCAN_RIGHT, .act = then_redraw<editor::move_right>, .help_row = NOT_ON_HELP},
    {.scan = SCAN_HOME, .act = then_redraw<editor::go_home>, .help_row = 18},
    {.scan = SCAN_END, .act = then_redraw<editor::go_end>, .help_row = 19},
    {.scan = SCAN_CTRL_HOME, .act = then_redraw<editor::go_top>, .help_row = 15},
    {.scan = SCAN_PGUP, .act = then_redraw<editor::page_up>, .help_row = 17},
    {.scan = SCAN_PGDN, .act = then_redraw<editor::page_down>, .help_row = 17},
    {.scan = SCAN_CTRL_END, .act = then_redraw<editor::ten_pages_down>, .help_row = 16},
    {.scan = SCAN_CTRL_RIGHT, .act = then_redraw<editor::screen_right>, .help_row = 20},
    {.scan = SCAN_CTRL_LEFT, .act = then_redraw<editor::screen_left>, .help_row = 21},
    {.scan = SCAN_ALT_M, .act = then_redraw<toggle_free_memory>, .help_row = 11},
    {.scan = SCAN_ALT_S, .act = sort_on_column, .change = sort_change, .help_row = 14},
    {.scan = SCAN_ALT_P, .first = calculation_on, .act = print_at_cursor, .help_row = 12},
    {.scan = SCAN_ALT_G, .applies = on_cells, .first = calculation_on, .act = show_bar_graph,
      .change = graph_change, .help_row = 9},
    {.scan = SCAN_ALT_D, .act = then_redraw<editor::toggle_statistics_panel>, .help_row = 8},
    {.scan = SCAN_ALT_I, .applies = on_graded, .act = import_into_column, .change = import_change, .help_row = 10},
    {.scan = SCAN_ALT_I, .act = refuse_import, .help_row = 10},
    {.scan = SCAN_DEL, .applies = on_student_line_name, .act = delete_student,
      .change = delete_student_change, .help_row = 5},
    {.scan = SCAN_DEL, .applies = on_graded_top_row, .act = delete_column,
      .change = delete_column_change, .help_row = 6},
    {.scan = SCAN_ALT_C, .act = toggle_calculation_switch, .help_row = 7},
    {.scan = SCAN_ALT_N, .act = needed_score, .help_row = 1},
    {.scan = SCAN_ALT_U, .act = undo, .help_row = 1},
    {.scan = SCAN_ALT_H, .act = show_history, .help_row = 14},
};
static_assert(keytable::every_entry_reachable(GRADESHEET_KEYS));
static_assert(keytable::every_help_row_decided(GRADESHEET_KEYS));

void carry_out(GridKey& k, const Follow& follow) { keytable::carry_out(k.storage, follow); }

}  // namespace

void gradesheet_key(grading::GradingStorage& storage, int scan) {
    GridKey key{storage, model::current_row(), model::current_column()};
    const GridKeyAction* entry = keytable::find_key_action(GRADESHEET_KEYS, scan, key);
    if (entry) keytable::run_key_action(*entry, key, carry_out);
}

std::vector<keytable::KeyHelp> gradesheet_key_help() { return keytable::key_help(GRADESHEET_KEYS); }

}  // namespace app
