#include "editor/commands.h"

#include "editor/column_dialog.h"
#include "editor/navigation.h"
#include "editor/needed_score.h"
#include "editor/sort_find.h"
#include "editor/students.h"
#include "grading/recalc.h"
#include "help/gradesheet_help.h"
#include "model/gradesheet.h"
#include "prompt/messages.h"
#include "screen/screen.h"

namespace {

// Ins: a student on the name or I.D. column of a student line or the
// new-student line, a column in front of a graded column or Total.
void insert_key(int c) {
    int r = current_row();
    if (sheet.view.cursor_col < 0) {
        if (r < 0 || r > new_student_row()) return;
        if (int refusal = insert_student_line_at(r); refusal != ACCEPTED) show_error(refusal, ERASE_AFTER_COMMAND);
    } else if (c <= graded_count()) {
        ask_and_insert_column(c);
    }
}

void up_key(int c) {
    if (sheet.view.cursor_row == -2 && c >= 0 && c < graded_count()) change_description(c);
    else move_up();
}

// Del: the student on the name or I.D. column, a graded column from the
// first row line only.
void delete_key(int c) {
    int r = current_row();
    if (sheet.view.cursor_col < 0 && r >= 0 && r < new_student_row()) delete_student_at(r, DeleteMode::ASKED);
    else if (sheet.view.cursor_col >= 0 && r == 0 && c < graded_count()) delete_column_at(c, DeleteMode::ASKED);
}

}  // namespace

void grid_command(int scan) {
    int c = current_column();
    switch (scan) {
        case SCAN_F1: show_gradesheet_help(); break;
        case SCAN_INS: insert_key(c); break;
        case SCAN_UP: up_key(c); break;
        case SCAN_DEL: delete_key(c); break;
        case SCAN_ALT_S: sort_command(); break;
        case SCAN_DOWN: move_down(); break;
        case SCAN_LEFT: move_left(); break;
        case SCAN_RIGHT: move_right(); break;
        case SCAN_HOME: go_home(); break;
        case SCAN_END: go_end(); break;
        case SCAN_CTRL_HOME: go_top(); break;
        case SCAN_PGUP: page_up(); break;
        case SCAN_PGDN: page_down(); break;
        case SCAN_CTRL_END: ten_pages_down(); break;
        case SCAN_CTRL_RIGHT: screen_right(); break;
        case SCAN_CTRL_LEFT: screen_left(); break;
        case SCAN_ALT_M: run_flags.show_free_memory = !run_flags.show_free_memory; break;
        case SCAN_ALT_D: toggle_statistics_panel(); break;
        case SCAN_ALT_C: toggle_calculation(); break;
        case SCAN_ALT_N: ask_needed_score(current_row(), c); break;
        default: break;
    }
}
