/*
 * Reads numbers and letter grades out of short cell texts and copies strings within a bound. Both
 * readers answer -1.0 for text they do not accept, so callers compare with that value before using
 * the result.
 */
#include "model/text.h"

#include "model/gradesheet.h"

double parse_number(std::string_view text) {
    double value = 0.0;
    double divisor = 1.0;
    bool seen_digit = false;
    bool seen_point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == ' ') {
            // Blanks may only lead: "  85" is 85, while "85 " is refused.
            if (seen_digit || seen_point) return -1.0;
        } else if (ch == '.') {
            if (seen_point) return -1.0;
            seen_point = true;
            if (i + 1 == text.size()) break;
            // Every character after the point counts as a decimal, which holds because the main
            // loop refuses anything there but digits. "12.5" becomes 125 / 10.
            for (std::size_t k = i + 1; k < text.size(); ++k) divisor *= 10.0;
        } else if (ch >= '0' && ch <= '9') {
            seen_digit = true;
            value = value * 10.0 + (ch - '0');
        } else {
            return -1.0;
        }
    }
    // An empty or all-blank text arrives here with value 0 and so counts as 0.0, not as a failure.
    return value / divisor;
}

double letter_to_percent(std::string_view text, int table_column) {
    if (text.empty()) return -1.0;
    int index;
    switch (text[0]) {
        case 'A': index = 1; break;
        case 'B': index = 4; break;
        case 'C': index = 7; break;
        case 'D': index = 10; break;
        case 'F': index = 13; break;
        default: return -1.0;
    }
    if (text.size() > 1 && text[1] != ' ') {
        if (text[1] == '+') {
            --index;
        } else if (text[1] == '-' && text[0] != 'F') {
            ++index;
        } else {
            return -1.0;
        }
    }
    return sheet.letters.threshold[table_column][index];
}

bool column_letter_graded(int column) { return letter_to_percent(column_max(column).substr(4, 2), 0) != -1.0; }

void upcase_grade_letter(std::string& text) {
    if (text.empty()) return;
    char ch = text[0];
    if (ch == 'a' || ch == 'b' || ch == 'c' || ch == 'd' || ch == 'f') text[0] = upper_ascii(ch);
}

// destination needs room for n + 1 characters, since a source of n or more gets its terminator
// after the nth.
char* copy_text(char* destination, const char* source, std::size_t n) {
    std::size_t i = 0;
    for (; i < n; ++i) {
        destination[i] = source[i];
        if (source[i] == '\0') return destination;
    }
    destination[i] = '\0';
    return destination;
}
