#include "grading/cell_format.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "model/gradesheet.h"

using model::CELL_WIDTH;

namespace grading {

namespace {

// Right-aligns length characters of text in six; false when wider.
bool right_aligned(char* six, const char* text, std::size_t length) {
    if (length > CELL_WIDTH) return false;
    std::memset(six, ' ', CELL_WIDTH - length);
    std::memcpy(six + CELL_WIDTH - length, text, length);
    return true;
}

// The common case without the general conversion: a value from 0 up to a
// million whose tenths (or units) are plainly not a tie, so rounding the
// product to the nearest whole number gives what printf gives. Anything
// within a millionth of a tie is left to the general conversion.
bool quick_fixed_six(char* six, double value, int decimals, bool& wider) {
    if (!(value >= 0.0 && value < 1.0e6) || std::signbit(value)) return false;
    double scaled = decimals == 1 ? value * 10.0 : value;
    double units = std::floor(scaled);
    double fraction = scaled - units;
    if (std::fabs(fraction - 0.5) < 1.0e-6) return false;
    long long n = static_cast<long long>(units) + (fraction > 0.5 ? 1 : 0);
    char text[16];
    char* end = text + sizeof text;
    char* at = end;
    if (decimals == 1) {
        *--at = static_cast<char>('0' + n % 10);
        *--at = '.';
        n /= 10;
    }
    do {
        *--at = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    wider = !right_aligned(six, at, static_cast<std::size_t>(end - at));
    return true;
}

// "%6.*f" of value, converted exactly as printf does; false when the text
// would be wider than six characters.
bool fixed_six(char* six, double value, int decimals) {
    bool wider = false;
    if (quick_fixed_six(six, value, decimals, wider)) return !wider;
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc{} && right_aligned(six, text, static_cast<std::size_t>(end - text));
}

}  // namespace

void format_six(char* six, double value, bool whole) {
    if (!std::isfinite(value)) value = 0.0;
    if (value >= 999999.5) value = 999999.0;
    if (fixed_six(six, value, whole ? 0 : 1) || fixed_six(six, value, 0)) return;
    fixed_six(six, 0.0, 0);
}

void put_cell(std::string& line, int column, const char* six) {
    std::memcpy(model::cell_data(line, column), six, CELL_WIDTH);
}

}  // namespace grading
