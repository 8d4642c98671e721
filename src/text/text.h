// The pure text routines, below every subsystem: numbers read from text (a
// text that is not one gives -1.0; no accepted value is negative), blanks
// and padding, letter case, typed file names, the plain letter of an
// accented one (character sets: text/charset.h). Nothing here knows the
// gradesheet, so the screen may use it as well as the model.
#pragma once

#include <cstddef>
#include <string>
#include <optional>
#include <string_view>

namespace text {

// Examines exactly text.size() characters: leading blanks, digits, one point.
double parse_number(std::string_view text);

// True when text holds nothing but blanks (or nothing at all).
inline bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A scale as typed on the Scale line or the bar graph: '*', '+' or '-' and a
// number. scale_operand gives the number, or -1.0 for any other text.
inline bool is_scale_operator(char ch) { return ch == '*' || ch == '+' || ch == '-'; }
double scale_operand(std::string_view text);

// text without its leading and trailing blanks.
std::string_view trim_blanks(std::string_view text);
inline std::string trimmed(std::string_view text) { return std::string(trim_blanks(text)); }

// The text in double quotes opening at line[at], two quotes standing for
// one; at moves past the closing quote. Nothing when no quote opens there
// or it is not closed.
std::optional<std::string> read_quoted(std::string_view line, std::size_t& at);

// a to z become A to Z; every other character stays.
inline char upper_ascii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
inline char lower_ascii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Equal when a to z and A to Z are taken as the same letters.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// text ends in suffix, letters in either case.
bool ends_with_ignoring_case(std::string_view text, std::string_view suffix);

// The characters of a typed file name: letters and digits, and '/' or a
// backslash between directories (a typed name may use either).
inline bool is_letter_or_digit(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}
inline bool is_path_separator(char ch) { return ch == '/' || ch == '\\'; }
// Where the name proper of a typed file name starts: after its last
// separator, or at 0.
inline std::size_t name_part_start(std::string_view typed) {
    std::size_t last_separator = typed.find_last_of("/\\");
    return last_separator == std::string_view::npos ? 0 : last_separator + 1;
}

// a, b, c, d, f as first character become upper case.
void upcase_grade_letter(std::string& text);

// The plain ASCII letter of an accented Latin letter, one for one (é gives
// e, ß gives s, Æ gives A); 0 for any other code point. A gradesheet holds
// ASCII only, so typed and imported letters both go through this.
char plain_latin_letter(char32_t code_point);

// Copies until a NUL was copied or n characters were; then adds a NUL.
char* copy_text(char* destination, const char* source, std::size_t n);

// Padding helpers for the fixed layouts.
std::string pad_right(std::string_view text, std::size_t width);
std::string align_right(std::string_view text, std::size_t width);

}  // namespace text
