// Character sets of text files other programs write: UTF-8, UTF-16,
// Windows-1252 and the PC's code page 437, all turned into UTF-8 and then
// into the gradesheet's plain ASCII. Pure routines; the code page 437 table
// itself is the screen's, passed in as a function.
#pragma once

#include <string>
#include <string_view>

namespace text {

// True when bytes are well-formed UTF-8 (plain ASCII is too).
bool is_utf8(std::string_view bytes);

// The code point of a Windows-1252 byte; the five bytes the set leaves
// undefined give U+FFFD.
char32_t windows1252_code_point(unsigned char byte);

// Bytes of a single-byte character set as UTF-8, each byte through
// code_point.
std::string single_byte_to_utf8(std::string_view bytes, char32_t (*code_point)(unsigned char));

// UTF-16 bytes (without their byte-order mark) as UTF-8; a lone surrogate
// or an odd last byte gives U+FFFD.
std::string utf16_to_utf8(std::string_view bytes, bool big_endian);

// True when the bytes 128 to 255 of text that is not UTF-8 read better as
// code page 437 (as DOS programs wrote letters) than as Windows-1252:
// bytes Windows-1252 leaves undefined, and letters whose case matches the
// letters around them, count for the one or the other.
bool reads_as_code_page_437(std::string_view bytes);

// UTF-8 text as plain ASCII for names and scores: typographic quotes and
// apostrophes, dashes and no-break spaces become ' " - and a blank; ß
// becomes ss, Æ AE, æ ae, Œ OE, œ oe; other accented Latin letters their
// plain letter (combining accents dropped); anything else '?'.
std::string fold_utf8_to_plain_text(std::string_view bytes);

}  // namespace text
