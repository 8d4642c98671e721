/*
 * Hooks two callbacks into the grading storage: begin replaces the message line with the title of
 * a pass, and step adds marks behind it.
 */
#include "editor/recalc_progress.h"

#include "grading/recalc.h"
#include "screen/screen.h"

using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::SCREEN_COLS;

namespace editor {

namespace {

constexpr char PROGRESS_MARK = 1;

// The marks start right after the title.
int first_mark(grading::RecalcPass pass) { return pass == grading::RECALC_ROWS ? 17 : 20; }

void begin(grading::RecalcPass pass) {
    screen::put_blanks(1, 0, SCREEN_COLS);
    screen::put_string(1, 0, pass == grading::RECALC_ROWS ? "Recalculating row " : "Recalculating column ", ATTR_HIGHLIGHT);
    screen::flush_screen();
}

void step(grading::RecalcPass pass, int index) {
    // Index 0 already sets a mark, on the title's closing blank; index 8 of the row pass lands in
    // column 19.
    if (index % 4 == 0) screen::put_chars(1, first_mark(pass) + index / 4, &PROGRESS_MARK, ATTR_NORMAL, 1);
}

}  // namespace

void show_recalc_progress_on_message_line(grading::GradingStorage& storage) {
    grading::set_recalc_progress(storage, {begin, step});
}

}  // namespace editor
