#include "print/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

extern char** environ;

namespace {

enum Destination { TO_SYSTEM, TO_STRING, TO_FILE };

Destination destination = TO_SYSTEM;
std::string* capture_target = nullptr;
std::string file_target;
std::optional<PrintClock> fixed_clock;

const PrintStream* open_stream = nullptr;  // one job at a time
pid_t spooler = -1;
struct sigaction saved_sigpipe;

constexpr const char* FALLBACK_FILE = "PRN.TXT";

// The first executable lpr in the directories of PATH; empty when none.
std::string find_spooler() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::string_view dirs(path);
    while (true) {
        std::size_t end = dirs.find(':');
        std::string dir(dirs.substr(0, end));
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/lpr";
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string_view::npos) return {};
        dirs.remove_prefix(end + 1);
    }
}

// lpr reads the job from a pipe; its own output would scribble over the
// screen, so it goes nowhere. A spooler that dies early must not kill the
// program with SIGPIPE: the write fails instead.
std::FILE* open_spooler(const std::string& program) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("lpr"), nullptr};
    pid_t child = -1;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (spawned != 0) {
        close(ends[1]);
        return nullptr;
    }
    std::FILE* file = fdopen(ends[1], "wb");
    if (file == nullptr) {
        close(ends[1]);
        waitpid(child, nullptr, 0);
        return nullptr;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &saved_sigpipe);
    spooler = child;
    return file;
}

std::FILE* open_system_printer() {
    std::string program = find_spooler();
    if (!program.empty()) return open_spooler(program);
    return std::fopen(FALLBACK_FILE, "ab");
}

// True when the spooler ended with status 0.
bool wait_for_spooler() {
    int status = 0;
    pid_t done;
    do done = waitpid(spooler, &status, 0);
    while (done < 0 && errno == EINTR);
    spooler = -1;
    sigaction(SIGPIPE, &saved_sigpipe, nullptr);
    return done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void print_to_system() { destination = TO_SYSTEM; }

void print_to_string(std::string* capture) {
    destination = TO_STRING;
    capture_target = capture;
}

void print_to_file(const std::string& path) {
    destination = TO_FILE;
    file_target = path;
}

void fix_print_clock(const PrintClock* clock) {
    if (clock == nullptr) fixed_clock.reset();
    else fixed_clock = *clock;
}

PrintClock print_clock() {
    if (fixed_clock) return *fixed_clock;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min};
}

bool open_printer(PrintStream& stream) {
    stream = PrintStream{};
    if (open_stream != nullptr) return false;
    if (destination == TO_STRING) {
        if (capture_target == nullptr) return false;
        stream.capture = capture_target;
    } else {
        stream.file = destination == TO_FILE ? std::fopen(file_target.c_str(), "ab") : open_system_printer();
        if (stream.file == nullptr) return false;
    }
    open_stream = &stream;
    return true;
}

void flush_printer(PrintStream& stream) {
    if (stream.file != nullptr && std::fflush(stream.file) != 0) stream.failed = true;
}

bool close_printer(PrintStream& stream) {
    if (open_stream != &stream) return true;
    open_stream = nullptr;
    bool delivered = !stream.failed;
    if (stream.file != nullptr && std::fclose(stream.file) != 0) delivered = false;
    if (spooler > 0 && !wait_for_spooler()) delivered = false;
    stream = PrintStream{};
    return delivered;
}
