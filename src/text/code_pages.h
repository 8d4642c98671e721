// The single-byte character sets: code page 437, as the screen draws each
// byte and as older programs stored accented letters in gradesheets and
// text files, and Windows-1252, as spreadsheets on Windows write text.
#pragma once

namespace text {

// The Unicode character of a CP437 byte.
char32_t cp437_to_unicode(unsigned char byte);
// A plain ASCII stand-in for terminals without UTF-8.
char cp437_to_ascii(unsigned char byte);

// The code point of a Windows-1252 byte; the five bytes the set leaves
// undefined give U+FFFD.
char32_t windows1252_code_point(unsigned char byte);

}  // namespace text
