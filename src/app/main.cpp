#include <cstdio>
#include <exception>

#include "app/program.h"
#include "files/recovery.h"
#include "screen/session_end.h"
#include "screen/terminal.h"

namespace {

// Ended from outside (a signal, a terminal that went away): the unsaved
// gradesheet goes to the recovery copy before the terminal is given back.
int end_session(const SessionEnded& end) {
    RecoveryOutcome outcome = write_recovery_copy();
    close_terminal_screen();
    if (outcome == RecoveryOutcome::WRITTEN)
        std::fprintf(stderr, "gradebook: the unsaved gradesheet was written to %s\n", recovery_path().c_str());
    else if (outcome == RecoveryOutcome::FAILED)
        std::fprintf(stderr, "gradebook: the unsaved gradesheet could not be written to %s\n", recovery_path().c_str());
    if (end.signal != 0) end_by_signal(end.signal);
    return 1;
}

}  // namespace

int main() {
    if (!open_terminal_screen()) return 1;
    try {
        run_program();
    } catch (const SessionEnded& end) {
        return end_session(end);
    } catch (const std::exception& failure) {
        // Whatever went wrong, the teacher gets the terminal back.
        close_terminal_screen();
        std::fprintf(stderr, "gradebook: %s\n", failure.what());
        return 1;
    }
    close_terminal_screen();
    return 0;
}
