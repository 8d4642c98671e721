/*
 * Turns the highlighted threshold into a sentence and passes it to the spoken prompt when the
 * screen reader is on. The words come from the live letter table, so they follow edits.
 */
#include "settings/spoken_letter.h"

#include <cstdio>

#include "model/gradesheet.h"
#include "prompt/spoken.h"
#include "screen/screen_reader.h"

using model::LETTER_NAMES;

namespace settings {

std::string letter_spoken_line(int grade, int column) {
    // Names are two characters wide: grade 3 reads positions 6 and 7.
    std::string words(text::trim_blanks(LETTER_NAMES.substr(2 * static_cast<std::size_t>(grade), 2)));
    const char* heading = column == 0 ? "All Entries" : model::percentage_mode() ? "Total Grade" : "Total Points";
    words.append(", ").append(heading).append(": ");
    double value = model::sheet.letters.threshold[static_cast<std::size_t>(column)][static_cast<std::size_t>(grade)];
    if (value == -1.0) return words + "blank.";
    char number[32];
    // %.6g drops trailing zeros: 87.0 is spoken as "87".
    std::snprintf(number, sizeof number, "%.6g", value);
    return words + number + ".";
}

void speak_letter_focus(int grade, int column, int row, int col) {
    if (!screen::screen_reader_on()) return;
    prompt::speak_focus(letter_spoken_line(grade, column), row, col);
}

}  // namespace settings
