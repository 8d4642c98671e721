#include <gtest/gtest.h>

#include "fixture.h"

TEST(InitGradesheet, EmptySheetHasItsInitialLines) {
    fixture::reset();
    EXPECT_EQ(line_width(), 80);
    EXPECT_EQ(row_count(), 5);
    EXPECT_EQ(key_line_count(), 1);
    EXPECT_EQ(graded_count(), 0);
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
    EXPECT_EQ(sheet.keys_header[53], '%');
    EXPECT_EQ(sheet.keys_header[58], 'A');
    EXPECT_EQ(sheet.keys_header[78], 'F');
    EXPECT_EQ(sheet.letters.threshold[1][14], 57.0);
    EXPECT_EQ(sheet.config.page_width, 80);
    EXPECT_EQ(sheet.config.page_length, 60);
    EXPECT_EQ(sheet.view.cursor_col, -1);
    EXPECT_EQ(sheet.view.cursor_row, 0);
    EXPECT_FALSE(percentage_mode());
    EXPECT_TRUE(gradesheet_is_empty());
}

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
        EXPECT_EQ(first_cell_offset(), 20 + width);
        EXPECT_EQ(sheet.scale_line.substr(0, width + 4), pad_right("ID #", width) + "Name");
        for (const std::string& row : sheet.rows) EXPECT_EQ(row.size(), static_cast<size_t>(80 + width));
        EXPECT_EQ(sheet.rows[0].substr(width, 5), "SMITH");
        EXPECT_EQ(sheet.rows[2].substr(width, 19), "# of missing grades");
    }
}

TEST(Columns, WidestLineAndInsertRemove) {
    fixture::reset();
    add_id_field(12);
    for (int k = 0; k < MAX_GRADED_COLUMNS; ++k) fixture::add_column("Q-" + std::to_string(k % 100), "    10");
    EXPECT_EQ(line_width(), 1292);
    EXPECT_LE(line_width(), BUFFER_SIZE - 8);
    fixture::reset();
    fixture::add_student("A");
    fixture::add_student("B");
    int c = fixture::add_column("q-1", "    10", "Quiz one");
    EXPECT_EQ(column_key(c), "   q-1");
    EXPECT_EQ(column_scale(c), "    +0");
    EXPECT_EQ(cell_text(sheet.rows[missing_row()], c), "     2");
    EXPECT_EQ(column_description(c), "Quiz one            ");
    EXPECT_EQ(cell_text(sheet.key_line, total_column()), " Total");
    remove_column_text(c);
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
    EXPECT_EQ(column_prefix(0), " Q-");
    EXPECT_EQ(column_prefix(1), " Q-");
    EXPECT_EQ(column_prefix(2), "HW-");
    EXPECT_EQ(column_prefix(3), "HW-");
    EXPECT_EQ(find_key_prefix(" Q-"), 0);
    EXPECT_EQ(find_key_prefix("HW-"), 1);
    EXPECT_EQ(find_key_prefix(" Z-"), -1);
    EXPECT_EQ(count_prefix_columns(" Q-"), 2);
    EXPECT_EQ(count_prefix_columns("HW-"), 2);
    EXPECT_TRUE(is_variable_max(sheet.keys[1]));
    EXPECT_EQ(sheet.keys[1].substr(29, 5), "   V ");
}
