/*
 * Runs the interactive bar graph on scripted keys and compares the character screen it leaves
 * behind. A sheet is built through the fixture, commands and arrow keys are queued, and bar_graph
 * is called; once the queue is empty, KeysExhausted breaks out of the wait for a key and the last
 * drawn screen can be read. Small helpers turn screen columns back into percentages, so the cases
 * can name bars and letter markers by value. Sheet, run flags, screen and key queue are shared, so
 * keys must be queued before the call, and a case that needs a fresh sheet has to rebuild it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "editor_support.h"
#include "fixture.h"
#include "grading/recalc.h"
#include "graph/bar_graph.h"
#include "graph/graph_lines.h"
#include "print/printer.h"

using namespace app;
using namespace graph;
using namespace model;
using namespace print;
using namespace screen;
using namespace text;

using namespace grading;

namespace {

// The graph fills screen columns 5 to 79, so offset 36 shows 31 to 105 %. Offsets run from 5 (0 to
// 74 %) to 61 (56 to 130 %), which is 31 steps left or 25 steps right of the opening; the arrow
// counts in the tests come from these distances.
constexpr int OPENING_OFFSET = 36;

// The graph's bytes in readable letters: # full block, _ lower half,
// ^ upper half, - horizontal line, + cross, t up-tee, | right tee,
// L corner, < and > the arrows.
std::string readable(std::string text) {
    for (char& ch : text) {
        // Without the cast, a signed char would turn codes such as 0xDB into negative numbers that
        // match no case.
        switch (static_cast<unsigned char>(ch)) {
            case 0xDB: ch = '#'; break;
            case 0xDC: ch = '_'; break;
            case 0xDF: ch = '^'; break;
            case 0xC4: ch = '-'; break;
            case 0xC5: ch = '+'; break;
            case 0xC1: ch = 't'; break;
            case 0xC3: ch = '|'; break;
            case 0xC0: ch = 'L'; break;
            case 27: ch = '<'; break;
            case 26: ch = '>'; break;
            default: break;
        }
    }
    return text;
}

std::string shown(int row) { return readable(screen_row(row)); }

// Screen column of a percentage while the window starts at offset.
int column_of(int percent, int offset = OPENING_OFFSET) { return percent + 10 - offset; }

// A bar read upwards from the lowest grid line (screen row 20) to row 2;
// rows 0 and 1 begin with the prompt and the present scale.
std::string bar_at(int percent, int offset = OPENING_OFFSET) {
    // The strip has 19 characters, one per row. A bar starts in the middle of row 20, so at one
    // student per row a single student gives ^ and then _, and two give ^#_. Above the bar the
    // grid lines of rows 15, 10 and 5 appear as - at positions 5, 10 and 15.
    std::string strip;
    for (int row = 20; row >= 2; --row) strip += readable(screen_text(row, column_of(percent, offset), 1));
    return strip;
}

// The percentages whose bars stand on the lowest grid line, in the window.
std::vector<int> bars_shown(int offset = OPENING_OFFSET) {
    std::vector<int> percents;
    // The lowest row is enough to find the bars, since even one student leaves a ^ there. The
    // column is turned back with the inverse of column_of: at offset 36 a ^ in column 24 means 24
    // - 10 + 36 = 50 %.
    std::string base = shown(20);
    for (int col = 5; col < 80; ++col)
        if (base[col] == '^') percents.push_back(col - 10 + offset);
    return percents;
}

// Where a letter's marker stands (row 23), or -1.
int marker_of(const std::string& name, int offset = OPENING_OFFSET) {
    // Names take two characters, so pass "B " with its blank to tell plain B from B- and B+. The
    // search starts at column 5, the first one belonging to the graph.
    std::size_t at = screen_row(23).find(name, 5);
    return at == std::string::npos ? -1 : static_cast<int>(at) - 10 + offset;
}

// Percentage mode; one graded column T-1 of the given Max-score and one
// student per entry ("" for none).
int graded_sheet(const std::string& max, const std::vector<std::string>& entries) {
    // T-1 is the only graded column and so has index 0, with Total, Est. and Lettr at 1 to 3.
    // Nothing is recalculated here: a test that needs calculated cells must write them or call
    // recalculate_all itself.
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "20", .weight = "100"});
    int column = fixture::add_column("T-1", max);
    for (const std::string& entry : entries) {
        int student = fixture::add_student("S");
        // An empty string still adds the student, only without a score, which is not the same as a
        // score of 0.
        if (!entry.empty()) fixture::set_entry(student, column, entry);
    }
    return column;
}

// Expects the graph to be still open when the keys run out. The exception leaves the screen as
// last drawn, which is what the callers go on to check; a graph that returned by itself would fail
// here.
void run_until_waiting(int column) { EXPECT_THROW(bar_graph(fixture::storage, column), KeysExhausted); }

// For key scripts that end with Esc: bar_graph must return normally, and no key may be left over,
// which shows that it did not leave before the script was finished.
void run_to_end(int column) {
    bar_graph(fixture::storage, column);
    EXPECT_EQ(keys_pending(), 0);
}

// Zero times feeds nothing, so a difference of two offsets can be passed as it is.
void press(int scan, int times) {
    for (int i = 0; i < times; ++i) feed_scan(scan);
}

}  // namespace

// Compares the complete 25 by 80 screen once; the later tests look only at the parts they change.
// Out of 20, the scores 10, 15 and 20 stand at 50, 75 and 100 %, each with a bar of one student.
TEST(BarGraph, GradedColumnAtOpening) {
    int column = graded_sheet("20", {"10", "15", "20"});
    run_until_waiting(column);
    const char* golden[25] = {
        "  20+command or scale:          ------------------------------------------------",
        "N   |present scale:    +0  T-1                                                  ",
        "u   |                                                                           ",
        "m   |                                                                           ",
        "b   |                                                                           ",
        "e 15+---------------------------------------------------------------------------",
        "r   |                                                                           ",
        "    |                                                                           ",
        "o   |                                                                           ",
        "f   |                                                                           ",
        "  10+---------------------------------------------------------------------------",
        "s   |                                                                           ",
        "t   |                                                                           ",
        "u   |                                                                           ",
        "d   |                                                                           ",
        "e  5+---------------------------------------------------------------------------",
        "n   |                                                                           ",
        "t   |                                                                           ",
        "s   |                                                                           ",
        "    |                   _                        _                        _     ",
        "   0+-------------------^------------------------^------------------------^-----",
        "    Lttttttttt+ttttttttt+tttttt+tt+tt+ttt+tt+tt+ttt+tt+tt+ttt+tt+tt+ttt+tt+tt+tt",
        "     0        40        50        60        70        80        90        100   ",
        "                               F- F  F+  D- D  D+  C- C  C+  B- B  B+  A- A  A+ ",
        "                               Scaled percentage                                ",
    };
    // The row number goes into the message because the rows look much alike when one of them
    // fails.
    for (int row = 0; row < 25; ++row) EXPECT_EQ(shown(row), golden[row]) << "row " << row;
    EXPECT_EQ(bars_shown(), (std::vector<int>{50, 75, 100}));
    EXPECT_FALSE(is_highlighted(0, 5));  // "calculating" is gone
    // The prompt's 17 characters start at column 5 and end at 21; one blank follows, so typing
    // begins at 23.
    EXPECT_EQ(cursor_col(), 23);
}

// A scale multiplies the score before it is placed, and fractions of a percent are dropped: 50, 75
// and 100 become 55, 82 (from 82.5) and 110. The arrows in row 24 tell on which side of the window
// further bars stand.
TEST(BarGraph, ScaleMovesTheBarsAndIsStored) {
    int column = graded_sheet("20", {"10", "15", "20"});
    feed_text("*1.1\r");
    run_until_waiting(column);
    EXPECT_EQ(screen_text(1, 5, 20), "present scale:  *1.1");
    // The stored scale is right-aligned in six characters, so comparisons must include the leading
    // blanks.
    EXPECT_EQ(std::string(column_scale(column)), "  *1.1");
    EXPECT_TRUE(run_flags.keys_changed);
    EXPECT_EQ(bars_shown(), (std::vector<int>{55, 82}));  // 110 lies right of the window
    EXPECT_EQ(shown(24)[79], '>');
    EXPECT_EQ(shown(24)[5], ' ');

    // The same command again replaces the stored scale and does not multiply on top of it: 75 %
    // stays at 82, where applying *1.1 twice would give 90. Each call also starts again at offset
    // 36, so 30 steps would reach 66 if they were not held at 61.
    feed_text("*1.1\r");
    press(SCAN_RIGHT, 30);  // stops at the last offset, 61
    run_until_waiting(column);
    // At offset 61 the window begins at 56 %, so the bar at 55 has just left it and < appears
    // instead of >.
    EXPECT_EQ(bars_shown(61), (std::vector<int>{82, 110}));
    EXPECT_EQ(shown(24)[5], '<');
    EXPECT_EQ(shown(24)[79], ' ');
}

// The vertical scale goes from one to two students per row when the tallest bar passes 20. At two
// per row, 21 students are 10.5 rows, from the middle of row 20 to the upper edge of row 10, so
// this bar ends in a full block. The top label is then 40; bars of 41 and 42 look the same and
// show + in row 0.
TEST(BarGraph, DoubleScaleAndMarksAboveTheTop) {
    struct Case {
        int students;
        const char* labels;  // rows 20, 15, 10, 5, 0 at columns 1-3
        const char* bar;     // from row 20 up to row 2
        const char* top;     // rows 1 and 0
    } cases[] = {
        {20, "  0  5 10 15 20", "^##################", "#_"},
        {21, "  0 10 20 30 40", "^##########    -   ", " -"},
        {41, "  0 10 20 30 40", "^##################", "#+"},
        {42, "  0 10 20 30 40", "^##################", "#+"},
    };
    for (const Case& c : cases) {
        // Every student has 16 of 20, which puts them all into the one bar at 80 %.
        int column = graded_sheet("20", std::vector<std::string>(static_cast<std::size_t>(c.students), "16"));
        run_until_waiting(column);
        std::string labels;
        for (int row = 20; row >= 0; row -= 5) labels += screen_text(row, 1, 3);
        EXPECT_EQ(labels, c.labels) << c.students;
        EXPECT_EQ(bar_at(80), c.bar) << c.students;
        // Rows 1 and 0 are read apart from bar_at because their left part is taken up by the scale
        // and the prompt; column 54, where 80 % stands, is clear of both.
        std::string top{shown(1)[column_of(80)], shown(0)[column_of(80)]};
        EXPECT_EQ(top, c.top) << c.students;
    }
}

// The scale works on points, not on percent: 3 - 5 is held at 0, 5 - 5 is 0 and 6 - 5 is 1 of 20,
// or 5 %. Two students therefore share the bar at 0 and one stands at 5.
TEST(BarGraph, SubtractingNeverGoesBelowZero) {
    int column = graded_sheet("20", {"3", "5", "6"});
    feed_text("-5\r");
    run_until_waiting(column);
    EXPECT_EQ(bars_shown(), std::vector<int>{});
    EXPECT_EQ(shown(24)[5], '<');  // the bins 0 and 5 lie left of the window

    feed_text("-5\r");
    // From offset 36 the first 31 steps reach 5 and the other nine must change nothing.
    press(SCAN_LEFT, 40);  // stops at the first offset, 5
    run_until_waiting(column);
    EXPECT_EQ(bars_shown(5), (std::vector<int>{0, 5}));
    EXPECT_EQ(bar_at(0, 5), "^#_  -    -    -   ");
    EXPECT_EQ(bar_at(5, 5), "^_   -    -    -   ");
    EXPECT_EQ(shown(24)[5], ' ');
}

// The limit is tested after the fraction is dropped, so 130.5 still counts as 130 while 132 and
// 135 are only counted.
TEST(BarGraph, ScoresAboveTheTopOnlyCountedAtTheRightEnd) {
    // 26.1 of 20 is 130.5 %, still drawn; 26.4 is 132 %, 27 is 135 %.
    struct Case {
        int rights;
        const char* bottom;  // row 24, columns 60-79
    } cases[] = {
        {0, "                   >"},
        {24, "                   >"},
        {25, "  2 scores over 130 "},
    };
    for (const Case& c : cases) {
        int column = graded_sheet("20", {"26.1", "26.4", "27"});
        // After 24 steps the last column is 129 %, and > still points to the bar at 130. Step 25
        // brings that bar into view, and the count takes the place of the arrow.
        press(SCAN_RIGHT, c.rights);
        run_until_waiting(column);
        EXPECT_EQ(shown(24).substr(60), c.bottom) << c.rights;
    }
    EXPECT_EQ(bars_shown(61), std::vector<int>{130});
}

// A refused command must leave both the scales and the change flag alone. The field takes five
// characters: *1000 fits and fails on its range, while *1.255 has six and fails on its length.
TEST(BarGraph, RefusedScaleCommands) {
    struct Case {
        bool estimate;
        const char* text;
        // In the order in which they appear; each is cleared by one key, and +x on the estimate
        // column brings two.
        std::vector<std::string> messages;
    } cases[] = {
        {false, "*", {"must be a numeric value preceeded by '+', '-' or '*'."}},
        {false, "+x", {"must be a numeric value preceeded by '+', '-' or '*'."}},
        {false, "*-2", {"must be a numeric value preceeded by '+', '-' or '*'."}},
        {false, "*1000", {"must be 0 to 999.9"}},
        {false, "*1.255", {"too many characters for this field."}},
        {true, "*1.1", {"Est Total Grade can not be scaled."}},
        {true, "+x", {"Est Total Grade can not be scaled.", "must be a numeric value preceeded by '+', '-' or '*'."}},
        {true, "*1.255", {"too many characters for this field."}},
    };
    for (const Case& c : cases) {
        // Each message in turn, then the screen back without a change.
        for (std::size_t dismissed = 0; dismissed <= c.messages.size(); ++dismissed) {
            // Each round starts over with a new sheet and types the whole command again, with one
            // more k to dismiss the next message. The last round has no message left, so its
            // expected text is empty.
            int column = graded_sheet("20", {"10"});
            if (c.estimate) column = estimate_column();
            // The whole line is compared and not one column's field, so a scale written to a
            // neighbouring column is noticed as well.
            std::string scales = sheet.scale_line;
            feed_text(std::string(c.text) + "\r" + std::string(dismissed, 'k'));
            run_until_waiting(column);
            std::string expected = dismissed < c.messages.size() ? c.messages[dismissed] : "";
            EXPECT_EQ(editor_support::shown_error_text().value_or(""), expected) << c.text << " after " << dismissed;
            EXPECT_EQ(sheet.scale_line, scales) << c.text;
            EXPECT_FALSE(run_flags.keys_changed) << c.text;
        }
    }
}

// Letters are placed at their threshold, numbers at their percentage with the fraction dropped, as
// 72.5 at 72. A letter entry in a graded column goes through table 0, a Lettr cell through table
// 1.
TEST(BarGraph, ValuesOfEachKindOfColumn) {
    // The two letter-table columns differ, so a letter read through the
    // wrong one lands elsewhere.
    struct Case {
        const char* what;
        const char* max;    // of the graded column
        const char* entry;  // graded entry
        int column;         // 0 graded, 1 Total, 3 Lettr
        const char* cell;   // written into the calculated cell
        int percent;
    } cases[] = {
        {"letter entry", "A ", "B ", 0, "", 88},
        {"letter column", "20", "10", 3, "    B ", 91},
        {"Total cell", "20", "10", 1, "  72.5", 72},
    };
    for (const Case& c : cases) {
        int column = graded_sheet(c.max, {c.entry});
        sheet.letters.threshold[0][4] = 88.0;
        sheet.letters.threshold[1][4] = 91.0;
        // The value is written straight into the calculated cell without a recalculation, so the
        // graph must draw what stands there. The graded column is 0, which is why c.column serves
        // as the cell's index here.
        if (*c.cell) fixture::set_entry(0, c.column, c.cell);
        run_until_waiting(column + c.column);
        EXPECT_EQ(bars_shown(), std::vector<int>{c.percent}) << c.what;
    }
}

// Left out means not counted at all. Were a blank taken as 0, a bar would stand left of the window
// and row 24 would show < in column 5.
TEST(BarGraph, StudentsWithoutAnEntryAreLeftOut) {
    int column = graded_sheet("20", {"10", "", "10"});
    run_until_waiting(column);
    EXPECT_EQ(bars_shown(), std::vector<int>{50});
    EXPECT_EQ(bar_at(50), "^#_  -    -    -   ");
    EXPECT_EQ(shown(24)[5], ' ');  // nobody at 0

    // On a scaled Total column a blank Total stays out too.
    graded_sheet("20", {"10", "10"});
    fixture::set_scale(total_column(), "*2");
    // The cell already includes the *2. The bar must stay at 90, so the stored scale may not be
    // applied to it a second time, which would give 180. The second student's Total stays blank.
    fixture::set_entry(0, total_column(), "  90.0");
    run_until_waiting(total_column());
    EXPECT_EQ(bars_shown(), std::vector<int>{90});
    EXPECT_EQ(bar_at(90), "^_   -    -    -   ");
    EXPECT_EQ(shown(24)[5], ' ');
}

// Fractions are dropped for markers too: a B threshold of 90 gives 90 x 100 / 80 = 112.5 and
// stands at 112. On the axis a marker replaces the up-tee with a cross.
TEST(BarGraph, LetterMarkers) {
    // Points mode: the Total column's markers stand at threshold x 100 /
    // the credit columns' Max-score sum (30 + 50; the bonus adds nothing).
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "V"});
    fixture::add_key({.prefix = "EC-", .description = "*Bonus", .max_grade = "40"});
    fixture::add_column("T-1", "30");
    fixture::add_column("T-2", "50");
    fixture::add_column("EC-1", "40");
    press(SCAN_RIGHT, 25);
    run_until_waiting(total_column());
    EXPECT_EQ(marker_of("B ", 61), 112);
    EXPECT_EQ(marker_of("A+", 61), 128);
    EXPECT_EQ(shown(21)[column_of(112, 61)], '+');
    EXPECT_EQ(shown(21)[column_of(113, 61)], 't');

    // A graded column has markers in percentage mode only.
    run_until_waiting(0);
    EXPECT_EQ(screen_text(23, 5, 75), std::string(75, ' '));
    graded_sheet("20", {});
    run_until_waiting(0);
    EXPECT_EQ(marker_of("B "), 90);

    // A marker at the top keeps only what fits on the line.
    GraphLines lines = blank_graph_lines();
    // Lines have 136 characters and a percentage stands at index percent + 5, so 130 falls on
    // index 135, the last one. Of the two-character name only the A fits, and the line must not
    // grow. Index 0 holds the names and index 2 the axis, counting upwards from screen row 23.
    sheet.letters.threshold[0][0] = 130.0;
    draw_axis_and_markers(lines, 0, 20.0);
    EXPECT_EQ(lines[0].size(), 136u);
    EXPECT_EQ(lines[0].substr(133), "  A");
    EXPECT_EQ(static_cast<unsigned char>(lines[2][135]), 0xC5);
}

// A column adds to the maximum only if its key is found and its description does not begin with *
// or #. Z-1 matches neither key of its case.
TEST(BarGraph, PointsMaximumOfTheTotalIsTheCreditColumnsOnly) {
    // T-1 and T-2 make 80 points: B (90 points) stands at 112; had the
    // third column's 40 counted, it would stand at 75.
    struct Case {
        const char* what;
        fixture::KeySpec other;
        const char* key;
    } cases[] = {
        {"extra credit", {.prefix = "EC-", .description = "*Bonus", .max_grade = "40"}, "EC-1"},
        {"no credit", {.prefix = "NC-", .description = "#Practice", .max_grade = "40"}, "NC-1"},
        {"no key prefix", {.prefix = "X-", .description = "Other", .max_grade = "40"}, "Z-1"},
    };
    for (const Case& c : cases) {
        fixture::reset();
        fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "V"});
        fixture::add_key(c.other);
        fixture::add_column("T-1", "30");
        // The uncounted column stands between the two counted ones, so a sum that ended there
        // would be 30 instead of 80 and would also move the marker.
        fixture::add_column(c.key, "40");
        fixture::add_column("T-2", "50");
        press(SCAN_RIGHT, 25);
        run_until_waiting(total_column());
        EXPECT_EQ(marker_of("B ", 61), 112) << c.what;
    }
}

// These are accepted limits: no message may appear, the value must be stored unchanged, and the
// change flag must be set.
TEST(BarGraph, CommandsAtTheTopOfTheirRanges) {
    // Five characters hold at most 999 after the operator (*1000 is refused).
    for (const char* scale : {"*999", "+999", "-999"}) {
        int column = graded_sheet("20", {"10"});
        feed_text(std::string(scale) + "\r");
        run_until_waiting(column);
        EXPECT_EQ(editor_support::shown_error_text().value_or(""), "") << scale;
        EXPECT_EQ(std::string(column_scale(column)), align_right(scale, 6)) << scale;
        EXPECT_TRUE(run_flags.keys_changed) << scale;
    }

    // The top boundary puts the B marker at the graph's right end, where
    // its name keeps one character.
    struct Case {
        bool percent;
        const char* typed;
        double threshold;
    } cases[] = {
        {true, "130", 130},
        {false, "99999", 99999},
    };
    for (const Case& c : cases) {
        fixture::reset();
        // The weight selects the mode: 100 for percentages, with boundaries up to 130, and empty
        // for points, with boundaries up to 99999.
        fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "V", .weight = c.percent ? "100" : ""});
        fixture::add_column("T-1", "30");
        fixture::add_column("T-2", "50");
        feed_text(std::string("b\r") + c.typed + "\r");
        press(SCAN_RIGHT, 25);
        run_until_waiting(total_column());
        EXPECT_EQ(editor_support::shown_error_text().value_or(""), "") << c.typed;
        EXPECT_EQ(sheet.letters.threshold[1][4], c.threshold) << c.typed;
        EXPECT_TRUE(run_flags.keys_changed) << c.typed;
        // 99999 points of 80 lie far beyond 130 %, but the marker is held at the right end like
        // that of 130. At offset 61 this is screen column 130 + 10 - 61 = 79.
        EXPECT_EQ(shown(23)[79], 'B') << c.typed;
        EXPECT_EQ(shown(21)[79], '+') << c.typed;
    }
}

// Typing a letter asks for its new boundary in the Total's table. A blank removes the letter,
// stored as -1 and drawn without a marker, whereas just pressing Enter is refused and keeps 90.
TEST(BarGraph, TotalBoundaryChange) {
    struct Case {
        bool percent;
        const char* typed;
        double threshold;   // of B afterwards
        int marker;         // where "B " stands, -1 for none
        const char* error;  // "" when accepted
    } cases[] = {
        {true, "85", 85, 85, ""},
        {true, " ", -1, -1, ""},
        {true, "85.5", 90, 90, "must be a whole number between 0 - 130."},
        {true, "131", 90, 90, "must be a whole number between 0 - 130."},
        {true, "", 90, 90, "must be a whole number between 0 - 130."},
        {false, "48", 48, 60, ""},
        {false, "85.5", 90, 112, "must be a whole number between 0 - 99999."},
        {false, "100000", 90, 112, "must be a whole number between 0 - 99999."},
    };
    for (const Case& c : cases) {
        // In points mode the markers stand at threshold x 100 / 80.
        fixture::reset();
        fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "V", .weight = c.percent ? "100" : ""});
        fixture::add_column("T-1", "30");
        fixture::add_column("T-2", "50");
        int offset = c.percent ? OPENING_OFFSET : 61;
        // This first run stops inside the prompt and changes nothing. The input field starts at
        // column 51 in both modes, though the points prompt is four characters shorter.
        feed_text("b\r");
        run_until_waiting(total_column());
        EXPECT_EQ(screen_text(0, 27, 24), c.percent ? "New percentage  (   90):" : "New points  (   90):    ");
        EXPECT_EQ(cursor_col(), 51);

        feed_text(std::string("b\r") + c.typed + "\r");
        run_until_waiting(total_column());
        EXPECT_EQ(editor_support::shown_error_text().value_or(""), c.error) << c.typed;
        EXPECT_EQ(sheet.letters.threshold[1][4], c.threshold) << c.typed;
        EXPECT_EQ(run_flags.keys_changed, *c.error == '\0') << c.typed;

        // The markers as the screen shows them after the change.
        sheet.letters.threshold[1][4] = 90.0;
        feed_text(std::string("b\r") + c.typed + "\r");
        // A refusal waits for a key; without the k the arrows would not all reach the graph, and
        // the window would miss the expected offset.
        if (*c.error) feed_key('k');
        press(SCAN_RIGHT, offset - OPENING_OFFSET);
        run_until_waiting(total_column());
        EXPECT_EQ(marker_of("B ", offset), c.marker) << c.typed;
    }
}

// A Total of 77.7 that does not agree with the score shows whether leaving recalculated: it
// survives if nothing changed, and with +2 it becomes 12 of 20, or 60.0. The change flag must be
// clear afterwards in either case.
TEST(BarGraph, LeavingRecalculatesOnlyAfterAChange) {
    struct Case {
        const char* what;
        std::vector<int> scans;
        const char* typed;
        const char* total;  // student 0's Total cell afterwards
    } cases[] = {
        {"scrolling", {SCAN_RIGHT, SCAN_LEFT, SCAN_LEFT}, "", "  77.7"},
        {"printing", {SCAN_ALT_P}, "x", "  77.7"},  // any key readies the printer
        {"refused scale", {}, "*x\rk", "  77.7"},
        {"other text", {}, "hello\r", "  77.7"},
        {"scale", {}, "+2\r", "  60.0"},
    };
    // The printer writes through this pointer, so the string is declared outside the loop and must
    // live until print_to_system ends the redirection.
    std::string printed;
    for (const Case& c : cases) {
        graded_sheet("20", {"10"});
        print_to_string(&printed);
        fixture::set_entry(0, total_column(), "  77.7");  // stale until recalculated
        for (int scan : c.scans) feed_scan(scan);
        feed_text(c.typed);
        feed_key(CODE_ESC);
        run_to_end(0);
        EXPECT_EQ(fixture::cell(0, total_column()), c.total) << c.what;
        EXPECT_FALSE(run_flags.keys_changed) << c.what;
        EXPECT_EQ(screen_text(0, 0, 30), std::string(30, ' ')) << c.what;
    }
    print_to_system();

    // A boundary change: letters follow, and the table is checked on leaving.
    graded_sheet("20", {"18"});
    recalculate_all(fixture::storage);
    EXPECT_EQ(fixture::cell(0, letter_column()), "    B ");
    // 18 of 20 is 90 %, exactly the old boundary of B. Raising it to 95 drops the student to B-,
    // and the new letter is in the cell although leaving brought up the warning.
    feed_text("b\r95\r");
    feed_key(CODE_ESC);
    std::string warning = editor_support::refusal([] { bar_graph(fixture::storage, total_column()); });
    EXPECT_EQ(warning, "values in letter-conversion table are no longer sequential.");
    EXPECT_EQ(fixture::cell(0, letter_column()), "    B-");
}

// A percentage of a maximum of 0 does not exist, so a text replaces the bars, and arrows and
// markers stay away too. The bonus column adds nothing to the Total's maximum, which is why the
// Total has none either.
TEST(BarGraph, NothingShownWithoutAMaximum) {
    struct Case {
        const char* what;
        const char* max;
        bool total;
        const char* total_scale;
    } cases[] = {
        {"blank Max-score", "", false, ""},
        {"zero Max-score", "0", false, ""},
        {"points mode without credit columns", "20", true, ""},
    };
    for (const Case& c : cases) {
        fixture::reset();
        fixture::add_key({.prefix = "EC-", .description = "*Bonus", .max_grade = "20"});
        int column = fixture::add_column("EC-1", c.max);
        fixture::set_entry(fixture::add_student("S"), column, "10");
        recalculate_all(fixture::storage);
        if (c.total) column = total_column();
        feed_text("*2\r");
        // 31 steps bring 0 % into the window, where a bar would show if the student were placed at
        // 0 after all.
        press(SCAN_LEFT, 31);
        run_until_waiting(column);
        EXPECT_EQ(screen_text(12, 20, 40), "no scores shown: the column maximum is 0") << c.what;
        EXPECT_EQ(screen_text(1, 27, 12), c.total ? "Total       " : "EC-1        ") << c.what;
        EXPECT_EQ(bars_shown(5), std::vector<int>{}) << c.what;
        // Columns 31 to 47 hold the title of the axis; the two checks cover the rest of the row on
        // either side, where arrows or a count would appear.
        EXPECT_EQ(screen_text(24, 0, 31), std::string(31, ' ')) << c.what;
        EXPECT_EQ(screen_text(24, 48, 32), std::string(32, ' ')) << c.what;
        EXPECT_EQ(screen_text(23, 5, 75), std::string(75, ' ')) << c.what;
    }
}

// Drawing a scaled Total anew means first taking back the old scale, and dividing by 0 is
// impossible. Both students, at 50 and 80 before the scale, therefore share the bar at 0.
TEST(BarGraph, UndoingAZeroScaleOnTheTotal) {
    // Totals scaled by *0 cannot be taken back: the students stand at 0,
    // whatever scale follows.
    graded_sheet("20", {"10", "16"});
    fixture::set_scale(total_column(), "*0");
    recalculate_all(fixture::storage);
    EXPECT_EQ(fixture::cell(0, total_column()), "   0.0");
    feed_text("+0\r");
    press(SCAN_LEFT, 31);
    run_until_waiting(total_column());
    EXPECT_EQ(bars_shown(5), std::vector<int>{0});
    EXPECT_EQ(bar_at(0, 5), "^#_  -    -    -   ");
}

// Opening the graph from the sheet switches calculation on and brings the Total up to date, here
// 10 of 20 as 50.0. On the name column the key opens nothing, and calculation stays off.
TEST(BarGraph, OpenedFromTheGridWithCalculationOn) {
    struct Case {
        int column;  // current column; -1 the name column
        bool opens;
        const char* row1;  // columns 5-24
    } cases[] = {
        {-1, false, ""},
        {0, true, "present scale:    +0"},
        {1, true, "present scale:    +0"},
        {2, true, "                    "},  // Est. has no scale
        {3, true, "present scale:      "},
    };
    for (const Case& c : cases) {
        graded_sheet("20", {"10"});
        run_flags.calculation_on = false;
        editor_support::place(c.column, 0);
        feed_scan(SCAN_ALT_G);
        bool waiting = false;
        // If the graph opens, the step ends with KeysExhausted, because the graph asks for a key;
        // otherwise it returns normally. This tells the two outcomes apart without looking at the
        // screen.
        try {
            gradesheet_step();
        } catch (const KeysExhausted&) {
            waiting = true;
        }
        bool graph = screen_text(0, 5, 17) == "command or scale:";
        EXPECT_EQ(graph, c.opens) << c.column;
        EXPECT_EQ(waiting, c.opens) << c.column;
        EXPECT_EQ(run_flags.calculation_on, c.opens) << c.column;
        if (!c.opens) continue;
        EXPECT_EQ(screen_text(1, 5, 20), c.row1) << c.column;
        EXPECT_EQ(fixture::cell(0, total_column()), "  50.0") << c.column;
    }
}
