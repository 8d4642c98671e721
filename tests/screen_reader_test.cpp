// The screen-reader mode on the memory back end: where the cursor rests
// while a screen waits for a key, and the spoken line on the message line;
// the option, and drawing without colour on the terminal back end.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "editor/spoken_line.h"
#include "editor_support.h"
#include "fixture.h"
#include "grading/recalc.h"
#include "keys/edit_keys.h"
#include "screen/screen_reader.h"
#include "settings/letter_table.h"
#include "terminal_support.h"

using editor_support::place;
using editor_support::trimmed;
using fixture::add_column;
using fixture::add_key;
using fixture::add_student;
using fixture::set_entry;

namespace {

// Two students with an I.D. under one weighted key prefix, calculated:
// ADAMS has 88 on T-1 and nothing on T-2, BAKER 70 on T-1.
void class_of_two() {
    fixture::reset();
    add_id_field(6);
    add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"});
    add_column("T-1", "   100", "Final");
    add_column("T-2", "   100");
    add_student("ADAMS, ANN");
    add_student("BAKER, BO");
    sheet.rows[0].replace(0, 5, "00123");
    sheet.rows[1].replace(0, 5, "00124");
    set_entry(0, 0, "88");
    set_entry(1, 0, "70");
    grading::recalculate_all(fixture::storage);
}

struct ReaderMode {
    ReaderMode() { set_screen_reader(true); }
    ~ReaderMode() { set_screen_reader(false); }
};

// One gradesheet step up to its wait for a key.
void step_to_wait() { EXPECT_FALSE(fixture::steps_until_idle()); }

struct PlaceCase {
    int column;
    int row;
    const char* words;
    int cursor_row;
    int cursor_col;
};

}  // namespace

TEST(ScreenReader, EachPlaceOfTheGridIsSpokenAndHasTheCursor) {
    class_of_two();
    ReaderMode mode;
    const int total = total_column();
    // Without I.D. field the name starts at 0; with it at 6, the cells at 26.
    const PlaceCase cases[] = {
        {-1, 0, "ADAMS, ANN. I.D. 00123. Total 88.0, B-.", 6, 6},
        {-2, 1, "BAKER, BO. I.D. 00124. Total 70.0, D.", 7, 0},
        {0, 0, "ADAMS, ANN. T-1, Final: 88 of 100. Total 88.0, B-.", 6, 27},
        {1, 1, "BAKER, BO. T-2: no entry. Total 70.0, D.", 7, 33},
        {total, 0, "ADAMS, ANN. Total 88.0, B-.", 6, 39},
        {total + 1, 0, "ADAMS, ANN. Estimated Total 88.0. Total 88.0, B-.", 6, 45},
        {total + 2, 0, "ADAMS, ANN. Letter grade B-. Total 88.0.", 6, 51},
        {total + 2, 1, "BAKER, BO. Letter grade D. Total 70.0.", 7, 51},
        {0, -2, "T-1, Final. Max-score 100. Average 79.0.", 3, 27},
        {total, -1, "Total. Scale +0. Average 79.0.", 4, 39},
        {-1, 2, "New student, row 3. Type a name.", 8, 6},
        {1, 2, "New student, row 3. T-2.", 8, 33},
        {0, 4, "Average of T-1, Final: 79.0.", 10, 27},
        {1, 4, "Average of T-2: none.", 10, 33},
    };
    for (const PlaceCase& c : cases) {
        place(c.column, c.row);
        step_to_wait();
        EXPECT_EQ(trimmed(screen_row(1)), c.words) << c.words;
        EXPECT_EQ(cursor_row(), c.cursor_row) << c.words;
        EXPECT_EQ(cursor_col(), c.cursor_col) << c.words;
        EXPECT_TRUE(is_highlighted(c.cursor_row, c.cursor_col)) << c.words;
    }
    // Display-one blanks the other students' cells on the screen, not in
    // the words, which come from the gradesheet.
    run_flags.display_one = true;
    place(0, 1);
    step_to_wait();
    EXPECT_EQ(trimmed(screen_text(6, 26, 6)), "");
    EXPECT_EQ(trimmed(screen_row(1)), "BAKER, BO. T-1, Final: 70 of 100. Total 70.0, D.");
    EXPECT_EQ(cursor_row(), 7);
    EXPECT_EQ(cursor_col(), 27);
}

