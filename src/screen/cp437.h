// How each code page 437 byte is drawn; the gradesheet reader also reads
// the accented letters older programs stored as such bytes through it.
#pragma once

namespace screen {

// The Unicode character of a CP437 byte.
char32_t cp437_to_unicode(unsigned char byte);
// A plain ASCII stand-in for terminals without UTF-8.
char cp437_to_ascii(unsigned char byte);

}  // namespace screen
