#include "editor/spoken_line.h"

#include <string_view>

#include "model/gradesheet.h"
#include "prompt/spoken.h"
#include "screen/screen_reader.h"

using model::STATISTICS_LABELS;
using prompt::SPOKEN_MOST;

namespace editor {

namespace {

using text::trimmed;

// Where the cursor stands and the line it stands on, and how much of the
// detail a line that must fit the message line keeps.
struct Place {
    int row;
    int column;
    const std::string& line;
    bool with_description = true;
};

const std::string& line_at(int row) {
    if (row == -2) return model::sheet.max_line;
    if (row == -1) return model::sheet.scale_line;
    return model::sheet.rows[static_cast<std::size_t>(row)];
}

// A graded column by its key and, when it has one and there is room, its
// description; the computed columns by their headings spelt out.
std::string column_label(int column, bool with_description) {
    return model::column_label(column, with_description ? ", " : "");
}

// A cell's text; an entry that counts as missing is said to be none.
std::string cell_words(const std::string& line, int column) {
    std::string_view cell = model::cell_text(line, column);
    return model::cell_missing(cell) ? "no entry" : trimmed(cell);
}

// " Total 91.8, B." from the student's computed cells (the letter left out
// where it was just said); empty while the Total is blank.
std::string total_words(const std::string& line, bool with_letter = true) {
    std::string total = trimmed(model::cell_text(line, model::total_column()));
    if (total.empty()) return "";
    std::string letter = with_letter ? trimmed(model::cell_text(line, model::letter_column())) : "";
    return " Total " + total + (letter.empty() ? "." : ", " + letter + ".");
}

std::string of_students(int row) {
    return "Row " + std::to_string(row + 1) + " of " + std::to_string(model::student_count()) + ".";
}

// The student's name, on the name and I.D. columns with the I.D. when there
// is one; the row's number for a line without a name.
std::string student_words(const Place& p) {
    std::string name = trimmed(model::name_area(p.line));
    // "JR." ends its sentence already: a second dot would be read out.
    std::string words = name.empty() ? of_students(p.row) : name.back() == '.' ? name : name + ".";
    std::string id = trimmed(model::id_text(p.line));
    if (p.column < 0 && !id.empty()) words += " I.D. " + id + ".";
    return words;
}

std::string student_cell_words(const Place& p) {
    const int column = p.column;
    std::string words = student_words(p);
    if (column < 0) return words + total_words(p.line);
    bool missing = model::cell_missing(model::cell_text(p.line, column));
    std::string cell = cell_words(p.line, column);
    if (column == model::letter_column())
        return words + (missing ? " No letter grade." : " Letter grade " + cell + ".") + total_words(p.line, false);
    if (column == model::estimate_column()) return words + " Estimated Total " + cell + "." + total_words(p.line);
    if (column == model::total_column()) return words + total_words(p.line);
    words.append(" ").append(column_label(column, p.with_description)).append(": ").append(cell);
    // A letter-graded column's maximum is a letter: "A of A" says nothing.
    std::string max = trimmed(model::column_max(column));
    if (text::parse_number(max) > 0.0 && !missing) words += " of " + max;
    return words + "." + total_words(p.line);
}

// The column's average, as its statistics line holds it.
std::string average_words(int column) {
    const std::string& line = model::sheet.rows[static_cast<std::size_t>(model::average_row())];
    std::string average = trimmed(model::cell_text(line, column));
    return average.empty() ? "" : " Average " + average + ".";
}

std::string header_words(const Place& p) {
    std::string words = column_label(p.column, p.with_description) + ".";
    if (p.row == -2) words += " Max-score " + trimmed(model::column_max(p.column)) + ".";
    else words += " Scale " + trimmed(model::column_scale(p.column)) + ".";
    return words + average_words(p.column);
}

std::string statistics_words(const Place& p) {
    std::string label(STATISTICS_LABELS[static_cast<std::size_t>(p.row - model::missing_row())]);
    if (p.column < 0) return label + ".";
    std::string value = trimmed(model::cell_text(p.line, p.column));
    label.append(" of ").append(column_label(p.column, p.with_description)).append(": ");
    return label.append(value.empty() ? "none" : value).append(".");
}

std::string new_student_words(const Place& p) {
    std::string words = "New student, row " + std::to_string(p.row + 1) + ".";
    if (p.column < 0) return words + " Type a name.";
    return words + " " + column_label(p.column, p.with_description) + ".";
}

std::string place_words(const Place& p) {
    std::string words;
    if (p.row < 0) words = header_words(p);
    else if (p.row < model::new_student_row()) words = student_cell_words(p);
    else if (p.row == model::new_student_row()) words = new_student_words(p);
    else words = statistics_words(p);
    if (!model::run_flags.calculation_on) words += " Calculation off.";
    return words;
}

}  // namespace

std::string grid_spoken_line() {
    Place p{model::current_row(), model::current_column(), line_at(model::current_row())};
    std::string words = place_words(p);
    // The description also stands on the prompt line: the figures come first.
    constexpr auto MOST = static_cast<std::size_t>(SPOKEN_MOST);
    if (words.size() > MOST) {
        p.with_description = false;
        words = place_words(p);
    }
    return words.substr(0, MOST);
}

ScreenPlace grid_focus() {
    const model::ViewState& v = model::sheet.view;
    int row = v.cursor_row == -2 ? 3 : v.cursor_row == -1 ? 4 : v.cursor_row + 6;
    int col = v.cursor_col == -2   ? 0
              : v.cursor_col == -1 ? model::sheet.id_width
                                   : model::first_cell_offset() + model::CELL_WIDTH * v.cursor_col + 1;
    return {row, col};
}

void speak_grid_focus() {
    if (!screen::screen_reader_on()) return;
    ScreenPlace focus = grid_focus();
    prompt::speak_focus(grid_spoken_line(), focus.row, focus.col);
}

}  // namespace editor
