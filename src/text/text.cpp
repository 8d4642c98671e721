/*
 * Reads numbers and quoted strings out of text, trims, pads and compares it, and maps accented
 * Latin letters to ASCII through two lookup tables. The routines keep no state between calls.
 * Failure is told in the return value: -1.0 for numbers, NUL for letters, an empty optional for
 * quotes.
 */
#include "text/text.h"

namespace text {

// Digits gather in value as if there were no point, and the division at the end puts it back.
// Empty or all-blank text gives 0, not -1.0, so a caller that treats blank specially must test for
// it first.
double parse_number(std::string_view text) {
    double value = 0.0;
    double divisor = 1.0;
    bool seen_digit = false;
    bool seen_point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == ' ') {
            // Blanks may only lead: "87 " gives -1.0, so trim first.
            if (seen_digit || seen_point) return -1.0;
        } else if (ch == '.') {
            if (seen_point) return -1.0;
            seen_point = true;
            if (i + 1 == text.size()) break;
            // The rest of the text is counted as decimals at once: "87.5" gives divisor 10 and
            // value 875, hence 87.5. Anything but a digit after the point returns -1.0, so no
            // other character is counted.
            for (std::size_t k = i + 1; k < text.size(); ++k) divisor *= 10.0;
        } else if (ch >= '0' && ch <= '9') {
            seen_digit = true;
            value = value * 10.0 + (ch - '0');
        } else {
            return -1.0;
        }
    }
    return value / divisor;
}

double scale_operand(std::string_view text) {
    if (text.size() < 2 || !is_scale_operator(text[0])) return -1.0;
    return parse_number(text.substr(1));
}

// The result is a view into the caller's characters and must not outlive them.
std::string_view trim_blanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

std::string pad_right(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// Text that is too long loses its start, where pad_right cuts the end: "12345" in width 3 gives
// "345".
std::string align_right(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_ascii(a[i]) != upper_ascii(b[i])) return false;
    return true;
}

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
    // The size test must come first; without it the subtraction would wrap around and substr would
    // throw.
    return text.size() >= suffix.size() && equal_ignoring_case(text.substr(text.size() - suffix.size()), suffix);
}

void upcase_grade_letter(std::string& text) {
    if (text.empty()) return;
    char ch = text[0];
    if (ch == 'a' || ch == 'b' || ch == 'c' || ch == 'd' || ch == 'f') text[0] = upper_ascii(ch);
}

// destination needs room for n + 1 characters, since the closing NUL may land at destination[n].
char* copy_text(char* destination, const char* source, std::size_t n) {
    std::size_t i = 0;
    for (; i < n; ++i) {
        destination[i] = source[i];
        if (source[i] == '\0') return destination;
    }
    destination[i] = '\0';
    return destination;
}

namespace {

// The ASCII letter of each code point of the Latin blocks, '?' where the
// code point is no letter: U+00C0-U+024F, then U+1E00-U+1EFF.
constexpr char32_t LATIN_FIRST = 0xC0;
// The position is the code point less LATIN_FIRST, so one character added or dropped shifts every
// later letter. U+00E9 is at 0xE9 - 0xC0 = 41, an 'e'.
constexpr std::string_view LATIN =
    "AAAAAAACEEEEIIIIDNOOOOO?OUUUUYTsaaaaaaaceeeeiiiidnooooo?ouuuuyty"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"
    "bBBb???Cc?DDd????FfG???IKkl??NnOOo??Pp?????tTtTUu?VYyZz?????????"
    "?????D??L??N?AaIiOoUuUuUuUuUu?AaAaAaGgGgKkOoOo??j?D?Gg??NnAaAaOo"
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt??HhNd??ZzAaEeOoOoOoOoYylntj??ACcLTs"
    "z??B??EeJj?qRrYy";
constexpr char32_t LATIN_ADDITIONAL_FIRST = 0x1E00;
constexpr std::string_view LATIN_ADDITIONAL =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"
    "WwWwWwWwWwXxXxYyZzZzZzhtwyasssS?AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy????Yy";

char from_table(std::string_view table, char32_t first, char32_t code_point) {
    if (code_point < first || code_point - first >= table.size()) return '\0';
    return table[code_point - first];
}

}  // namespace

char plain_latin_letter(char32_t code_point) {
    char letter = from_table(LATIN, LATIN_FIRST, code_point);
    if (letter == '\0') letter = from_table(LATIN_ADDITIONAL, LATIN_ADDITIONAL_FIRST, code_point);
    return letter == '?' ? '\0' : letter;
}

// For "a""b" with at on the first quote, the result is a"b and at ends at 6. Without an opening
// quote at stays put; when the closing quote is missing it has already run to the end of the line.
std::optional<std::string> read_quoted(std::string_view line, std::size_t& at) {
    if (at >= line.size() || line[at] != '"') return std::nullopt;
    std::string text;
    for (++at; at < line.size(); ++at) {
        if (line[at] != '"') {
            text += line[at];
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
            text += '"';
            ++at;
        } else {
            ++at;
            return text;
        }
    }
    return std::nullopt;
}

}  // namespace text
