/*
 * Turns the raw bytes of a file into plain gradesheet characters. import_text drops a byte-order
 * mark, lets is_utf8 judge the whole remainder, and sends it to the folding either directly or by
 * way of windows1252_to_utf8. The decision is made once per file, so a single malformed sequence
 * makes all of it Windows-1252.
 */
#include "import/charset.h"

#include "text/text.h"

namespace importer {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr char32_t REPLACEMENT = 0xFFFD;

// Code points of the bytes 128 to 159, where Windows-1252 differs from
// Latin-1 (160 to 255 are the same code points).
constexpr char32_t HIGH_CONTROLS[32] = {
    0x20AC, REPLACEMENT, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, REPLACEMENT, 0x017D, REPLACEMENT,
    REPLACEMENT, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, REPLACEMENT, 0x017E, 0x0178,
};

// Length of the well-formed UTF-8 character at bytes[i]; 0 for none.
std::size_t utf8_length(std::string_view bytes, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4                                ? 4
                                                                                       : 0;
    // The length test comes before the loop, so the reads of the following bytes stay inside the
    // text even when a character is cut off at its end.
    if (length == 0 || i + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    unsigned char second = byte(i + 1);
    // The second byte settles these cases: E0 9F would encode less than U+0800, ED A0 starts at
    // U+D800, F0 8F stays below U+10000, and F4 90 is already U+110000.
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second >= 0xA0) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second >= 0x90) return 0;
    return length;
}

// Three bytes are the longest form written, which is enough because the code points passed in end
// at U+FFFD. For example, 0x20AC becomes E2 82 AC and 0xE9 becomes C3 A9.
void append_utf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

}  // namespace

bool is_utf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = utf8_length(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string windows1252_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        auto byte = static_cast<unsigned char>(ch);
        append_utf8(out, byte >= 0x80 && byte < 0xA0 ? HIGH_CONTROLS[byte - 0x80] : char32_t{byte});
    }
    return out;
}

std::string import_text(std::string_view bytes) {
    // Left in, the mark would be folded to a '?' in front of the first field and spoil a header or
    // name there.
    if (bytes.starts_with(BYTE_ORDER_MARK)) bytes.remove_prefix(BYTE_ORDER_MARK.size());
    if (is_utf8(bytes)) return text::fold_utf8_to_ascii(bytes);
    return text::fold_utf8_to_ascii(windows1252_to_utf8(bytes));
}

}  // namespace importer
