#include "app/gradesheet_keys.h"

#include "grading/recalc.h"
#include "graph/bar_graph.h"
#include "import/import.h"
#include "model/gradesheet.h"
#include "print/print_menu.h"
#include "prompt/messages.h"
#include "screen/screen.h"

namespace {

// ALT-I: only a graded column can be imported into.
void import_key() {
    int c = current_column();
    if (c < 0 || c >= graded_count()) {
        show_error(MSG_IMPORT_COLUMN, ERASE_AFTER_COMMAND);
        return;
    }
    import_scores(c);
    clear_screen();
}

// ALT-G: calculation on, then the bar graph of a graded or calculated column.
void graph_key() {
    int c = current_column();
    if (c < 0) return;
    turn_calculation_on();
    bar_graph(c);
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
        // ALT-U (undo) opens its screen here; until then the grid ignores it.
        default: return false;
    }
}
