/*
 * Turns a typed target into a Total, has the grading code find the entry that reaches it, and
 * words the result as one message line. ask_needed_score drives the interactive path: the prompt
 * judges typed text with check_target, read_target then runs again to keep the value and its name,
 * and the answer of find_needed_score goes to answer_note. needed_score_note gives the same
 * wording to callers that already hold an answer.
 */
#include "editor/needed_score.h"

#include <cstdio>
#include <string>

#include "grading/needed_score.h"
#include "model/gradesheet.h"
#include "model/letter_grades.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "prompt/questions.h"
#include "screen/screen.h"

using model::CELL_WIDTH;
using model::LETTER_NAMES;
using prompt::ACCEPTED;
using prompt::ERASE_AFTER_COMMAND;
using prompt::INPUT_LIMIT;
using prompt::MSG_NEEDED_ENTRY;
using prompt::MSG_TARGET;
using screen::CODE_ESC;
using screen::SCREEN_COLS;

namespace editor {

namespace {

using text::trimmed;

// One digit anywhere sends the text down the number path of read_target, so "B2" is parsed as a
// number and not looked up as a grade.
bool has_digit(std::string_view text) { return text.find_first_of("0123456789") != std::string_view::npos; }

// Hands the prompt the verdict alone; value and name are dropped here, so ask_needed_score has to
// call read_target again.
int check_target(std::string_view typed) {
    double value;
    std::string name;
    return read_target(typed, value, name);
}

std::string student_name(int row) {
    std::string_view line = model::sheet.rows[static_cast<std::size_t>(row)];
    std::string name = trimmed(model::name_area(line));
    // Rows count from 0, so a nameless student at row 4 is called "row 5".
    return name.empty() ? "row " + std::to_string(row + 1) : name;
}

// The entry as it would be typed: a number with its tenth, or the grade.
std::string entry_text(const grading::NeededScore& answer) {
    // LETTER_NAMES holds two characters per grade: entry 3 takes characters 6 and 7, and trimming
    // drops the blank after a one-character grade.
    if (answer.letter) return trimmed(LETTER_NAMES.substr(static_cast<std::size_t>(2 * answer.entry), 2));
    char text[16];
    // A numeric entry is held in tenths: 875 is shown as 87.5.
    std::snprintf(text, sizeof text, "%.1f", answer.entry / 10.0);
    return text;
}

// " (max 100)", so that an answer above the column's max stands out;
// nothing for a letter-graded column or a blank max.
std::string max_text(int column, const grading::NeededScore& answer) {
    std::string max = trimmed(model::column_max(column));
    if (answer.letter || max.empty()) return {};
    return " (max " + max + ")";
}

std::string answer_note(int row, int column, const std::string& target, const grading::NeededScore& answer) {
    std::string name = student_name(row);
    std::string key = trimmed(model::column_key(column));
    std::string entry = entry_text(answer);
    std::string total = trimmed(std::string_view(answer.total, CELL_WIDTH));
    // Starts empty so that an outcome outside the three cases gives an empty note instead of
    // uninitialised characters.
    char note[160] = "";
    switch (answer.outcome) {
        case grading::NEEDED_FOUND:
            std::snprintf(note, sizeof note, "%s needs %s on %s%s for %s: Total %s", name.c_str(), entry.c_str(),
                          key.c_str(), max_text(column, answer).c_str(), target.c_str(), total.c_str());
            break;
        case grading::NEEDED_ALREADY:
            std::snprintf(note, sizeof note, "%s has %s with any %s on %s: Total %s with %s", name.c_str(),
                          target.c_str(), answer.letter ? "grade" : "score", key.c_str(), total.c_str(),
                          answer.letter ? entry.c_str() : "0");
            break;
        case grading::NEEDED_UNREACHABLE:
            std::snprintf(note, sizeof note, "%s cannot reach %s on %s: Total %s with %s", name.c_str(),
                          target.c_str(), key.c_str(), total.c_str(), entry.c_str());
            break;
    }
    // One line: the longest name, key, max and target could just pass its end.
    return std::string(note).substr(0, SCREEN_COLS);
}

}  // namespace

// Use value and name only after ACCEPTED: a refusal may leave them untouched or holding -1.0 and a
// rejected grade.
int read_target(std::string_view typed, double& value, std::string& name) {
    std::string text = trimmed(typed);
    if (text.empty()) return MSG_TARGET;
    if (!has_digit(text)) {
        if (text.size() > 2) return MSG_TARGET;
        // The table lookup works on two characters, so "b" is padded to "b " and then raised to "B
        // ".
        if (text.size() == 1) text += ' ';
        text::upcase_grade_letter(text);
        value = model::letter_to_percent(text, 1);  // -1.0 also for a grade blanked in the table
        name = trimmed(text);
        return value == -1.0 ? MSG_TARGET : ACCEPTED;
    }
    value = text::parse_number(text);
    if (value == -1.0) return MSG_TARGET;
    char shown[32];
    // %.6g drops trailing zeros, so a typed 90.0 is named 90 and 87.50 is named 87.5.
    std::snprintf(shown, sizeof shown, "%.6g", value);
    name = shown;
    return ACCEPTED;
}

std::string needed_score_note(int row, int column, const std::string& target, const grading::NeededScore& answer) {
    return answer_note(row, column, target, answer);
}

void ask_needed_score(grading::GradingStorage& storage, int row, int column) {
    if (row < 0 || row >= model::student_count() || column < 0 || column >= model::graded_count()) {
        prompt::show_error(MSG_NEEDED_ENTRY, ERASE_AFTER_COMMAND);
        return;
    }
    screen::put_blanks(0, 0, SCREEN_COLS);
    std::string typed;
    std::string_view label =
        model::percentage_mode() ? "Target (letter grade or Total %): " : "Target (letter grade or points): ";
    // Erasing from the label's end wipes a refused text but keeps the question standing.
    int erase_from = static_cast<int>(label.size());
    if (prompt::ask_checked_line(label, INPUT_LIMIT, typed, check_target, erase_from) == CODE_ESC) return;
    double target = 0.0;
    std::string name;
    // The result can be ignored because check_target has already accepted this same text.
    read_target(typed, target, name);
    prompt::post_note(answer_note(row, column, name, grading::find_needed_score(storage, target, row, column)));
}

}  // namespace editor
