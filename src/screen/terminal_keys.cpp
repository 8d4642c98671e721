#include "screen/terminal_keys.h"

#define NCURSES_WIDECHAR 1
// curses calls its opaque terminal record "struct screen", the name of this
// folder's namespace; the record is only ever handled through a pointer.
#define screen curses_screen
#include <curses.h>
#undef screen

#include <map>
#include <string>

#include "screen/screen.h"
#include "text/charset.h"
#include "text/text.h"

namespace screen {

namespace {

// How long the rest of an escape sequence or of a UTF-8 character may take
// to arrive once its first byte is in (the same as the Esc delay).
constexpr int SEQUENCE_WAIT_MS = 25;
constexpr int MAX_SEQUENCE = 32;

std::map<int, int> extra_keys;  // curses codes of Ctrl-arrows and the like

// Scan codes of ALT-letter, a..z.
constexpr int ALT_SCAN[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The keypad in application mode: Esc O and one of these finals.
constexpr std::string_view KEYPAD_FINALS = "MXjklmnopqrstuvwxy";
constexpr std::string_view KEYPAD_CHARS = "\r=*+,-./0123456789";

// The next input byte or key, waiting at most wait_ms; ERR when none came.
int read_within(int wait_ms) {
    timeout(wait_ms);
    int ch = getch();
    timeout(-1);
    return ch;
}

int extended(int scan_code, int& scan) {
    scan = scan_code;
    return 0;
}

int alt_letter(int ch, int& scan) {
    if (ch >= 'A' && ch <= 'Z') ch = ch - 'A' + 'a';
    if (ch < 'a' || ch > 'z') return -1;
    return extended(ALT_SCAN[ch - 'a'], scan);
}

// The keys of the key table as the common terminals send them, for terminal
// descriptions that do not name them: final byte, then "" (plain) or "5"
// (Ctrl) as the modifier parameter.
int cursor_key(char final, const std::string& modifier, int& scan) {
    if (modifier.empty() || modifier == "1") {
        switch (final) {
            case 'A': return extended(SCAN_UP, scan);
            case 'B': return extended(SCAN_DOWN, scan);
            case 'C': return extended(SCAN_RIGHT, scan);
            case 'D': return extended(SCAN_LEFT, scan);
            case 'H': return extended(SCAN_HOME, scan);
            case 'F': return extended(SCAN_END, scan);
            default: return -1;
        }
    }
    if (modifier == "5") {
        switch (final) {
            case 'C': return extended(SCAN_CTRL_RIGHT, scan);
            case 'D': return extended(SCAN_CTRL_LEFT, scan);
            case 'H': return extended(SCAN_CTRL_HOME, scan);
            case 'F': return extended(SCAN_CTRL_END, scan);
            default: return -1;
        }
    }
    return -1;
}

// Esc [ number ~ (the editing keys and F1 of the VT220 layout).
int tilde_key(const std::string& params, int& scan) {
    static const std::map<std::string, int> TILDE = {
        {"1", SCAN_HOME}, {"2", SCAN_INS}, {"3", SCAN_DEL}, {"4", SCAN_END}, {"5", SCAN_PGUP},
        {"6", SCAN_PGDN}, {"7", SCAN_HOME}, {"8", SCAN_END}, {"11", SCAN_F1}};
    auto found = TILDE.find(params);
    return found == TILDE.end() ? -1 : extended(found->second, scan);
}

// Reads the parameter and intermediate bytes and the final byte of a control
// sequence whose introducer has been read. False when it broke off; a byte
// that cannot belong to it is left for the next read.
bool read_sequence(std::string& params, int& final) {
    for (int i = 0; i < MAX_SEQUENCE; ++i) {
        int ch = read_within(SEQUENCE_WAIT_MS);
        if (ch >= 0x20 && ch <= 0x3F) {
            params += static_cast<char>(ch);
            continue;
        }
        if (ch >= 0x40 && ch <= 0x7E) {
            final = ch;
            return true;
        }
        if (ch != ERR) ungetch(ch);
        return false;
    }
    return false;
}

// Esc [ ...: a key of the table, else the whole sequence is dropped.
int csi_key(int& scan) {
    std::string params;
    int final = 0;
    if (!read_sequence(params, final)) return -1;
    if (final == '~') return tilde_key(params, scan);
    // The Linux console's F1 to F5: Esc [ [ and a letter.
    if (final == '[' && params.empty()) {
        int letter = read_within(SEQUENCE_WAIT_MS);
        if (letter == 'A') return extended(SCAN_F1, scan);
        // B to E (F2 to F5) are dropped; any other byte was never part of it.
        if (letter != ERR && (letter < 0x40 || letter > 0x7E)) ungetch(letter);
        return -1;
    }
    std::string modifier = params.starts_with("1;") ? params.substr(2) : params;
    return cursor_key(static_cast<char>(final), modifier, scan);
}

// Esc O ...: the keypad's characters, the cursor keys and F1; Esc O alone
// stays ALT-O.
int ss3_key(int& scan) {
    int ch = read_within(SEQUENCE_WAIT_MS);
    if (ch == ERR) return alt_letter('O', scan);
    std::string modifier;
    int final = ch;
    if (ch >= 0x20 && ch <= 0x3F) {
        ungetch(ch);
        if (!read_sequence(modifier, final)) return -1;
    } else if (ch < 0x40 || ch > 0x7E) {
        ungetch(ch);
        return alt_letter('O', scan);
    }
    if (modifier.empty()) {
        size_t keypad = KEYPAD_FINALS.find(static_cast<char>(final));
        if (keypad != std::string_view::npos) return KEYPAD_CHARS[keypad];
        if (final == 'P') return extended(SCAN_F1, scan);
    }
    return cursor_key(static_cast<char>(final), modifier, scan);
}

// A byte of 128 or more: the start of a UTF-8 character when the rest
// follows at once, which gives its plain letter; else a meta key. The
// bytes are read one by one, and text/ says how many make the character
// and whether they are one.
int high_byte(int lead, bool utf8_locale, int& scan) {
    std::size_t length = text::utf8_length(static_cast<unsigned char>(lead));
    std::string bytes(1, static_cast<char>(lead));
    while (length > 1 && bytes.size() < length) {
        int ch = read_within(SEQUENCE_WAIT_MS);
        if (!text::is_utf8_continuation(ch)) {
            if (ch != ERR) ungetch(ch);
            break;
        }
        bytes += static_cast<char>(ch);
    }
    char32_t code = 0;
    if (length > 1 && bytes.size() == length) {
        char letter = text::decode_utf8(bytes, 0, code) == length ? text::plain_latin_letter(code) : '\0';
        return letter != 0 ? letter : -1;
    }
    // The dropped continuation bytes read so far belong to nothing typed.
    if (utf8_locale || bytes.size() > 1) return -1;
    return alt_letter(lead - 128, scan);
}

// Esc Esc: a second Esc, or the Esc that terminals put before a key's own
// sequence for Alt with that key (Alt-Up as Esc Esc [ A), which is dropped.
int after_two_escapes() {
    int next = read_within(0);
    if (next == '[' || next == 'O') {
        int ignored = 0;
        if (next == '[') csi_key(ignored);
        else ss3_key(ignored);
        return -1;
    }
    if (next != ERR) ungetch(next);
    ungetch(CODE_ESC);
    return CODE_ESC;
}

// An Esc that curses did not turn into a key: Esc alone, ALT-letter, or a
// sequence the terminal description does not name.
int after_escape(int& scan) {
    int next = read_within(0);  // curses has already waited the Esc delay
    if (next == ERR) return CODE_ESC;
    if (next == '[') return csi_key(scan);
    if (next == 'O') return ss3_key(scan);
    if (alt_letter(next, scan) == 0) return 0;
    if (next == CODE_ESC) return after_two_escapes();
    // Alt with any other key (a digit, Enter, Backspace, an accented
    // letter, a key curses named): no key of the table, so neither the Esc
    // nor the key may act.
    int ignored = 0;
    if (next >= 128 && next < 256) high_byte(next, true, ignored);
    return -1;
}

void bind_extended_key(const char* capability, int scan_code) {
    char* sequence = tigetstr(capability);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return;
    int code = key_defined(sequence);
    if (code > 0) extra_keys[code] = scan_code;
}

}  // namespace

void bind_terminal_keys() {
    for (char final : KEYPAD_FINALS) {
        char sequence[] = {'\033', 'O', final, '\0'};
        define_key(sequence, 0);
    }
    extra_keys.clear();
    bind_extended_key("kLFT5", SCAN_CTRL_LEFT);
    bind_extended_key("kRIT5", SCAN_CTRL_RIGHT);
    bind_extended_key("kHOM5", SCAN_CTRL_HOME);
    bind_extended_key("kEND5", SCAN_CTRL_END);
}

int terminal_key_code(int ch, bool utf8_locale, int& scan) {
    switch (ch) {
        case '\n': case '\r': case KEY_ENTER: return CODE_ENTER;
        case KEY_BACKSPACE: case 127: case 8: return CODE_BACKSPACE;
        case 27: return after_escape(scan);
        case KEY_F(1): return extended(SCAN_F1, scan);
        case KEY_UP: return extended(SCAN_UP, scan);
        case KEY_DOWN: return extended(SCAN_DOWN, scan);
        case KEY_LEFT: return extended(SCAN_LEFT, scan);
        case KEY_RIGHT: return extended(SCAN_RIGHT, scan);
        case KEY_HOME: case KEY_FIND: return extended(SCAN_HOME, scan);
        case KEY_END: case KEY_SELECT: return extended(SCAN_END, scan);
        case KEY_PPAGE: return extended(SCAN_PGUP, scan);
        case KEY_NPAGE: return extended(SCAN_PGDN, scan);
        case KEY_IC: return extended(SCAN_INS, scan);
        case KEY_DC: return extended(SCAN_DEL, scan);
        default: break;
    }
    auto found = extra_keys.find(ch);
    if (found != extra_keys.end()) return extended(found->second, scan);
    if (ch >= 32 && ch <= 126) return ch;
    if (ch >= 128 && ch < 256) return high_byte(ch, utf8_locale, scan);
    return -1;
}

}  // namespace screen
