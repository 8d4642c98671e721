#include "settings/letter_table.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "keytable/follow.h"
#include "model/gradesheet.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "screen/screen.h"
#include "settings/spoken_letter.h"
#include "text/text.h"

using model::CELL_WIDTH;
using model::DEFAULT_THRESHOLDS;
using model::GRADE_COUNT;
using model::LETTER_NAMES;
using prompt::ACCEPTED;
using prompt::INPUT_LIMIT;
using prompt::KEYS_END_INPUT;
using prompt::MSG_ALL_ENTRIES_NOT_DELETED;
using prompt::MSG_NOT_SEQUENTIAL;
using prompt::MSG_WHOLE_NUMBER;
using prompt::PROMPT_INPUT_COL;
using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::SCAN_ALT_S;
using screen::SCAN_DOWN;
using screen::SCAN_LEFT;
using screen::SCAN_RIGHT;
using screen::SCAN_UP;

namespace settings {

namespace {

constexpr int SHOWN_GRADES = 14;  // A+ to F; F- is not edited here
constexpr int FIRST_ROW = 6;
constexpr int LINE_WIDTH = 31;
// Offsets into a grade line and screen columns at once, because the lines are drawn from column 0.
constexpr std::array<int, 2> CELL_START = {12, 25};
// Marks a threshold that is not set, so it must be skipped wherever thresholds are compared.
constexpr double BLANK = -1.0;

constexpr int HELP_ROW = 21;

using Thresholds = std::array<double, GRADE_COUNT>;

// The common scales one key fills the table with, in turn. A grade a scale
// leaves blank is never given as a Total's letter; typed as an entry it
// counts as its plain letter, since an entry's letter needs a value.
struct LetterScale {
    const char* name;
    Thresholds total;
};
constexpr double B = BLANK;
constexpr LetterScale SCALES[] = {
    {"the standard scale", DEFAULT_THRESHOLDS},
    {"the plus/minus scale", {B, 93, 90, 87, 83, 80, 77, 73, 70, 67, 63, 60, B, 0, B}},
    {"the plain scale", {B, 90, B, B, 80, B, B, 70, B, B, 60, B, B, 0, B}},
};
constexpr int SCALE_COUNT = static_cast<int>(std::size(SCALES));

// Grade i's plain letter: A+ and A- are A (1), F+ and F- are F (13).
constexpr int plain_grade(int grade) { return grade == GRADE_COUNT - 1 ? grade - 1 : grade / 3 * 3 + 1; }

Thresholds all_entries_of(const Thresholds& total) {
    Thresholds values{};
    for (int grade = 0; grade < GRADE_COUNT; ++grade)
        values[grade] = total[grade] != BLANK ? total[grade] : total[plain_grade(grade)];
    return values;
}

// The text of the rows and the highlighted cell. The lines are copies, so a changed threshold
// needs set_cell_text to show.
struct LetterScreen {
    std::array<std::string, SHOWN_GRADES> lines;
    int grade = 0;
    int column = 0;
};

double& threshold(int column, int grade) { return model::sheet.letters.threshold[column][grade]; }

std::string threshold_text(double value) {
    if (value == BLANK) return std::string(CELL_WIDTH, ' ');
    char text[32];
    // No decimals are shown: a stored 449.6 appears as 450, though the threshold itself keeps its
    // fraction.
    std::snprintf(text, sizeof text, "%6.0f", value);
    return text::align_right(text, CELL_WIDTH);
}

std::string grade_line(int grade) {
    std::string line(LINE_WIDTH, ' ');
    // The names are packed two characters to a grade, so grade 3 takes characters 6 and 7.
    line.replace(0, 2, LETTER_NAMES.substr(2 * grade, 2));
    for (int column = 0; column < 2; ++column)
        line.replace(CELL_START[column], CELL_WIDTH, threshold_text(threshold(column, grade)));
    return line;
}

void draw_frame() {
    screen::clear_screen();
    screen::put_string(HELP_ROW, 0, "Alt-S fills both columns with a common scale: standard, plus/minus, plain",
                       ATTR_NORMAL);
    screen::put_string(0, 0, "Command or data: ", ATTR_NORMAL);
    screen::put_string(3, 0, "Letter      All           Total", ATTR_NORMAL);
    screen::put_string(
        4, 0, model::percentage_mode() ? "Grade       Entries       Grade" : "Grade       Entries       Points",
        ATTR_NORMAL);
}

// Redraws all rows in the normal colour before highlighting the current cell, which also clears
// the highlight from the cell just left.
void draw_lines(const LetterScreen& s) {
    for (int grade = 0; grade < SHOWN_GRADES; ++grade)
        screen::put_string(FIRST_ROW + grade, 0, s.lines[grade], ATTR_NORMAL);
    int start = CELL_START[s.column];
    screen::put_string(FIRST_ROW + s.grade, start, s.lines[s.grade].substr(start, CELL_WIDTH), ATTR_HIGHLIGHT);
}

// Percentage mode: up to 3 characters, whole, at most 130; points mode: up
// to 5 characters, at most 99999, fractions allowed. ACCEPTED with value
// set, or MSG_WHOLE_NUMBER.
int check_threshold(const std::string& text, double& value) {
    bool percent = model::percentage_mode();
    if (text.size() > (percent ? 3u : 5u)) return MSG_WHOLE_NUMBER;
    value = text::parse_number(text);
    if (value == -1.0) return MSG_WHOLE_NUMBER;
    if (percent) return value <= 130.0 && value == std::floor(value) ? ACCEPTED : MSG_WHOLE_NUMBER;
    return value <= 99999.0 ? ACCEPTED : MSG_WHOLE_NUMBER;
}

void set_cell_text(LetterScreen& s, std::string_view text) {
    s.lines[s.grade].replace(CELL_START[s.column], CELL_WIDTH, text::align_right(text, CELL_WIDTH));
    // Set for a deletion as well as a new value, and even when the same number is typed again.
    model::run_flags.keys_changed = true;
}

// Stores the typed text into the current cell: ACCEPTED, or the refusal
// to show, nothing stored.
int store_text(LetterScreen& s, const std::string& typed) {
    if (typed == " ") {
        if (s.column == 0) return MSG_ALL_ENTRIES_NOT_DELETED;
        threshold(1, s.grade) = BLANK;
        set_cell_text(s, "");
        return ACCEPTED;
    }
    double value = 0.0;
    if (int refusal = check_threshold(typed, value); refusal != ACCEPTED) return refusal;
    threshold(s.column, s.grade) = value;
    set_cell_text(s, typed);
    return ACCEPTED;
}

// In points mode the Total column holds points, which no common scale
// knows: only the All Entries column is filled.
bool scale_shown(const LetterScale& scale) {
    const model::LetterTable& table = model::sheet.letters;
    return table.threshold[0] == all_entries_of(scale.total) &&
           (!model::percentage_mode() || table.threshold[1] == scale.total);
}

// The next scale after the one the table holds; the standard one when it
// holds none of them.
void fill_with_next_scale(LetterScreen& s) {
    int next = 0;
    for (int i = 0; i < SCALE_COUNT; ++i)
        if (scale_shown(SCALES[i])) next = (i + 1) % SCALE_COUNT;
    const LetterScale& scale = SCALES[next];
    model::sheet.letters.threshold[0] = all_entries_of(scale.total);
    if (model::percentage_mode()) model::sheet.letters.threshold[1] = scale.total;
    for (int grade = 0; grade < SHOWN_GRADES; ++grade) s.lines[grade] = grade_line(grade);
    model::run_flags.keys_changed = true;
    std::string note = std::string("letter table: ") + scale.name;
    if (!model::percentage_mode()) note += " in All Entries (Total Points kept)";
    prompt::post_note(note);
}

// Stops at the edges without wrapping. Other keys, such as Enter, leave the highlight on the same
// cell.
void move_cursor(LetterScreen& s, int key) {
    if (key == SCAN_UP && s.grade > 0) --s.grade;
    if (key == SCAN_DOWN && s.grade < SHOWN_GRADES - 1) ++s.grade;
    if (key == SCAN_LEFT) s.column = 0;
    if (key == SCAN_RIGHT) s.column = 1;
}

}  // namespace

void letter_conversion_screen(grading::GradingStorage& storage) {
    model::run_flags.keys_changed = false;
    LetterScreen s;
    for (int grade = 0; grade < SHOWN_GRADES; ++grade) s.lines[grade] = grade_line(grade);
    draw_frame();
    draw_lines(s);
    for (;;) {
        std::string typed;
        speak_letter_focus(s.grade, s.column, FIRST_ROW + s.grade, CELL_START[s.column]);
        prompt::show_note();  // the scale Alt-S filled in stands over the spoken line
        int key = prompt::edit_line(typed, INPUT_LIMIT, 0, PROMPT_INPUT_COL, KEYS_END_INPUT, false);
        prompt::clear_message_line();
        if (key == CODE_ESC) break;
        if (key == SCAN_ALT_S) {
            fill_with_next_scale(s);  // the typed text is dropped
        } else if (int refusal = typed.empty() ? ACCEPTED : store_text(s, typed); refusal == ACCEPTED) {
            move_cursor(s, key);
        } else {
            prompt::show_error(refusal, PROMPT_INPUT_COL);  // the cursor stays where it is
        }
        draw_lines(s);
        screen::put_blanks(0, PROMPT_INPUT_COL, 62);
    }
    keytable::carry_out(storage, keytable::after_changed_keys());
    sequence_check();
}

// Each column must not rise from A+ down to F. Equal neighbours pass, and a blank is skipped with
// the value before it kept: 90, blank, 85 is in order, while 80, blank, 85 is not. One message
// covers both columns, and no threshold is changed.
void sequence_check() {
    bool sequential = true;
    for (int column = 0; column < 2; ++column) {
        // Starts at the highest value the screen accepts in either mode, so the first threshold
        // has nothing to fail against.
        double previous = 99999.0;
        for (int grade = 0; grade < SHOWN_GRADES; ++grade) {
            double value = threshold(column, grade);
            if (value == BLANK) continue;
            if (value > previous) sequential = false;
            previous = value;
        }
    }
    if (!sequential) prompt::show_error(MSG_NOT_SEQUENTIAL, 70);
}

}  // namespace settings
