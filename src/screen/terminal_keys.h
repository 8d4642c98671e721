// Internal to the screen folder: terminal input turned into PC key codes.
#pragma once

namespace screen {

// Run once the terminal is open: the keypad's application-mode sequences are
// taken from curses (so they always mean their characters), and the
// Ctrl-arrow keys are looked up under their extended terminfo names.
void bind_terminal_keys();

// Turns one key from curses into a PC code, reading the rest of an escape
// sequence or of a UTF-8 character when ch starts one. An extended key gives
// 0 and its scan code in scan; -1 means the key is dropped. utf8_locale says
// whether a lone byte of 128 or more is part of a broken character (dropped)
// or a meta key (ALT-letter).
int terminal_key_code(int ch, bool utf8_locale, int& scan);

}  // namespace screen
