// Internal to the screen folder: how each code page 437 byte is drawn.
#pragma once

// The Unicode character of a CP437 byte.
char32_t cp437_to_unicode(unsigned char byte);
// A plain ASCII stand-in for terminals without UTF-8.
char cp437_to_ascii(unsigned char byte);
