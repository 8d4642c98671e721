/*
 * Converts cell text to values, applies or undoes a column's scale, and maps a value back to a
 * letter. Missing or unusable input falls through to a neutral result: the value unscaled, zero,
 * or two blanks.
 */
#include "grading/grade_values.h"

#include <cmath>

#include "model/gradesheet.h"
#include "model/letter_grades.h"

using model::GRADE_COUNT;
using model::LETTER_NAMES;
using model::LetterTable;

namespace grading {

double entry_value(std::string_view cell) {
    double letter = model::letter_to_percent(model::cell_letter(cell), 0);
    if (letter != -1.0) return letter;
    return model::cell_number(cell);
}

namespace {

double scaled(double value, char operation, double operand, int direction) {
    if (operation == '*') {
        if (direction == 0) return value * operand;
        return operand == 0.0 ? 0.0 : value / operand;  // undoing *0 cannot recover the value
    }
    // Undoing swaps the two signs: '-' with direction 1 compares false with false and adds.
    bool adds = (operation == '+') == (direction == 0);
    return adds ? value + operand : value - operand;
}

}  // namespace

double apply_scale(double value, int column, int direction) {
    std::string_view scale = model::column_scale(column);
    if (model::cell_unscaled(scale)) return value;
    double result = value;
    std::size_t at = scale.find_first_of("*+-");
    if (at != std::string_view::npos) {
        double operand = text::parse_number(scale.substr(at + 1));
        if (operand >= 0.0) result = scaled(value, scale[at], operand, direction);
    }
    // Negative results and NaN become 0 in both directions, so 3 under "-5" gives 0 and undoing
    // that gives 5.
    return result > 0.0 ? result : 0.0;
}

double round_tenth(double value) { return static_cast<double>(tenths_half_up(value)) / 10.0; }

std::string_view letter_for_value(int table_column, double value) {
    if (!(value > 0.0) || table_column < 0 || table_column > 1) return "  ";
    const LetterTable& table = model::sheet.letters;
    // The first threshold the value reaches wins. A letter with -1.0 in column 1 is skipped for
    // either column, and the last letter is never returned.
    for (int i = 0; i < GRADE_COUNT - 1; ++i)
        if (table.threshold[table_column][i] <= value && table.threshold[1][i] != -1.0)
            return LETTER_NAMES.substr(2 * i, 2);
    return "  ";
}

}  // namespace grading
