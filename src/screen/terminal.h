// The terminal back end (ncursesw). Only this folder includes curses.
#pragma once

// Checks that standard input and output are a terminal of at least 80x25,
// then takes it over. On failure a line goes to standard error, the
// terminal is left untouched and false is returned.
bool open_terminal_screen();

// Restores the terminal; safe to call more than once.
void close_terminal_screen();
