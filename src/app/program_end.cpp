#include "app/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "app/program.h"
#include "files/recovery.h"
#include "screen/session_end.h"
#include "screen/terminal.h"

using files::RecoveryOutcome;
using screen::SessionEnded;

namespace app {

namespace {

// Enough for the recovery copy of the largest gradesheet to be written.
constexpr std::size_t RESERVE_BYTES = 8u << 20;
char* reserve = nullptr;
std::terminate_handler earlier_terminate = nullptr;

void out_of_memory() {
    delete[] reserve;
    reserve = nullptr;
    throw std::bad_alloc();
}

// The copy, even when it too runs out of memory (then it failed).
RecoveryOutcome recovery_copy() {
    try {
        return files::write_recovery_copy(program_storage()).outcome;
    } catch (const std::bad_alloc&) {
        return RecoveryOutcome::FAILED;
    }
}

// The terminal given back after the copy, then the line that tells: why
// (empty for an end from outside) and where the unsaved work went.
void end_with_recovery_copy(const char* why) {
    RecoveryOutcome outcome = recovery_copy();
    screen::close_terminal_screen();
    std::string prefix = std::string("gradebook: ") + why + (*why != '\0' ? "; " : "");
    if (outcome == RecoveryOutcome::WRITTEN)
        std::fprintf(stderr, "%sthe unsaved gradesheet was written to %s\n", prefix.c_str(), files::recovery_path().c_str());
    else if (outcome == RecoveryOutcome::FAILED)
        std::fprintf(stderr, "%sthe unsaved gradesheet could not be written to %s\n", prefix.c_str(),
                     files::recovery_path().c_str());
    else if (*why != '\0')
        std::fprintf(stderr, "gradebook: %s\n", why);
}

constexpr const char* OUT_OF_MEMORY = "out of memory";

// An exception where none may pass ends the program at once; one from a
// failed allocation still writes the recovery copy first.
[[noreturn]] void terminate_after_recovery_copy() {
    try {
        if (std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
        end_with_recovery_copy(OUT_OF_MEMORY);
        std::_Exit(1);
    } catch (...) {
    }
    if (earlier_terminate != nullptr) earlier_terminate();
    std::abort();
}

}  // namespace

void prepare_for_out_of_memory() {
    if (reserve == nullptr) reserve = new char[RESERVE_BYTES];
    std::set_new_handler(out_of_memory);
    std::terminate_handler earlier = std::set_terminate(terminate_after_recovery_copy);
    if (earlier != terminate_after_recovery_copy) earlier_terminate = earlier;
}

int run_to_the_end(std::string_view start_file) {
    try {
        if (!screen::wait_for_large_window()) {
            screen::close_terminal_screen();
            std::fprintf(stderr, "gradebook: the window stayed smaller than 80 x 25; make it larger "
                                 "(resize -s 25 80) and start again\n");
            return 0;
        }
        run_program(start_file);
    } catch (const SessionEnded& end) {
        end_with_recovery_copy("");
        if (end.signal != 0) screen::end_by_signal(end.signal);
        return 1;
    } catch (const std::bad_alloc&) {
        end_with_recovery_copy(OUT_OF_MEMORY);
        return 1;
    } catch (const std::exception& failure) {
        // Whatever went wrong, the teacher gets the terminal back.
        screen::close_terminal_screen();
        std::fprintf(stderr, "gradebook: %s\n", failure.what());
        return 1;
    }
    screen::close_terminal_screen();
    return 0;
}

}  // namespace app
