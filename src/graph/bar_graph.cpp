#include "graph/bar_graph.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "grading/column_graph.h"
#include "graph/graph_lines.h"
#include "keytable/follow.h"
#include "keytable/key_table.h"
#include "model/gradesheet.h"
#include "print/bar_graph.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "screen/screen.h"
#include "settings/letter_table.h"
#include "text/text.h"

using model::CELL_WIDTH;
using model::GRADE_COUNT;
using model::LETTER_NAMES;
using prompt::ACCEPTED;
using prompt::ERASE_AFTER_COMMAND;
using prompt::INPUT_LIMIT;
using prompt::KEYS_IGNORED;
using prompt::KEYS_LEFT_RIGHT;
using prompt::MSG_ESTIMATE_NOT_SCALED;
using prompt::MSG_RANGE_999;
using prompt::MSG_SCALE_FORM;
using prompt::MSG_TOO_LONG;
using prompt::MSG_WHOLE_NUMBER;
using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::SCAN_ALT_P;
using screen::SCAN_LEFT;
using screen::SCAN_RIGHT;
using keytable::ANY_KEY;
using keytable::KeyAction;
using keytable::NOT_ON_HELP;

namespace graph {

namespace {

constexpr int FIRST_OFFSET = GRAPH_AXIS_WIDTH;
constexpr int LAST_OFFSET = GRAPH_LINE_WIDTH - GRAPH_WINDOW;
constexpr int OPENING_OFFSET = 36;
constexpr int SHOWN_LINES = 24;  // lines 0..23 on screen rows 23..0
constexpr int COMMAND_COL = 23;
constexpr int BOUNDARY_COL = 51;
constexpr int BOUNDARY_ERASE_FROM = 17;
constexpr std::size_t SCALE_MOST = 5;
constexpr std::size_t BOUNDARY_MOST = 5;
constexpr double SCALE_LIMIT = 999.9;
constexpr int TITLE_COL = 27;  // after the present scale
// In the middle of the empty graph.
constexpr int NO_SCORES_ROW = 12;
constexpr int NO_SCORES_COL = 20;
constexpr char LEFT_ARROW = 27;
constexpr char RIGHT_ARROW = 26;

struct GraphScreen {
    int column = 0;
    double maximum = 0.0;
    std::vector<double> values;  // read once, at opening
    grading::GraphBins bins;
    GraphLines lines;
    int offset = OPENING_OFFSET;  // first graph position in screen column 5
    std::string typed;            // the text typed before the key
};

// What follows a key, before the graph is shown again as after every key.
enum GraphFollow : int { GRAPH_SHOW, GRAPH_REBIN, GRAPH_REDRAW_AXIS, GRAPH_LEAVE };

using GraphKeyAction = KeyAction<GraphScreen, GraphFollow>;

void show_calculating() {
    screen::put_string(0, 5, "calculating", ATTR_HIGHLIGHT);
    screen::flush_screen();
}

void bin_and_draw(GraphScreen& g) {
    show_calculating();
    g.bins = grading::bin_graph_values(g.values, g.column, g.maximum);
    draw_graph(g.lines, g.bins, g.column, g.maximum);
}

bool any_counted(const grading::GraphBins& bins, int from, int to) {
    for (int percent = from < 0 ? 0 : from; percent <= to && percent < grading::GRAPH_BINS; ++percent)
        if (bins.count[static_cast<std::size_t>(percent)] > 0) return true;
    return false;
}

// Row 24: arrows where bins lie outside the window, the count above 130 %
// once the window has reached the right end.
void draw_bottom_row(const GraphScreen& g) {
    int first_shown = g.offset - GRAPH_AXIS_WIDTH;
    char left = any_counted(g.bins, 0, first_shown - 1) ? LEFT_ARROW : ' ';
    screen::put_chars(24, 5, &left, ATTR_NORMAL, 1);
    screen::put_blanks(24, 60, 20);
    if (any_counted(g.bins, first_shown + GRAPH_WINDOW, grading::GRAPH_BINS - 1))
        screen::put_chars(24, 79, &RIGHT_ARROW, ATTR_NORMAL, 1);
    if (g.offset == LAST_OFFSET && g.bins.above_top > 0) {
        char count[16];
        std::snprintf(count, sizeof count, "%3d", g.bins.above_top);
        screen::put_string(24, 60, count, ATTR_NORMAL);
        screen::put_string(24, 64, "scores over 130", ATTR_NORMAL);
    }
    screen::put_string(24, 31, "Scaled percentage", ATTR_NORMAL);
}

// Which column the graph shows: its key and description.
std::string graph_title(int column) { return model::column_label(column, "  "); }

void display(const GraphScreen& g) {
    for (int r = 0; r < SHOWN_LINES; ++r) {
        int row = SHOWN_LINES - 1 - r;
        screen::put_chars(row, 0, g.lines[r].data(), ATTR_NORMAL, GRAPH_AXIS_WIDTH);
        screen::put_chars(row, GRAPH_AXIS_WIDTH, g.lines[r].data() + g.offset, ATTR_NORMAL, GRAPH_WINDOW);
    }
    screen::put_string(0, 5, "command or scale:          ", ATTR_NORMAL);
    if (g.column != model::estimate_column()) {
        screen::put_string(1, 5, "present scale: ", ATTR_NORMAL);
        screen::put_chars(1, 19, model::column_scale(g.column).data(), ATTR_NORMAL, CELL_WIDTH);
    }
    screen::put_string(1, TITLE_COL, graph_title(g.column), ATTR_NORMAL);
    if (!(g.maximum > 0.0))
        screen::put_string(NO_SCORES_ROW, NO_SCORES_COL, "no scores shown: the column maximum is 0", ATTR_NORMAL);
    draw_bottom_row(g);
}

// The messages a scale command (a text beginning with '*', '+' or '-')
// earns, in the order they are shown; none when it is accepted.
std::vector<int> scale_refusals(const std::string& text, int column) {
    if (text.size() > SCALE_MOST) return {MSG_TOO_LONG};
    std::vector<int> refusals;
    if (column == model::estimate_column()) refusals.push_back(MSG_ESTIMATE_NOT_SCALED);
    double number = text::scale_operand(text);
    if (number == -1.0) refusals.push_back(MSG_SCALE_FORM);
    else if (number > SCALE_LIMIT) refusals.push_back(MSG_RANGE_999);
    return refusals;
}

// The grade (0 "A+" .. 14 "F-") a typed text names, a single letter
// standing for the plain grade; -1 for any other text.
int typed_grade(std::string text) {
    text::upcase_grade_letter(text);
    if (text.size() == 1) text += ' ';
    if (text.size() != 2) return -1;
    for (int grade = 0; grade < GRADE_COUNT; ++grade)
        if (LETTER_NAMES.substr(2 * static_cast<std::size_t>(grade), 2) == text) return grade;
    return -1;
}

// A new Total Grade boundary: at most 5 characters, a whole number from 0
// to 130 (percentage mode) or 99999 (points mode). ACCEPTED with value
// set, or MSG_WHOLE_NUMBER.
int check_boundary(const std::string& text, double& value) {
    if (text.size() > BOUNDARY_MOST || text.empty()) return MSG_WHOLE_NUMBER;
    double number = text::parse_number(text);
    if (number == -1.0 || number < 0.0) return MSG_WHOLE_NUMBER;
    if (number > (model::percentage_mode() ? 130.0 : 99999.0)) return MSG_WHOLE_NUMBER;
    if (number != std::floor(number)) return MSG_WHOLE_NUMBER;
    value = number;
    return ACCEPTED;
}

// The scores are binned again under the new scale.
GraphFollow scale_command(GraphScreen& g, const std::string& text) {
    std::vector<int> refusals = scale_refusals(text, g.column);
    for (int message : refusals) prompt::show_error(message, ERASE_AFTER_COMMAND);
    if (!refusals.empty()) return GRAPH_SHOW;
    model::run_flags.keys_changed = true;
    model::set_cell(model::sheet.scale_line, g.column, text::align_right(text, CELL_WIDTH));
    return GRAPH_REBIN;
}

void ask_boundary(double threshold) {
    char shown[32];
    std::snprintf(shown, sizeof shown, " (%5.0f):", threshold);
    screen::put_blanks(0, 47, 10);
    if (model::percentage_mode()) {
        screen::put_string(0, 27, "New percentage ", ATTR_NORMAL);
        screen::put_string(0, 42, shown, ATTR_NORMAL);
    } else {
        screen::put_string(0, 27, "New points ", ATTR_NORMAL);
        screen::put_string(0, 38, shown, ATTR_NORMAL);
    }
}

// A blank takes the grade out of the Total Grade column; the markers move.
GraphFollow change_boundary(int grade) {
    double& threshold = model::sheet.letters.threshold[1][static_cast<std::size_t>(grade)];
    ask_boundary(threshold);
    std::string typed;
    if (prompt::edit_line(typed, INPUT_LIMIT, 0, BOUNDARY_COL, KEYS_IGNORED, false) == CODE_ESC) return GRAPH_SHOW;
    double value = -1.0;
    if (int refusal = typed == " " ? ACCEPTED : check_boundary(typed, value); refusal != ACCEPTED) {
        prompt::show_error(refusal, BOUNDARY_ERASE_FROM);
        return GRAPH_SHOW;
    }
    threshold = value;
    model::run_flags.keys_changed = true;
    return GRAPH_REDRAW_AXIS;
}

// Enter: a boundary on the Total column (a grade's letters, never a scale
// operator), a scale command, or nothing but a redisplay.
GraphFollow run_command(GraphScreen& g) {
    if (g.column == model::total_column()) {
        int grade = typed_grade(g.typed);
        if (grade >= 0) return change_boundary(grade);
    }
    if (!g.typed.empty() && text::is_scale_operator(g.typed[0])) return scale_command(g, g.typed);
    return GRAPH_SHOW;
}

GraphFollow leave(GraphScreen&) { return GRAPH_LEAVE; }

GraphFollow print_graph(GraphScreen& g) {
    print::print_bar_graph(g.lines, g.offset);
    return GRAPH_SHOW;
}

GraphFollow scroll_left(GraphScreen& g) {
    if (g.offset > FIRST_OFFSET) --g.offset;
    return GRAPH_SHOW;
}

GraphFollow scroll_right(GraphScreen& g) {
    if (g.offset < LAST_OFFSET) ++g.offset;
    return GRAPH_SHOW;
}

// Only Esc, ALT-P, Left, Right and Enter end the command line here; the
// typed text counts with Enter alone. The graph has no help screen.
constexpr GraphKeyAction BAR_GRAPH_KEYS[] = {
    {.scan = CODE_ESC, .act = leave, .help_row = NOT_ON_HELP},
    {.scan = SCAN_ALT_P, .act = print_graph, .help_row = NOT_ON_HELP},
    {.scan = SCAN_LEFT, .act = scroll_left, .help_row = NOT_ON_HELP},
    {.scan = SCAN_RIGHT, .act = scroll_right, .help_row = NOT_ON_HELP},
    {.scan = ANY_KEY, .act = run_command, .help_row = NOT_ON_HELP},
};
static_assert(keytable::every_entry_reachable(BAR_GRAPH_KEYS));
static_assert(keytable::every_help_row_decided(BAR_GRAPH_KEYS));

void follow(GraphScreen& g, GraphFollow what) {
    if (what == GRAPH_REBIN) bin_and_draw(g);
    else if (what == GRAPH_REDRAW_AXIS) draw_axis_and_markers(g.lines, g.column, g.maximum);
}

}  // namespace

void bar_graph(grading::GradingStorage& storage, int column) {
    screen::clear_screen();
    show_calculating();
    GraphScreen g;
    g.column = column;
    g.maximum = grading::graph_column_maximum(column);
    g.values = grading::graph_student_values(column);
    g.lines = blank_graph_lines();
    bin_and_draw(g);
    for (;;) {
        display(g);
        prompt::show_note();  // where the graph's print-out went
        g.typed.clear();
        int key = prompt::edit_line(g.typed, INPUT_LIMIT, 0, COMMAND_COL, KEYS_LEFT_RIGHT, false);
        GraphFollow what = keytable::run_key_action(*keytable::find_key_action(BAR_GRAPH_KEYS, key, g), g);
        if (what == GRAPH_LEAVE) break;
        follow(g, what);
    }
    screen::clear_screen();
    keytable::carry_out(storage, keytable::after_changed_keys());
    settings::sequence_check();
}

}  // namespace graph
