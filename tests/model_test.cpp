/*
 * Pins down how a gradesheet is laid out as fixed-width text: an optional I.D. area, a
 * 20-character name area, then 6-character cells for the graded columns and for Total, Est. and
 * Lettr. The tests build the shared global sheet through the fixture and read it back through the
 * model's accessors or straight from its strings. Since that sheet outlives a test, a reset has to
 * come before each new setup. Adding an I.D. field or a column widens the lines, so the expected
 * widths follow from 80 + I.D. width + 6 per graded column.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using namespace model;
using namespace text;

TEST(InitGradesheet, EmptySheetHasItsInitialLines) {
    fixture::reset();
    EXPECT_EQ(line_width(), 80);
    // Row 0 is the blank new-student line, and the four statistics lines follow it. An added
    // student pushes these down by one.
    EXPECT_EQ(row_count(), 5);
    EXPECT_EQ(key_line_count(), 1);
    EXPECT_EQ(graded_count(), 0);
    // "Key" ends the 20-character name area, and the three computed columns take characters 20 to
    // 37 in cells of six. The two lines below keep the same grid.
    EXPECT_EQ(sheet.key_line, pad_right("                 Key Total Est.  Lettr", 80));
    EXPECT_EQ(sheet.max_line, pad_right("           Max-score Point Total Grade", 80));
    EXPECT_EQ(sheet.scale_line, pad_right("Name       Scale        +0 Point", 80));
    EXPECT_EQ(sheet.rows[0], std::string(80, ' '));
    EXPECT_EQ(sheet.rows[1], pad_right("# of missing grades", 80));
    EXPECT_EQ(sheet.rows[4], pad_right("Standard Deviation", 80));
    EXPECT_EQ(sheet.keys[0], std::string(80, ' '));
    EXPECT_EQ(sheet.keys_header,
              "prefix                       grade   drop   Grade    %    A    B    C    D    F ");
    EXPECT_EQ(sheet.keys_header.size(), 80u);
    // The percentage and the letters A to F head fields five characters apart: 53, 58, 63, 68, 73
    // and 78. The line's last character stays blank.
    EXPECT_EQ(sheet.keys_header[53], '%');
    EXPECT_EQ(sheet.keys_header[58], 'A');
    EXPECT_EQ(sheet.keys_header[78], 'F');
    EXPECT_EQ(sheet.letters.threshold[1][14], 57.0);
    EXPECT_EQ(sheet.config.page_width, 80);
    EXPECT_EQ(sheet.config.page_length, 60);
    // Column -1 is the name column, so the cursor starts on the name of the new-student line.
    EXPECT_EQ(sheet.view.cursor_col, -1);
    EXPECT_EQ(sheet.view.cursor_row, 0);
    EXPECT_FALSE(percentage_mode());
    EXPECT_TRUE(gradesheet_is_empty());
}

// A file name, a student or a key is enough on its own to make the sheet count as not empty. The
// resets keep the three conditions apart.
TEST(InitGradesheet, EmptinessTest) {
    fixture::reset();
    sheet.file_name = "X.QSH";
    EXPECT_FALSE(gradesheet_is_empty());
    fixture::reset();
    fixture::add_student("A");
    EXPECT_FALSE(gradesheet_is_empty());
    fixture::reset();
    fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "10"});
    EXPECT_FALSE(gradesheet_is_empty());
}

TEST(IdField, WideningEveryLine) {
    for (int width : {6, 12}) {
        fixture::reset();
        fixture::add_student("SMITH");
        add_id_field(width);
        EXPECT_EQ(line_width(), 80 + width);
        // The I.D. area goes in front of the name, so the first cell moves from 20 to 26 or 32.
        EXPECT_EQ(first_cell_offset(), 20 + width);
        EXPECT_EQ(sheet.scale_line.substr(0, width + 4), pad_right("ID #", width) + "Name");
        // The statistics lines and the new-student line must widen too, or their cells would no
        // longer line up with the columns.
        for (const std::string& row : sheet.rows) EXPECT_EQ(row.size(), static_cast<size_t>(80 + width));
        EXPECT_EQ(sheet.rows[0].substr(width, 5), "SMITH");
        // Row 0 is the student and row 1 the new-student line, so the statistics begin at row 2.
        EXPECT_EQ(sheet.rows[2].substr(width, 19), "# of missing grades");
    }
}

TEST(Columns, WidestLineAndInsertRemove) {
    fixture::reset();
    add_id_field(12);
    // The remainder keeps the number to two digits, so that the key still fits its six-character
    // cell.
    for (int k = 0; k < MAX_GRADED_COLUMNS; ++k) fixture::add_column("Q-" + std::to_string(k % 100), "    10");
    // The widest line is 80 + 12 for the I.D. + 1200 for the graded columns at six characters
    // each. The next check keeps at least eight characters of the buffer beyond it.
    EXPECT_EQ(line_width(), 1292);
    EXPECT_LE(line_width(), BUFFER_SIZE - 8);
    fixture::reset();
    fixture::add_student("A");
    fixture::add_student("B");
    int c = fixture::add_column("q-1", "    10", "Quiz one");
    EXPECT_EQ(column_key(c), "   q-1");
    EXPECT_EQ(column_scale(c), "    +0");
    // Both students lack an entry in the new column, so its missing count is already 2 without a
    // separate recalculation.
    EXPECT_EQ(cell_text(sheet.rows[missing_row()], c), "     2");
    EXPECT_EQ(column_description(c), "Quiz one            ");
    EXPECT_EQ(cell_text(sheet.key_line, total_column()), " Total");
    remove_column_text(c);
    // Removing the column takes its six characters out of the lines, which brings back the initial
    // text exactly.
    EXPECT_EQ(line_width(), 80);
    EXPECT_EQ(sheet.key_line, pad_right("                 Key Total Est.  Lettr", 80));
}

TEST(KeyPrefix, ColumnsMatchTheirPrefix) {
    fixture::reset();
    fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "10"});
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "V"});
    fixture::add_column("Q-1", "    10");
    fixture::add_column("Q-12", "    10");
    fixture::add_column("HW-1", "    10");
    fixture::add_column("HW-12", "    10");
    fixture::add_column("Z-1", "    10");
    // The prefix is the key without its number, right-aligned to three characters. Q-1 and Q-12
    // therefore both give " Q-", and lookups need that leading blank.
    EXPECT_EQ(column_prefix(0), " Q-");
    EXPECT_EQ(column_prefix(1), " Q-");
    EXPECT_EQ(column_prefix(2), "HW-");
    EXPECT_EQ(column_prefix(3), "HW-");
    EXPECT_EQ(find_key_prefix(" Q-"), 0);
    EXPECT_EQ(find_key_prefix("HW-"), 1);
    // Column Z-1 exists but no key line defines its prefix, so the search returns -1.
    EXPECT_EQ(find_key_prefix(" Z-"), -1);
    EXPECT_EQ(count_prefix_columns(" Q-"), 2);
    EXPECT_EQ(count_prefix_columns("HW-"), 2);
    EXPECT_TRUE(is_variable_max(sheet.keys[1]));
    // The V that marks a variable maximum stands at index 32 of the key line, followed by a blank.
    EXPECT_EQ(sheet.keys[1].substr(29, 5), "   V ");
}

// The parts of a cell: an entry is missing when characters 4 and 5 are
// blank, whatever stands before them; a letter grade is those two
// characters; a Scale cell leaves its column unscaled when it ends in "+0".
TEST(CellView, PartsOfACell) {
    // One cell text with the expected result of each accessor. The accessors judge the same six
    // characters independently: "12    " is missing although it isn't blank, and its number is
    // -1.0, the result for text that is no plain number, while a fully blank cell gives 0.0. "
    // +10" is not unscaled because its last two characters are "10".
    struct Case {
        std::string_view cell;
        bool missing;
        std::string_view letter;
        double number;
        bool unscaled;
    };
    const Case cases[] = {
        {"      ", true, "  ", 0.0, false},     {"12    ", true, "  ", -1.0, false},
        {"    A ", false, "A ", -1.0, false},   {"    B+", false, "B+", -1.0, false},
        {"     7", false, " 7", 7.0, false},    {"  12.5", false, ".5", 12.5, false},
        {"    +0", false, "+0", -1.0, true},    {"   +10", false, "10", -1.0, false},
        {"   *+0", false, "+0", -1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell));
        EXPECT_EQ(cell_missing(c.cell), c.missing);
        EXPECT_EQ(cell_letter(c.cell), c.letter);
        EXPECT_EQ(cell_number(c.cell), c.number);
        EXPECT_EQ(cell_unscaled(c.cell), c.unscaled);
    }
}

// The I.D. area, the I.D. without its always blank last position, the name
// area and the cells stand where the I.D. width puts them; the cursor
// columns' fields are the same areas.
TEST(CellView, AreasOfARowLineForEachIdWidth) {
    for (int width : {0, 6, 12}) {
        SCOPED_TRACE(width);
        fixture::reset();
        if (width > 0) add_id_field(width);
        int s = fixture::add_student("SMITH");
        int c = fixture::add_column("Q-1", "    10");
        fixture::set_entry(s, c, "9");
        std::string& line = student_line(s);
        // Puts 42 just before the area's last position: at 3 and 4 for width 6, at 9 and 10 for
        // width 12. The final character stays blank.
        if (width > 0) line.replace(static_cast<size_t>(width) - 3, 2, "42");
        std::string id = width == 0 ? "" : std::string(static_cast<size_t>(width) - 3, ' ') + "42";
        EXPECT_EQ(id_text(line), id);
        EXPECT_EQ(id_area(line), width == 0 ? "" : id + " ");
        EXPECT_EQ(name_area(line), pad_right("SMITH", 20));
        EXPECT_EQ(name_area(line, width), pad_right("SMITH", 20));
        EXPECT_EQ(id_and_name_area(line), std::string(id_area(line)) + pad_right("SMITH", 20));
        EXPECT_EQ(from_name_area(line).substr(0, 5), "SMITH");
        EXPECT_EQ(cell_text(line, c), "     9");
        EXPECT_EQ(cell_text(line, c, width), "     9");
        // The only graded column is directly followed by Total, so a run of two cells crosses from
        // one into the other.
        EXPECT_EQ(cells_text(line, c, 2), "     9" + std::string(cell_text(line, total_column())));
        // The cell pointer carries no length, so the view has to be given the six characters
        // explicitly.
        EXPECT_EQ(std::string_view(cell_at(cells_start(line), c), 6), "     9");
        EXPECT_EQ(line.substr(static_cast<size_t>(field_position(-1)), static_cast<size_t>(field_width(-1))),
                  name_area(line));
        EXPECT_EQ(line.substr(static_cast<size_t>(field_position(c)), static_cast<size_t>(field_width(c))), "     9");
        if (width > 0) {
            // Column -2 is the I.D. field and exists only with an I.D. area. Its width leaves out
            // the blank last position, so it matches the shorter text.
            EXPECT_EQ(line.substr(static_cast<size_t>(field_position(-2)), static_cast<size_t>(field_width(-2))), id);
        }
        EXPECT_EQ(line_width_for(width, graded_count()), line_width());
    }
}

// A renamed key keeps its number, for a one- and a two-character number.
TEST(CellView, RenamedPrefixKeepsTheKeysNumber) {
    fixture::reset();
    fixture::add_column("Q-1", "    10");
    fixture::add_column("Q-12", "    10");
    // The longer prefix uses up padding inside the cell: "   Q-1" becomes "  HW-1" and "  Q-12"
    // becomes " HW-12". The line width therefore stays 80 + 2 * 6 = 92.
    set_column_prefix(0, "HW-");
    set_column_prefix(1, "HW-");
    EXPECT_EQ(column_key(0), "  HW-1");
    EXPECT_EQ(column_key(1), " HW-12");
    EXPECT_EQ(line_width(), 92);
}
