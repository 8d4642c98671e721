// The character set of an import file: UTF-8 when every byte sequence is
// well-formed UTF-8, else Windows-1252 (the single-byte set spreadsheets on
// many systems write by default). Both become gradesheet characters the
// way typed text does: accented letters folded to their plain letters.
#pragma once

#include <string>
#include <string_view>

namespace importer {

// True when bytes are well-formed UTF-8 (plain ASCII is too).
bool is_utf8(std::string_view bytes);

// Windows-1252 bytes as UTF-8; the five bytes the set leaves undefined
// become U+FFFD.
std::string windows1252_to_utf8(std::string_view bytes);

// A file's bytes as gradesheet characters: a leading UTF-8 byte-order mark
// dropped, UTF-8 or else Windows-1252 decoded, accented letters folded and
// any other character of 128 or more '?'. Control characters stay.
std::string import_text(std::string_view bytes);

}  // namespace importer
