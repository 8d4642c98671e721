#include "editor/navigation.h"

#include "editor/columns.h"
#include "editor/geometry.h"
#include "editor/grid.h"
#include "editor/sort_find.h"
#include "grading/recalc.h"
#include "help/gradesheet_help.h"
#include "model/gradesheet.h"
#include "prompt/messages.h"
#include "screen/screen.h"

namespace {

ViewState& view() { return sheet.view; }
int last_slot() { return row_slots() - 1; }
int last_screen_slot() { return screen_columns() - 1; }
int leftmost_column() { return leftmost_column_for(sheet.id_width); }

void move_up() {
    int c = current_column();
    int r = current_row();
    if (r < 0) {
        if (view().cursor_row == -1 && c >= 0 && c < graded_count()) view().cursor_row = -2;
        return;
    }
    if (r == 0 && (c < 0 || c > graded_count())) return;
    if (view().cursor_row == 0 && view().first_row > 0) --view().first_row;
    else --view().cursor_row;
}

void move_down() {
    int r = current_row();
    if (r + 1 >= row_count()) return;
    if (run_flags.stats_panel && r >= new_student_row()) return;
    if (view().cursor_row == last_slot()) ++view().first_row;
    else ++view().cursor_row;
}

void move_left() {
    int c = current_column();
    if (c == leftmost_column()) return;
    if (current_row() < 0 && c <= 0) return;
    if (view().cursor_col == 0 && view().first_col > 0) --view().first_col;
    else --view().cursor_col;
}

void move_right() {
    int c = current_column();
    int r = current_row();
    int g = graded_count();
    if (r == -1 && c + 1 >= g + 1) return;
    if (r == -2 && c + 2 >= g + 1) return;
    if (c == g + 2) {
        if (view().cursor_col > 2) {
            ++view().first_col;
            --view().cursor_col;
        }
        return;
    }
    if (view().cursor_col == last_screen_slot()) ++view().first_col;
    else ++view().cursor_col;
}

// On a header line the cursor stays on the cells: the first cell there.
void go_home() {
    view().first_col = 0;
    view().cursor_col = current_row() < 0 ? 0 : -1;
}

void go_end() {
    int g = graded_count();
    view().first_col = 0;
    if (g == 0) {
        view().cursor_col = current_row() < 0 ? 0 : -1;  // Total on a header line
        return;
    }
    view().cursor_col = g - 1;
    // The last graded column stays on screen with Total, Est. and Lettr.
    while (view().cursor_col > screen_columns() - 4) {
        --view().cursor_col;
        ++view().first_col;
    }
}

void page_up() {
    if (current_row() < 0) return;
    int s = view().cursor_row;
    int times = s + row_slots();
    for (int i = 0; i < times && current_row() > 0; ++i) move_up();
    if (current_row() != 0) view().cursor_row = s;
}

void page_down() {
    if (view().cursor_row == -1) view().cursor_row = 0;
    int last = last_slot();
    int times = view().cursor_row == last ? last + 1 : last - view().cursor_row;
    for (int i = 0; i < times; ++i) move_down();
    while (current_row() > 0 && current_row() > new_student_row()) move_up();
}

// The panel takes the bottom four rows: the cursor leaves the statistics
// lines for the new-student line and stays within the 15 slots.
void toggle_statistics_panel() {
    if (run_flags.stats_panel) {
        run_flags.stats_panel = false;
        return;
    }
    run_flags.stats_panel = true;
    if (current_row() > new_student_row()) view().cursor_row = new_student_row() - view().first_row;
    int last = last_slot();
    if (view().cursor_row > last) {
        view().first_row += view().cursor_row - last;
        view().cursor_row = last;
    }
}

void insert_key(int c) {
    if (view().cursor_col < 0) insert_student_line();
    else if (c <= graded_count()) insert_column(c);
}

void up_key(int c) {
    if (view().cursor_row == -2 && c >= 0 && c < graded_count()) change_description();
    else move_up();
}

void delete_key(int c) {
    int r = current_row();
    if (view().cursor_col < 0 && r >= 0 && r < new_student_row()) delete_student(false);
    else if (view().cursor_col >= 0 && r == 0 && c < graded_count()) delete_column(false);
}

}  // namespace

void handle_key(int scan) {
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
        case SCAN_CTRL_HOME:
            view().first_row = 0;
            view().cursor_row = 0;
            break;
        case SCAN_PGUP: page_up(); break;
        case SCAN_PGDN: page_down(); break;
        case SCAN_CTRL_END:
            for (int i = 0; i < 10; ++i) page_down();
            break;
        case SCAN_CTRL_RIGHT:
            for (int i = 0, n = screen_columns(); i < n; ++i) move_right();
            break;
        case SCAN_CTRL_LEFT:
            for (int i = 0, n = screen_columns(); i < n; ++i) move_left();
            break;
        case SCAN_ALT_M: run_flags.show_free_memory = !run_flags.show_free_memory; break;
        case SCAN_ALT_D: toggle_statistics_panel(); break;
        case SCAN_ALT_C: toggle_calculation(); break;
        case SCAN_ALT_I:
            if (c < 0 || c >= graded_count()) show_error(MSG_IMPORT_COLUMN, ERASE_AFTER_COMMAND);
            break;
        default: break;
    }
}
