#include "screen/session_end.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace screen {

namespace {

constexpr int END_SIGNALS[] = {SIGHUP, SIGTERM, SIGINT};

volatile std::sig_atomic_t received = 0;
volatile std::sig_atomic_t resizes = 0;
// A signal between the look at the flag and the wait still wakes the wait:
// the handler leaves a byte in this pipe.
int wake_pipe[2] = {-1, -1};

void wake_the_wait() {
    if (wake_pipe[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t ignored = ::write(wake_pipe[1], &byte, 1);
    }
}

void note_signal(int signal_number) {
    int saved = errno;
    if (received == 0) received = signal_number;
    wake_the_wait();
    errno = saved;
}

void note_resize(int) {
    int saved = errno;
    resizes = resizes + 1;
    wake_the_wait();
    errno = saved;
}

void open_wake_pipe() {
    if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
}

// The bytes of earlier signals, so the next wait waits again.
void drain_wake_pipe() {
    char bytes[64];
    while (::read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

void catch_resize_signal() {
    open_wake_pipe();
    struct sigaction action {};
    action.sa_handler = note_resize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &action, nullptr);
}

unsigned resize_count() { return static_cast<unsigned>(resizes); }

void catch_end_signals() {
    open_wake_pipe();
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    for (int signal_number : END_SIGNALS) sigaddset(&action.sa_mask, signal_number);
    action.sa_flags = 0;  // no SA_RESTART: a read in progress returns
    for (int signal_number : END_SIGNALS) {
        // A signal ignored by whoever started the program (nohup, a
        // background job) stays ignored.
        struct sigaction current {};
        if (::sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        ::sigaction(signal_number, &action, nullptr);
    }
}

int end_signal_received() { return received; }

Wake wait_for_input_or_end(int descriptor, unsigned seen_resizes) {
    for (;;) {
        if (received != 0) return Wake::END;
        if (resize_count() != seen_resizes) return Wake::RESIZE;
        pollfd watched[2] = {{descriptor, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
        int count = ::poll(watched, wake_pipe[0] >= 0 ? 2 : 1, -1);
        if (count < 0 && errno != EINTR) return Wake::INPUT;  // let the read itself fail
        if (received != 0) return Wake::END;
        if (count > 0 && watched[1].revents != 0) drain_wake_pipe();
        if (count > 0 && watched[0].revents != 0) return Wake::INPUT;
    }
}

void end_by_signal(int signal_number) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, nullptr);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal_number);
    ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    ::raise(signal_number);
    std::_Exit(128 + signal_number);
}

}  // namespace screen
