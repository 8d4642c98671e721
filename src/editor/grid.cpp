/*
 * Paints the gradesheet screen from the sheet, its view position and the run flags, changing none
 * of them. Header lines and row lines share the same line painters, which turn a slot into a
 * screen row by adding 6. The grid can be drawn with the cursor highlighted or plain, the latter
 * for use under a question; the status lines are drawn separately.
 */
#include "editor/grid.h"

#include <cstdio>

#include "editor/geometry.h"
#include "model/gradesheet.h"
#include "prompt/messages.h"
#include "screen/screen.h"

using model::CELL_WIDTH;
using model::NAME_WIDTH;
using model::ViewState;
using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::SCREEN_COLS;

namespace editor {

namespace {

// The start is not checked here: from must lie inside line, and count characters should follow it.
void put_part(int row, int col, const std::string& line, int from, int count, int attr) {
    screen::put_chars(row, col, line.c_str() + from, attr, count);
}

// The figure fits its six columns, a blank before "Row"; large ones in
// K, M, G or T.
std::string free_memory_text() {
    // The unit letter counts towards the width. 1234567 has seven digits, so it is divided once
    // and shown as "1205K", the fraction dropped.
    constexpr int WIDTH = 6;
    long figure = screen::free_memory();
    char text[32];
    int length = std::snprintf(text, sizeof text, "%ld", figure);
    for (const char* unit = "KMGT"; length > WIDTH && *unit != '\0'; ++unit) {
        figure /= 1024;
        length = std::snprintf(text, sizeof text, "%ld%c", figure, *unit);
    }
    return text;
}

// One grid line without cursor at a row slot (header lines use -4..-2).
void draw_line(int slot, const std::string& line, int first_col, bool full) {
    int row = slot + 6;
    int c0 = model::first_cell_offset();
    // The I.D. field and the cells share 60 columns: an I.D. field of 6 leaves 54, room for nine
    // cells of six.
    int width = 60 - model::sheet.id_width;
    put_part(row, 0, line, 0, c0, ATTR_NORMAL);
    if (full) put_part(row, c0, line, model::cell_position(first_col), width, ATTR_NORMAL);
    else screen::put_blanks(row, c0, width);
}

// One grid line with the cursor highlight.
void draw_cursor_line(int slot, const std::string& line, int first_col, int cursor_col) {
    int row = slot + 6;
    int d = model::sheet.id_width;
    int c0 = model::first_cell_offset();
    int x = 0;
    int p = 0;
    if (d > 0) {
        // On the I.D. the name is highlighted too, with the last I.D. character left normal as a
        // gap. Here and for the name column the cells are drawn from the start of the cell area;
        // first_col is not used.
        if (cursor_col == -2) {
            put_part(row, 0, line, 0, d - 1, ATTR_HIGHLIGHT);
            put_part(row, d - 1, line, d - 1, 1, ATTR_NORMAL);
            put_part(row, d, line, d, NAME_WIDTH, ATTR_HIGHLIGHT);
            put_part(row, c0, line, c0, 60 - d, ATTR_NORMAL);
            return;
        }
        put_part(row, 0, line, 0, d, ATTR_NORMAL);
        x = p = d;
    }
    if (cursor_col == -1) {
        put_part(row, x, line, p, NAME_WIDTH, ATTR_HIGHLIGHT);
        put_part(row, x + NAME_WIDTH, line, p + NAME_WIDTH, 60 - d, ATTR_NORMAL);
        return;
    }
    // On a row line the name stays highlighted along with the cell, to show whose entry it is;
    // header lines highlight the cell alone.
    put_part(row, x, line, p, NAME_WIDTH, slot >= 0 ? ATTR_HIGHLIGHT : ATTR_NORMAL);
    x += NAME_WIDTH;
    p = model::cell_position(first_col);
    // cursor_col counts from the first visible cell. For 2 this gives 1 + 6 * 2 = 13, so the
    // highlight skips the cell's blank first character and covers the five after it.
    int before = 1 + CELL_WIDTH * cursor_col;  // separators and cells left of the highlight
    put_part(row, x, line, p, before, ATTR_NORMAL);
    put_part(row, x + before, line, p + before, 5, ATTR_HIGHLIGHT);
    // Nothing is left to draw when the highlighted cell ends at the right edge.
    int rest = SCREEN_COLS - (x + before + 5);
    if (rest > 0) put_part(row, x + before + 5, line, p + before + 5, rest, ATTR_NORMAL);
}

void draw_header_lines(bool highlight) {
    const ViewState& v = model::sheet.view;
    draw_line(-3, model::sheet.max_line, v.first_col, true);
    draw_line(-4, model::sheet.key_line, v.first_col, true);
    draw_line(-2, model::sheet.scale_line, v.first_col, true);
    // The cursor line is painted over its plain version. Its slot is one less than cursor_row: -2
    // is the Max-score line in slot -3, -1 the Scale line in slot -2.
    if (!highlight || model::current_row() >= 0) return;
    if (v.cursor_row == -2) draw_cursor_line(-3, model::sheet.max_line, v.first_col, v.cursor_col);
    else draw_cursor_line(-2, model::sheet.scale_line, v.first_col, v.cursor_col);
}

void draw_row_area(bool highlight) {
    const ViewState& v = model::sheet.view;
    int slots = row_slots();
    // The last four rows are the statistics. With 30 rows they start at 26, and while the panel is
    // on the scrolling part stops before them.
    int statistics_start = model::row_count() - 4;
    int limit = model::run_flags.stats_panel ? statistics_start : model::row_count();
    for (int slot = 0; slot < slots; ++slot) {
        int b = v.first_row + slot;
        if (b >= limit) {
            screen::put_blanks(slot + 6, 0, SCREEN_COLS);
        } else if (highlight && slot == v.cursor_row) {
            draw_cursor_line(slot, model::sheet.rows[b], v.first_col, v.cursor_col);
        } else {
            // With display_one on, student lines drawn here show no cells; only the highlighted
            // cursor line, drawn above, keeps its own. Statistics lines stay complete.
            bool full = !model::run_flags.display_one || b >= statistics_start;
            draw_line(slot, model::sheet.rows[b], v.first_col, full);
        }
    }
    // The panel takes slots 15 to 18 and ignores first_row, but still scrolls sideways with
    // first_col.
    if (!model::run_flags.stats_panel) return;
    for (int i = 0; i < 4; ++i)
        draw_line(PANEL_ROW_SLOTS + i, model::sheet.rows[statistics_start + i], v.first_col, true);
}

}  // namespace

void draw_grid() {
    draw_header_lines(true);
    draw_row_area(true);
}

void draw_grid_plain() {
    draw_header_lines(false);
    draw_row_area(false);
}

void draw_status() {
    screen::put_string(0, 0, "Command or data:", ATTR_NORMAL);
    // Blanks columns 16 to 59, so the help hint at 47 must be written afterwards. The message line
    // is screen row 1 and is likewise cleared before the file name goes there.
    screen::put_blanks(0, 16, 44);
    prompt::clear_message_line();
    screen::put_string(0, 47, "F1=Help", ATTR_NORMAL);
    screen::put_string(1, 0, "Filename:", ATTR_NORMAL);
    screen::put_string(1, 10, model::name_without_extension(model::sheet.file_name), ATTR_NORMAL);
    if (!model::run_flags.calculation_on) screen::put_string(1, 41, "calculation-off", ATTR_HIGHLIGHT);
    if (model::run_flags.show_free_memory) screen::put_string(1, 58, free_memory_text(), ATTR_NORMAL);
    else screen::put_blanks(1, 58, 6);
    char position[32];
    int col = model::current_column() + 1;
    // Shown counting from 1. The name and I.D. columns both appear as Col 0; the Scale line is Row
    // 0 and the Max-score line Row -1.
    std::snprintf(position, sizeof position, "Row%4d Col%4d", model::current_row() + 1, col < 0 ? 0 : col);
    screen::put_string(1, 65, position, ATTR_NORMAL);
    int c = model::current_column();
    if (c >= 0 && c < model::graded_count()) screen::put_string(0, 60, model::column_description(c), ATTR_NORMAL);
    else screen::put_blanks(0, 60, 20);
}

}  // namespace editor
