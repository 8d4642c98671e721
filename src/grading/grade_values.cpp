#include <charconv>
#include <cmath>
#include <cstring>

#include "grading/cell_format.h"
#include "grading/compute.h"
#include "model/gradesheet.h"
#include "model/text.h"

double entry_value(std::string_view cell) {
    double letter = letter_to_percent(cell.substr(4, 2), 0);
    if (letter != -1.0) return letter;
    return parse_number(cell.substr(0, CELL_WIDTH));
}

namespace {

double scaled(double value, char operation, double operand, int direction) {
    if (operation == '*') {
        if (direction == 0) return value * operand;
        return operand == 0.0 ? 0.0 : value / operand;  // undoing *0 cannot recover the value
    }
    bool adds = (operation == '+') == (direction == 0);
    return adds ? value + operand : value - operand;
}

}  // namespace

double apply_scale(double value, int column, int direction) {
    std::string_view scale = column_scale(column);
    if (scale[4] == '+' && scale[5] == '0') return value;
    double result = value;
    std::size_t at = scale.find_first_of("*+-");
    if (at != std::string_view::npos) {
        double operand = parse_number(scale.substr(at + 1));
        if (operand >= 0.0) result = scaled(value, scale[at], operand, direction);
    }
    return result > 0.0 ? result : 0.0;
}

double round_tenth(double value) {
    // Tenths are counted in 64 bits: a 16-bit count would wrap from 3276.8 on.
    double tenths = value * 10.0 + 0.5;
    if (!(std::fabs(tenths) < 9.0e18)) return value;
    return static_cast<double>(static_cast<long long>(tenths)) / 10.0;
}

std::string_view letter_for_value(int table_column, double value) {
    if (!(value > 0.0) || table_column < 0 || table_column > 1) return "  ";
    const LetterTable& table = sheet.letters;
    for (int i = 0; i < GRADE_COUNT - 1; ++i)
        if (table.threshold[table_column][i] <= value && table.threshold[1][i] != -1.0)
            return LETTER_NAMES.substr(2 * i, 2);
    return "  ";
}

namespace {

// "%6.*f" of value through to_chars, which converts exactly as printf does;
// false when the text would be wider than six characters.
bool fixed_six(char* six, double value, int decimals) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::size_t length = static_cast<std::size_t>(end - text);
    if (error != std::errc{} || length > CELL_WIDTH) return false;
    std::memset(six, ' ', CELL_WIDTH - length);
    std::memcpy(six + CELL_WIDTH - length, text, length);
    return true;
}

}  // namespace

void format_six(char* six, double value, bool whole) {
    if (!std::isfinite(value)) value = 0.0;
    if (value >= 999999.5) value = 999999.0;
    if (fixed_six(six, value, whole ? 0 : 1) || fixed_six(six, value, 0)) return;
    fixed_six(six, 0.0, 0);
}

void put_cell(std::string& line, int column, const char* six) {
    line.replace(static_cast<std::size_t>(cell_position(column)), CELL_WIDTH, six, CELL_WIDTH);
}
