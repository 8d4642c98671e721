/*
 * Draws the grade sheet and its status line for prepared sheets and compares rows of the 80-column
 * screen, text as well as highlighting. The tests set the shared sheet.view and run_flags
 * directly, then call draw_grid or draw_status, which take everything from that state. Cursor rows
 * and columns count from 0 for students and graded columns; negative values stand for the headers
 * and for the name and ID columns.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/grid.h"
#include "fixture.h"

using namespace editor;
using namespace model;
using namespace screen;
using namespace text;

namespace {

// Gives one character per screen column, so a span that is one column too wide or too narrow shows
// up in the comparison.
std::string highlighted_span(int row) {
    std::string marks;
    for (int c = 0; c < SCREEN_COLS; ++c) marks += is_highlighted(row, c) ? '#' : '.';
    return marks;
}

// Twelve columns are more than any layout can show (at most ten), so the right edge is always
// filled. A width of 0 builds the sheet without an ID field.
void build_class(int id_width) {
    fixture::reset();
    if (id_width) add_id_field(id_width);
    fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "10"});
    for (int i = 0; i < 12; ++i) fixture::add_column("Q-" + std::to_string(i + 1), "10", "Quiz");
    fixture::add_student("ADAMS, ANN");
    fixture::add_student("BAKER, BOB");
    fixture::set_entry(0, 0, "9");
}

}  // namespace

// With no students, row 6 stays empty but carries the cursor on its 20 name columns, and the
// statistics follow directly from row 7.
TEST(Grid, EmptySheetScreen) {
    fixture::reset();
    draw_grid();
    draw_status();
    EXPECT_EQ(screen_row(0).substr(0, 16), "Command or data:");
    EXPECT_EQ(screen_row(0).substr(47, 7), "F1=Help");
    EXPECT_EQ(screen_row(1), "Filename:" + std::string(56, ' ') + "Row   1 Col   0");
    EXPECT_EQ(screen_row(2), pad_right("                 Key Total Est.  Lettr", 80));
    EXPECT_EQ(screen_row(3), pad_right("           Max-score Point Total Grade", 80));
    EXPECT_EQ(screen_row(4), pad_right("Name       Scale        +0 Point", 80));
    EXPECT_EQ(screen_row(6), std::string(80, ' '));
    EXPECT_EQ(highlighted_span(6), std::string(20, '#') + std::string(60, '.'));
    EXPECT_EQ(screen_row(7), pad_right("# of missing grades", 80));
    EXPECT_EQ(screen_row(10), pad_right("Standard Deviation", 80));
    EXPECT_EQ(screen_row(11), std::string(80, ' '));
}

// The ID field takes its width from the cells: 80 - 20 for the name leaves ten cells of six, a
// width of 6 leaves nine, and 12 leaves eight.
TEST(Grid, LayoutForEachIdWidth) {
    struct Case {
        int id_width;
        int visible;  // graded columns on screen from the first
        int cell_start;
    } cases[] = {{0, 10, 20}, {6, 9, 26}, {12, 8, 32}};
    for (const Case& c : cases) {
        build_class(c.id_width);
        sheet.view = ViewState{};
        sheet.view.cursor_col = 0;
        draw_grid();
        std::string keys = screen_row(2);
        EXPECT_EQ(keys.substr(c.cell_start, 6), "   Q-1") << c.id_width;
        EXPECT_EQ(keys.substr(c.cell_start + 6 * (c.visible - 1), 6), align_right("Q-" + std::to_string(c.visible), 6))
            << c.id_width;
        EXPECT_EQ(keys.size(), 80u);
        // The student's name and the last five characters of the cell are highlighted.
        std::string expected(80, '.');
        expected.replace(c.id_width, 20, std::string(20, '#'));
        // A cell's first column stays normal, which keeps a gap to the cell before it.
        expected.replace(c.cell_start + 1, 5, "#####");
        EXPECT_EQ(highlighted_span(6), expected) << c.id_width;
        EXPECT_EQ(screen_row(6).substr(c.cell_start, 6), "     9");
    }
}

TEST(Grid, CursorOnIdColumnAndOnLaterCell) {
    build_class(6);
    // Column -2 is the ID field and -1 the name. On the ID both are highlighted, the ID without
    // its last column.
    sheet.view.cursor_col = -2;
    sheet.view.cursor_row = 1;
    draw_grid();
    EXPECT_EQ(highlighted_span(7), "#####." + std::string(20, '#') + std::string(54, '.'));
    sheet.view.first_col = 2;
    // The cursor column counts from the first visible column, not from the start of the sheet.
    // Slot 3 begins at 26 + 3 x 6 = 44, and its highlight at 45.
    sheet.view.cursor_col = 3;  // column 5 in screen slot 3
    draw_grid();
    std::string expected(80, '.');
    expected.replace(6, 20, std::string(20, '#'));
    expected.replace(26 + 18 + 1, 5, "#####");
    EXPECT_EQ(highlighted_span(7), expected);
    EXPECT_EQ(screen_row(2).substr(26, 6), "   Q-3");
}

TEST(Grid, HeaderCursorLeavesNameNormal) {
    build_class(0);
    sheet.view.cursor_col = 1;
    // Row -2 is the Max-score line, screen row 3. On a header row no student is current, so no
    // name may be highlighted.
    sheet.view.cursor_row = -2;
    draw_grid();
    std::string expected(80, '.');
    expected.replace(27, 5, "#####");
    EXPECT_EQ(highlighted_span(3), expected);
    EXPECT_EQ(highlighted_span(6), std::string(80, '.'));
}

TEST(Grid, DisplayOneAndStatisticsPanel) {
    build_class(0);
    for (int i = 0; i < 25; ++i) fixture::add_student("EXTRA " + std::to_string(i));
    fixture::set_entry(1, 0, "7");
    run_flags.display_one = true;
    draw_grid();
    EXPECT_EQ(screen_row(6).substr(20, 6), "     9");            // current student in full
    EXPECT_EQ(screen_row(7).substr(0, 20), "BAKER, BOB          ");
    EXPECT_EQ(screen_row(7).substr(20, 60), std::string(60, ' '));  // others: name only
    run_flags.display_one = false;
    run_flags.stats_panel = true;
    // The panel keeps the last four rows while the students scroll. Row 6 then shows student 10,
    // which is EXTRA 8, because two students come before the extra ones.
    sheet.view.first_row = 10;
    draw_grid();
    EXPECT_EQ(screen_row(21).substr(0, 19), "# of missing grades");
    EXPECT_EQ(screen_row(24).substr(0, 18), "Standard Deviation");
    EXPECT_EQ(screen_row(6).substr(0, 20), pad_right("EXTRA 8", 20));
    // The flags are global, so the switch is put back for whatever runs next.
    run_flags.stats_panel = false;
}

TEST(Grid, StatusLine) {
    build_class(0);
    sheet.file_name = "CLASS1.QSH";
    run_flags.calculation_on = false;
    sheet.view.cursor_col = 0;
    // The status line counts from 1, so row -2 appears as -1 and column 0 as 1.
    sheet.view.cursor_row = -2;
    draw_status();
    EXPECT_EQ(screen_row(1).substr(0, 16), "Filename: CLASS1");
    EXPECT_EQ(screen_row(1).substr(41, 15), "calculation-off");
    EXPECT_TRUE(is_highlighted(1, 41));
    EXPECT_EQ(screen_row(1).substr(65, 15), "Row  -1 Col   1");
    EXPECT_EQ(screen_row(0).substr(60, 20), "Quiz                ");
    sheet.view.cursor_row = -1;
    run_flags.show_free_memory = true;
    // The figure in its six columns before the blank before "Row".
    struct Case {
        long bytes;
        const char* shown;
    } cases[] = {
        {0, "0     "},
        {999999, "999999"},
        {1000000, "976K  "},
        {102399999, "99999K"},
        {500000000, "476M  "},
        {17179869184, "16384M"},
        {214748364800, "200G  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        fix_free_memory(c.bytes);
        draw_status();
        EXPECT_EQ(screen_row(1).substr(58, 22), std::string(c.shown) + " Row   0 Col   1");
    }
    run_flags.show_free_memory = false;
    draw_status();
    // The columns must be blanked when the figure is switched off, or the last one, 200G, would
    // stay on the screen.
    EXPECT_EQ(screen_row(1).substr(58, 7), "       ");
}
