#include "grading/cell_format.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "model/gradesheet.h"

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
