// The one home of character sets: the UTF-8 decoder every reader of text
// asks (files, keys, the workbook), and the character sets of text files
// other programs write: UTF-8, UTF-16, Windows-1252 and the PC's code page
// 437 (tables in text/code_pages.h), all turned into UTF-8 and then into
// the gradesheet's plain ASCII. Pure routines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// The length of the UTF-8 character a byte starts: 1 for ASCII, 2 to 4,
// 0 when no character starts with it (a continuation byte, C0, C1, F5 and
// above).
std::size_t utf8_length(unsigned char lead);

// True for the bytes that continue a UTF-8 character (0x80 to 0xBF); a
// key code, which may be above 255, is none.
inline bool is_utf8_continuation(int byte) { return byte >= 0x80 && byte <= 0xBF; }

// Length of the well-formed UTF-8 character at bytes[i] (an ASCII byte is
// one), its code point in code_point; 0 when no well-formed character
// starts there: a bad lead or continuation byte, a character cut short,
// an overlong form, a surrogate or a code point beyond U+10FFFF.
std::size_t decode_utf8(std::string_view bytes, std::size_t i, char32_t& code_point);

// True when bytes are well-formed UTF-8 (plain ASCII is too).
bool is_utf8(std::string_view bytes);

// The UTF-8 bytes of one character, added to out.
void append_utf8(std::string& out, char32_t code_point);

// Bytes of a single-byte character set as UTF-8, each byte through
// code_point (a table of text/code_pages.h).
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

// UTF-8 text as gradesheet characters: ASCII stays, an accented Latin letter
// becomes its plain letter (the combining accent of decomposed text is
// dropped), any other character, and each byte of 128 or more that starts
// no well-formed character, gives '?'.
std::string fold_utf8_to_ascii(std::string_view bytes);

}  // namespace text
