// The memory back end: the screen stays a 25x80 grid of raw bytes and keys
// come from a queue. Used by the tests to run the whole program.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace screen {

// Thrown by read_key when a test's key queue runs dry, so a test that
// expects more keys than it gave fails at once instead of hanging.
struct KeysExhausted : std::runtime_error {
    KeysExhausted() : std::runtime_error("the test's key queue ran dry: the program wanted another key") {}
};

// Selects the memory back end, empties the key queue, clears the grid and
// gives free_memory the machine's figure again.
void use_memory_screen(ScreenType type = SCREEN_MONOCHROME);

void feed_key(int code);            // an ordinary key code
void feed_scan(int scan);           // an extended key: 0, then the scan code
void feed_text(std::string_view text);  // each character as a key
int keys_pending();

// How often flush_screen was called since use_memory_screen; the hook, when
// set, runs at each of them (a test looks at what the screen showed then).
// use_memory_screen drops the hook.
int screen_flushes();
void set_flush_hook(void (*hook)());

std::string screen_row(int row);    // the 80 characters of a row
std::string screen_text(int row, int col, int count);
int screen_attr(int row, int col);
bool is_highlighted(int row, int col);

}  // namespace screen
