#include "text/charset.h"

#include "text/text.h"

namespace text {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

}  // namespace

void append_utf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

namespace {


// The case of a letter: upper, lower, or no letter at all.
enum class Case { NONE, UPPER, LOWER };

Case ascii_case(int byte) {
    if (byte >= 'A' && byte <= 'Z') return Case::UPPER;
    if (byte >= 'a' && byte <= 'z') return Case::LOWER;
    return Case::NONE;
}

// Code page 437 puts its letters at 128 to 165 and ß at 225; the rest of
// the high half is symbols, box and line characters and Greek.
Case dos_case(unsigned char byte) {
    switch (byte) {
        case 128: case 142: case 143: case 144: case 146: case 153: case 154: case 165: return Case::UPPER;
        case 225: return Case::LOWER;
        default: break;
    }
    if ((byte >= 129 && byte <= 152) || (byte >= 160 && byte <= 164)) return Case::LOWER;
    return Case::NONE;
}

Case windows_case(unsigned char byte) {
    switch (byte) {
        case 138: case 140: case 142: case 159: return Case::UPPER;
        case 154: case 156: case 158: return Case::LOWER;
        case 215: case 247: return Case::NONE;
        default: break;
    }
    if (byte >= 192 && byte <= 222) return Case::UPPER;
    if (byte >= 223) return Case::LOWER;
    return Case::NONE;
}

bool windows_undefined(unsigned char byte) {
    return byte == 129 || byte == 141 || byte == 143 || byte == 144 || byte == 157;
}

// The case shared by the letters on both sides of bytes[i]; NONE when
// either is no ASCII letter or they differ.
Case neighbours_case(std::string_view bytes, std::size_t i) {
    if (i == 0 || i + 1 >= bytes.size()) return Case::NONE;
    Case before = ascii_case(static_cast<unsigned char>(bytes[i - 1]));
    Case after = ascii_case(static_cast<unsigned char>(bytes[i + 1]));
    return before == after ? before : Case::NONE;
}

// True when the letter before bytes[i] is of the case given.
bool after_letter(std::string_view bytes, std::size_t i, Case letter_case) {
    return i > 0 && ascii_case(static_cast<unsigned char>(bytes[i - 1])) == letter_case;
}

// Windows-1252 punctuation that may stand right after a letter: closing
// quotes (also the German “), the ellipsis, dashes, the trade mark sign.
bool follows_letters(unsigned char byte) {
    return byte == 133 || byte == 146 || byte == 147 || byte == 148 || byte == 150 || byte == 151 || byte == 153 ||
           byte == 155;
}

// +1 when bytes[i] reads better as code page 437, -1 as Windows-1252.
int dos_evidence(std::string_view bytes, std::size_t i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (windows_undefined(byte)) return 1;
    Case dos = dos_case(byte), windows = windows_case(byte), around = neighbours_case(bytes, i);
    if (dos == Case::NONE) return windows == Case::NONE && byte < 160 ? 0 : -1;
    // An apostrophe in a name (O'Brien) is as likely as a letter there.
    if (byte == 145 || byte == 146) return 0;
    if (windows == Case::NONE && around == Case::NONE)
        return after_letter(bytes, i, dos) && !follows_letters(byte) ? 1 : 0;
    if (around == Case::NONE) return 0;
    if (around == dos && around != windows) return 1;
    if (around == windows && around != dos) return -1;
    return 0;
}

// The plain form of the punctuation and ligatures a name may hold; empty
// for any other code point.
std::string_view plain_punctuation(char32_t code_point) {
    switch (code_point) {
        case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0x00B4: case 0x02BC: return "'";
        case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: case 0x00AB: case 0x00BB: return "\"";
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: return "-";
        case 0x00A0: case 0x2002: case 0x2003: case 0x2007: case 0x2009: case 0x202F: case 0x3000: return " ";
        case 0x00DF: return "ss";
        case 0x00C6: return "AE";
        case 0x00E6: return "ae";
        case 0x0152: return "OE";
        case 0x0153: return "oe";
        default: return "";
    }
}

// The plain form of a character beyond ASCII: with punctuation, the plain
// punctuation and ligatures first; then its plain letter, or '?'.
void append_plain(std::string& out, char32_t code_point, bool punctuation) {
    if (code_point >= 0x300 && code_point <= 0x36F) return;  // a combining accent
    std::string_view plain = punctuation ? plain_punctuation(code_point) : "";
    if (!plain.empty()) {
        out += plain;
        return;
    }
    char letter = plain_latin_letter(code_point);
    out += letter == '\0' ? '?' : letter;
}

std::string fold_utf8(std::string_view bytes, bool punctuation) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t code_point = 0;
        std::size_t length = decode_utf8(bytes, i, code_point);
        if (length == 0) {
            out += '?';
            ++i;
            continue;
        }
        i += length;
        if (code_point < 0x80) out += static_cast<char>(code_point);
        else append_plain(out, code_point, punctuation);
    }
    return out;
}

}  // namespace

std::size_t utf8_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

std::size_t decode_utf8(std::string_view bytes, std::size_t i, char32_t& code_point) {
    // By length: the bits of the lead byte, the least code point that needs it.
    constexpr unsigned char LEAD_BITS[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    constexpr char32_t LEAST[5] = {0, 0, 0x80, 0x800, 0x10000};
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    std::size_t length = utf8_length(byte(i));
    if (length == 0 || i + length > bytes.size()) return 0;
    code_point = byte(i) & LEAD_BITS[length];
    for (std::size_t k = 1; k < length; ++k) {
        if (!is_utf8_continuation(byte(i + k))) return 0;
        code_point = (code_point << 6) | (byte(i + k) & 0x3F);
    }
    bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    if (code_point < LEAST[length] || code_point > 0x10FFFF || surrogate) return 0;
    return length;
}

bool is_utf8(std::string_view bytes) {
    char32_t code_point = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = decode_utf8(bytes, i, code_point);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string single_byte_to_utf8(std::string_view bytes, char32_t (*code_point)(unsigned char)) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) out += ch;
        else append_utf8(out, code_point(byte));
    }
    return out;
}

std::string utf16_to_utf8(std::string_view bytes, bool big_endian) {
    auto unit = [&](std::size_t i) {
        auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(big_endian ? (a << 8) | b : (b << 8) | a);
    };
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t first = unit(i);
        if (first >= 0xD800 && first <= 0xDBFF && i + 3 < bytes.size()) {
            char32_t second = unit(i + 2);
            if (second >= 0xDC00 && second <= 0xDFFF) {
                append_utf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                i += 2;
                continue;
            }
        }
        append_utf8(out, first >= 0xD800 && first <= 0xDFFF ? REPLACEMENT : first);
    }
    if (i < bytes.size()) append_utf8(out, REPLACEMENT);
    return out;
}

bool reads_as_code_page_437(std::string_view bytes) {
    int dos = 0, windows = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) continue;
        int evidence = dos_evidence(bytes, i);
        dos += evidence > 0;
        windows += evidence < 0;
    }
    return dos > windows;
}

std::string fold_utf8_to_plain_text(std::string_view bytes) { return fold_utf8(bytes, true); }

std::string fold_utf8_to_ascii(std::string_view bytes) { return fold_utf8(bytes, false); }

}  // namespace text
