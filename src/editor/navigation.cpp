/*
 * Moves the cursor by changing four fields of the shared view: first_row and first_col scroll,
 * cursor_row and cursor_col give the slot inside the window, and their sums are the sheet
 * position. The single steps hold the limits, and the page and screen moves repeat them, so a
 * changed limit carries over. Nothing is drawn here.
 */
#include "editor/navigation.h"

#include <algorithm>

#include "editor/geometry.h"
#include "model/gradesheet.h"

using model::ViewState;

namespace editor {

namespace {

ViewState& view() { return model::sheet.view; }
int last_slot() { return row_slots() - 1; }
int last_screen_slot() { return screen_columns() - 1; }
int leftmost_column() { return leftmost_column_for(model::sheet.id_width); }

}  // namespace

void move_up() {
    int c = model::current_column();
    int r = model::current_row();
    if (r < 0) {
        // From the scale line only a graded column leads on to the max line; Total stops here.
        if (view().cursor_row == -1 && c >= 0 && c < model::graded_count()) view().cursor_row = -2;
        return;
    }
    if (r == 0 && (c < 0 || c > model::graded_count())) return;
    // Scrolling comes first; only with first_row at 0 does the cursor leave slot 0 for the header
    // lines.
    if (view().cursor_row == 0 && view().first_row > 0) --view().first_row;
    else --view().cursor_row;
}

void move_down() {
    int r = model::current_row();
    if (r + 1 >= model::row_count()) return;
    if (model::run_flags.stats_panel && r >= model::new_student_row()) return;
    if (view().cursor_row == last_slot()) ++view().first_row;
    else ++view().cursor_row;
}

void move_left() {
    int c = model::current_column();
    if (c == leftmost_column()) return;
    if (model::current_row() < 0 && c <= 0) return;
    if (view().cursor_col == 0 && view().first_col > 0) --view().first_col;
    else --view().cursor_col;
}

void move_right() {
    int c = model::current_column();
    int r = model::current_row();
    int g = model::graded_count();
    // With g = 5 the scale line ends at column 5, Total, and the max line at column 4, the last
    // graded one.
    if (r == -1 && c + 1 >= g + 1) return;
    if (r == -2 && c + 2 >= g + 1) return;
    if (c == g + 2) {
        // On the last column, Right scrolls under the cursor, keeping it on that column, until the
        // three computed columns fill slots 0 to 2.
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
    view().cursor_col = model::current_row() < 0 ? 0 : -1;
}

void go_end() {
    int g = model::graded_count();
    view().first_col = 0;
    if (g == 0) {
        view().cursor_col = model::current_row() < 0 ? 0 : -1;  // Total on a header line
        return;
    }
    view().cursor_col = g - 1;
    // The last graded column stays on screen with Total, Est. and Lettr.
    while (view().cursor_col > screen_columns() - 4) {
        // The sum stays g - 1: with g = 12 and 10 screen columns, cursor_col falls from 11 to 6
        // and first_col rises to 5.
        --view().cursor_col;
        ++view().first_col;
    }
}

void go_top() {
    view().first_row = 0;
    view().cursor_row = 0;
}

void page_up() {
    if (model::current_row() < 0) return;
    int s = view().cursor_row;
    // The first s steps reach the top slot and the others scroll: with 15 slots, first_row 40 and
    // s = 5, first_row becomes 25 and the cursor returns to slot 5.
    int times = s + row_slots();
    for (int i = 0; i < times && model::current_row() > 0; ++i) move_up();
    if (model::current_row() != 0) view().cursor_row = s;
}

void page_down() {
    if (view().cursor_row == -1) view().cursor_row = 0;
    int last = last_slot();
    // Off the last slot this only goes down to it; on it, a whole page scrolls.
    int times = view().cursor_row == last ? last + 1 : last - view().cursor_row;
    for (int i = 0; i < times; ++i) move_down();
    while (model::current_row() > 0 && model::current_row() > model::new_student_row()) move_up();
}

void ten_pages_down() {
    for (int i = 0; i < 10; ++i) page_down();
}

void screen_right() {
    for (int i = 0, n = screen_columns(); i < n; ++i) move_right();
}

void screen_left() {
    for (int i = 0, n = screen_columns(); i < n; ++i) move_left();
}

// Down stops on the last row line, or on the new-student line while the
// panel is shown; the view scrolls once the cursor is on the last slot.
void place_cursor_on_row(int row) {
    int last = model::run_flags.stats_panel ? model::new_student_row() : model::row_count() - 1;
    // std::clamp needs an upper bound no lower than the lower one, hence the max with 0.
    int target = std::clamp(row, 0, std::max(last, 0));
    view().cursor_row = std::min(target, last_slot());
    view().first_row = target - view().cursor_row;
}

void toggle_statistics_panel() {
    model::run_flags.stats_panel = !model::run_flags.stats_panel;
    keep_cursor_in_row_area();
}

// The panel takes the bottom four rows, and 15 slots are left above it.
void keep_cursor_in_row_area() {
    if (!model::run_flags.stats_panel) return;
    if (model::current_row() > model::new_student_row())
        view().cursor_row = model::new_student_row() - view().first_row;
    int last = last_slot();
    if (view().cursor_row > last) {
        // first_row must take up the excess before cursor_row is cut, so the cursor keeps its
        // line: 10 + 18 becomes 14 + 14 when last is 14.
        view().first_row += view().cursor_row - last;
        view().cursor_row = last;
    }
}

}  // namespace editor