TEST(ScreenReader, TheSpokenLineFitsTheMessageLineAndSaysCalculationOff) {
    class_of_two();
    ReaderMode mode;
    sheet.rows[0].replace(sheet.id_width, NAME_WIDTH, "ABCDEFGHIJKLMNOPQRST");
    sheet.descriptions[0] = "Twenty characters ab";
    run_flags.calculation_on = false;
    place(0, 0);
    // The description, also on the prompt line, gives way to the figures.
    EXPECT_EQ(editor::grid_spoken_line(), "ABCDEFGHIJKLMNOPQRST. T-1: 88 of 100. Total 88.0, B-. Calculation off.");
    place(-1, 0);
    EXPECT_EQ(editor::grid_spoken_line(), "ABCDEFGHIJKLMNOPQRST. I.D. 00123. Total 88.0, B-. Calculation off.");
    place(estimate_column(), 0);
    EXPECT_EQ(editor::grid_spoken_line(),
              "ABCDEFGHIJKLMNOPQRST. Estimated Total 88.0. Total 88.0, B-. Calculation off.");
    // A letter-graded column's maximum is no number to score out of.
    set_cell(sheet.max_line, 0, "    A ");
    set_entry(0, 0, "B+");
    place(0, 0);
    EXPECT_EQ(editor::grid_spoken_line(), "ABCDEFGHIJKLMNOPQRST. T-1: B+. Total 88.0, B-. Calculation off.");
    // A student line without a name is named by its row.
    sheet.rows[1].replace(sheet.id_width, NAME_WIDTH, std::string(NAME_WIDTH, ' '));
    place(-1, 1);
    EXPECT_EQ(editor::grid_spoken_line(), "Row 2 of 2. I.D. 00124. Total 70.0, D. Calculation off.");
    set_cell(sheet.rows[1], letter_column(), "      ");
    place(letter_column(), 1);
    EXPECT_EQ(editor::grid_spoken_line(), "Row 2 of 2. No letter grade. Total 70.0. Calculation off.");
}

TEST(ScreenReader, TypingTakesTheCursorToThePromptLineAndEnterBringsItBack) {
    class_of_two();
    ReaderMode mode;
    place(1, 0);
    std::string cell_on_screen = screen_text(6, 33, 5);
    feed_text("7");
    step_to_wait();
    EXPECT_EQ(cursor_row(), 0);
    EXPECT_EQ(cursor_col(), 18);
    EXPECT_EQ(screen_text(0, 17, 2), "7 ");
    EXPECT_EQ(screen_text(6, 33, 5), cell_on_screen);

    place(1, 0);
    feed_text("75");
    feed_key(CODE_ENTER);
    step_to_wait();
    EXPECT_EQ(fixture::cell(0, 1), "    75");
    EXPECT_EQ(cursor_row(), 6);
    EXPECT_EQ(cursor_col(), 33);
    EXPECT_EQ(trimmed(screen_row(1)), "ADAMS, ANN. T-2: 75 of 100. Total 81.5, C.");

    // Backspace over the last typed character: back on the focus.
    feed_text("9");
    feed_key(CODE_BACKSPACE);
    step_to_wait();
    EXPECT_EQ(cursor_row(), 6);
    EXPECT_EQ(cursor_col(), 33);

    // Esc leaves for the main menu, whose cursor is on the V of (V)iew.
    feed_text("9");
    feed_key(CODE_ESC);
    step_to_wait();
    EXPECT_EQ(screen_text(5, 10, 3), "(V)");
    EXPECT_EQ(cursor_row(), 5);
    EXPECT_EQ(cursor_col(), 11);
}

TEST(ScreenReader, OffTheScreensAreAsBeforeAndTheCursorOnThePromptLine) {
    class_of_two();
    place(0, 0);
    step_to_wait();
    EXPECT_EQ(cursor_row(), 0);
    EXPECT_EQ(cursor_col(), 17);
    EXPECT_EQ(screen_text(1, 65, 15), "Row   1 Col   1");
    std::string plain[SCREEN_ROWS];
    for (int row = 0; row < SCREEN_ROWS; ++row) plain[row] = screen_row(row);

    ReaderMode mode;
    step_to_wait();
    for (int row = 0; row < SCREEN_ROWS; ++row)
        if (row != 1) {
            EXPECT_EQ(screen_row(row), plain[row]) << "row " << row;
        }
    // A question asked after a move keeps its cursor on the prompt line.
    feed_scan(SCAN_INS);
    step_to_wait();
    EXPECT_EQ(cursor_row(), 0);
}

