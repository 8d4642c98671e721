// The terminal back end (ncursesw). Only this folder includes curses.
#pragma once

#include <chrono>
#include <cstdio>

namespace screen {

// Checks that standard input and output are a terminal, then takes it
// over. On failure a line goes to standard error, the terminal is left
// untouched and false is returned.
bool open_terminal_screen();

// While the terminal taken over is smaller than 80x25: asks it to grow,
// shows the size notice and waits for a resize. False when the user left
// with Esc or q instead.
bool wait_for_large_window();

// Restores the terminal; safe to call more than once.
void close_terminal_screen();

// For the tests and benchmarks, which point the back end at pipes and files:
// takes over the terminal of the given type (nullptr: $TERM) on the streams,
// without the size check or signal handlers. False for an unknown type.
bool open_terminal_on(const char* term_name, FILE* out, FILE* in);
// The clock that paces showing work in progress (nullptr: the real one).
using TerminalClock = std::chrono::steady_clock::time_point (*)();
void set_terminal_clock(TerminalClock clock);
// Called each time the back end has shown the screen and waits for a key.
void set_terminal_wait_hook(void (*hook)());

}  // namespace screen
