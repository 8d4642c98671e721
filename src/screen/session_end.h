// Ending the program from outside: SIGHUP, SIGTERM and SIGINT only set a
// flag, the terminal's key read returns on it, and the program ends in its
// ordinary flow, where the gradesheet can still be written out.
#pragma once

#include <stdexcept>

namespace screen {

// Thrown by read_key when the session ends from outside: signal is the
// signal that ended it, 0 when the terminal can no longer be read.
struct SessionEnded : std::runtime_error {
    explicit SessionEnded(int signal_number)
        : std::runtime_error(signal_number != 0 ? "ended by a signal" : "the terminal can no longer be read"),
          signal(signal_number) {}
    int signal;
};

// Installs the handlers of SIGHUP, SIGTERM and SIGINT, except for a signal
// the program was started with ignored.
void catch_end_signals();

// The first end signal received; 0 while none came.
int end_signal_received();

// Counts the terminal's size changes (SIGWINCH) from now on.
void catch_resize_signal();
// How many size changes came so far; a new count means the terminal may
// have lost what it showed, whatever size it ended at.
unsigned resize_count();

enum class Wake { INPUT, END, RESIZE };
// Waits until descriptor has something to read (or has hung up), an end
// signal has come (also one that came before the call: END) or the
// terminal was resized since the count seen_resizes (RESIZE).
Wake wait_for_input_or_end(int descriptor, unsigned seen_resizes);

// Gives the signal back its default action and raises it, so whoever
// started the program sees how it ended.
[[noreturn]] void end_by_signal(int signal_number);

}  // namespace screen