// A question after a key stands alone on the message line: nothing of the
// longer spoken line before it is left for the reader to read out.
TEST(ScreenReader, AQuestionReplacesTheWholeSpokenLine) {
    class_of_two();
    ReaderMode mode;
    sheet.descriptions[0] = "First test of term";
    place(0, 0);
    step_to_wait();
    ASSERT_EQ(trimmed(screen_row(1)), "ADAMS, ANN. T-1, First test of term: 88 of 100. Total 88.0, B-.");
    feed_text("9");
    feed_key(CODE_ENTER);
    step_to_wait();
    EXPECT_EQ(trimmed(screen_row(1)), "Replace '    88' with '     9'    confirm (y or n)");
    feed_text("n");
    step_to_wait();
    feed_scan(SCAN_ALT_S);
    step_to_wait();
    EXPECT_EQ(trimmed(screen_row(1)), "Ascending or Descending, Enter option (a or d)");
    // A name that ends in a dot ends its sentence.
    sheet.rows[1].replace(sheet.id_width, NAME_WIDTH, pad_right("BAKER, BO JR.", NAME_WIDTH));
    place(0, 1);
    EXPECT_EQ(editor::grid_spoken_line(), "BAKER, BO JR. T-1, First test of term: 70 of 100. Total 70.0, D.");
}

TEST(ScreenReader, LetterTableAndEditKeysPutTheCursorOnTheHighlightedField) {
    class_of_two();
    ReaderMode mode;
    feed_scan(SCAN_DOWN);
    feed_scan(SCAN_RIGHT);
    EXPECT_THROW(settings::letter_conversion_screen(fixture::storage), KeysExhausted);
    EXPECT_EQ(trimmed(screen_row(1)), "A, Total Grade: 100.");
    EXPECT_EQ(cursor_row(), 7);
    EXPECT_EQ(cursor_col(), 25);
    EXPECT_TRUE(is_highlighted(7, 25));
    // The scale Alt-S fills in is said until the next key.
    feed_scan(SCAN_ALT_S);
    EXPECT_THROW(settings::letter_conversion_screen(fixture::storage), KeysExhausted);
    EXPECT_EQ(trimmed(screen_row(1)), "letter table: the plus/minus scale");

    use_memory_screen();
    sheet.view.keys_row = 0;
    sheet.view.keys_field = 0;
    feed_scan(SCAN_RIGHT);
    feed_scan(SCAN_RIGHT);
    EXPECT_THROW(keys::edit_keys_screen(fixture::storage), KeysExhausted);
    EXPECT_EQ(trimmed(screen_row(1)), "T-, Tests. Max Grade: 100.");
    EXPECT_EQ(cursor_row(), 5);
    EXPECT_EQ(cursor_col(), 29);
    EXPECT_TRUE(is_highlighted(5, 29));
    feed_scan(SCAN_DOWN);
    EXPECT_THROW(keys::edit_keys_screen(fixture::storage), KeysExhausted);
    EXPECT_EQ(trimmed(screen_row(1)), "New key prefix line. Key prefix: blank.");
    EXPECT_EQ(cursor_row(), 6);
    EXPECT_EQ(cursor_col(), 0);
}

TEST(ScreenReader, TheOptionComesBeforeOrAfterTheFile) {
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--screen-reader", "ALGEBRA"}, {"ALGEBRA", "--screen-reader"}}) {
        app::CommandLine line = app::parse_command_line(args);
        EXPECT_EQ(line.action, app::CommandLine::Action::RUN);
        EXPECT_TRUE(line.screen_reader);
        EXPECT_EQ(line.file, "ALGEBRA");
    }
    EXPECT_FALSE(app::parse_command_line({"ALGEBRA"}).screen_reader);
}

// Without colour a colour terminal gets what a monochrome one gets: reverse
// video for the highlight and never a colour.
TEST(ScreenReader, NoColourDrawsAsTheMonochromeTerminal) {
    for (bool without : {false, true}) {
        set_no_colour(without);
        PipeTerminal terminal;
        ASSERT_TRUE(open_pipe_terminal(terminal, "xterm-256color"));
        EXPECT_EQ(screen_type, without ? SCREEN_MONOCHROME : SCREEN_COLOUR);
        put_string(1, 0, "Error, ", ATTR_HIGHLIGHT);
        send_bytes(terminal, "a");
        EXPECT_EQ(read_key(), 'a');
        std::string sent = output_from(terminal, 0);
        EXPECT_EQ(sent.find("\033[44m") == std::string::npos, without) << "blue background";
        EXPECT_EQ(sent.find("\033[7m") != std::string::npos || sent.find(";7m") != std::string::npos, without)
            << "reverse video";
        close_pipe_terminal(terminal);
    }
    set_no_colour(false);
}
