#include "app/gradesheet_keys.h"

#include <string>

#include "app/change_texts.h"
#include "editor/navigation.h"
#include "grading/recalc.h"
#include "graph/bar_graph.h"
#include "import/import.h"
#include "model/gradesheet.h"
#include "print/print_menu.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "screen/screen.h"
#include "undo/history.h"

namespace {

// ALT-I: only a graded column can be imported into.
void import_key() {
    int c = current_column();
    if (c < 0 || c >= graded_count()) {
        show_error(MSG_IMPORT_COLUMN, ERASE_AFTER_COMMAND);
        return;
    }
    record_as_one_change(import_change(c), [c] { import_scores(c); });
    clear_screen();
}

// ALT-G: calculation on, then the bar graph of a graded or calculated column.
void graph_key() {
    int c = current_column();
    if (c < 0) return;
    // Turning calculation on is no change of the graph's.
    turn_calculation_on();
    record_as_one_change(graph_change(c), [c] { bar_graph(c); });
}

// ALT-U: the last change taken back; the panel may hide where it was made.
void undo_key() {
    post_note(undo_last_change());
    keep_cursor_in_row_area();
}

// ALT-P: calculation on, then the summary of the student on the name or
// I.D. column, or the report of the column.
void print_key() {
    turn_calculation_on();
    print_from_grid(current_row(), current_column());
}

}  // namespace

bool open_screen_key(int scan) {
    switch (scan) {
        case SCAN_ALT_I: import_key(); return true;
        case SCAN_ALT_G: graph_key(); return true;
        case SCAN_ALT_P: print_key(); return true;
        case SCAN_ALT_U: undo_key(); return true;
        default: return false;
    }
}
