/*
 * Sorts the student lines in place and finds a student by the start of an I.D. or name.
 * sort_command asks for the order, derives a SortKey's ingredients from the cursor's column and
 * calls sort_students, which makes exchange passes over model::sheet.rows at shrinking gaps. Only
 * the first n lines take part, so the new-student and statistics lines below the students stay
 * put. find_student scans the same rows from the top and moves the cursor only on a match.
 */
#include "editor/sort_find.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "editor/navigation.h"
#include "grading/recalc.h"
#include "model/gradesheet.h"
#include "model/letter_grades.h"
#include "prompt/messages.h"
#include "prompt/questions.h"
#include "screen/screen.h"

using prompt::ACCEPTED;
using prompt::MSG_NOT_FOUND;
using screen::ATTR_HIGHLIGHT;
using screen::CODE_ESC;

namespace editor {

namespace {

// What one sort compares, fixed for all its passes; position is a character offset into the line,
// not a column number.
struct SortKey {
    int position;
    bool letter_flag;
    bool by_text;  // the I.D. or name column: the line from position on
};

double cell_value(const std::string& line, const SortKey& key) {
    std::string_view cell = model::cell_at_position(line, key.position);
    // Letters are compared by their percent in the conversion table, so the order follows the
    // grades and not the alphabet.
    if (key.letter_flag) return model::letter_to_percent(model::cell_letter(cell), 0);
    return model::cell_number(cell);
}

// Minus when a orders before b, plus when after, 0 when equal.
int compare_lines(const std::string& a, const std::string& b, const SortKey& key) {
    // The comparison runs to the end of the line, so lines with equal I.D.s are ordered by what
    // follows them.
    if (key.by_text) return std::string_view(a).substr(key.position).compare(std::string_view(b).substr(key.position));
    double va = cell_value(a, key);
    double vb = cell_value(b, key);
    if (va != vb) return va < vb ? -1 : 1;
    // Equal cells fall back to the name; with order 'd' this tie-break is reversed too.
    return model::from_name_area(a).compare(model::from_name_area(b));
}

// Equal lines are in order either way; were they exchanged, the repeat loop in sort_students would
// never end.
bool out_of_order(const std::string& a, const std::string& b, char order, const SortKey& key) {
    int result = compare_lines(a, b, key);
    return order == 'd' ? result < 0 : result > 0;
}

// One pass over the lines at this gap; true when it exchanged any.
bool exchange_pass(int n, int gap, char order, const SortKey& key) {
    bool exchanged = false;
    for (int i = 0; i < n - gap; ++i) {
        if (out_of_order(model::sheet.rows[i], model::sheet.rows[i + gap], order, key)) {
            std::swap(model::sheet.rows[i], model::sheet.rows[i + gap]);
            exchanged = true;
        }
    }
    return exchanged;
}

// Equal when the line from position on starts with text; a text running
// past the line's end never matches.
bool starts_with(std::string_view line, std::size_t position, std::string_view text, bool ignore_case) {
    if (position > line.size() || line.size() - position < text.size()) return false;
    std::string_view start = line.substr(position, text.size());
    return ignore_case ? text::equal_ignoring_case(start, text) : start == text;
}

bool student_matches(const std::string& line, std::string_view text) {
    std::string_view id = model::id_area(line);
    if (!id.empty()) {
        // An I.D. of blanks only gives npos, which is cut to the size so that starts_with sees an
        // empty rest.
        std::size_t start = std::min(id.find_first_not_of(' '), id.size());
        if (starts_with(line, start, text, false)) return true;
    }
    return starts_with(model::from_name_area(line), 0, text, true);
}

}  // namespace

void sort_students(int n, char order, int gap, int position, bool letter_flag) {
    SortKey key{position, letter_flag, position < model::first_cell_offset()};
    for (; gap >= 1; gap /= 2) {
        // Passes repeat until one exchanges nothing, then the gap halves: 7, 3, 1. The last round
        // at gap 1 is what guarantees the order; the wider ones only shorten it.
        while (exchange_pass(n, gap, order, key)) {
        }
    }
}

void sort_command(grading::GradingStorage& storage) {
    screen::put_string(1, 0, "Ascending or Descending, Enter option (a or d)", ATTR_HIGHLIGHT);
    screen::set_cursor(1, 48);
    int order = prompt::ask_one_of({'a', 'd', CODE_ESC});
    if (order == CODE_ESC) return;
    grading::turn_calculation_on(storage);
    prompt::clear_message_line();
    screen::put_string(1, 0, "Sorting", ATTR_HIGHLIGHT);
    // Shows the notice before the sort starts, since nothing else is drawn while it runs.
    screen::flush_screen();
    int column = model::current_column();
    int position = model::field_position(column);
    // The I.D. and name columns are negative, so the test on column must come before the lookup.
    bool letter_flag = column >= 0 && model::column_letter_graded(column);
    sort_students(model::student_count(), static_cast<char>(order), (model::row_count() - 1) / 2, position, letter_flag);
}

int find_student(std::string_view text) {
    for (int i = 0; i < model::student_count(); ++i) {
        if (!student_matches(model::sheet.rows[i], text)) continue;
        place_cursor_on_row(i);
        return ACCEPTED;
    }
    return MSG_NOT_FOUND;
}

}  // namespace editor
