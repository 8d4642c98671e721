#include "print/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>

#include "screen/screen.h"
#include "screen/session_end.h"

extern char** environ;

namespace print {

namespace {

enum Destination { TO_SYSTEM, TO_STRING, TO_FILE, TO_SPOOLER };

Destination destination = TO_SYSTEM;
std::string* capture_target = nullptr;
std::string file_target;     // TO_FILE: the file; TO_SPOOLER: the program
std::optional<PrintClock> fixed_clock;

const PrintStream* open_stream = nullptr;  // one job at a time
pid_t spooler = -1;  // also the process group of everything it starts
int patience_seconds = PRINTER_NO_DATA_SECONDS;
std::FILE* spooler_errors = nullptr;  // what the spooler writes on its standard error
std::string job_file;                 // the file a job appends to
struct sigaction saved_sigpipe;
std::string failure;  // why the printer of the job being opened is not ready
std::string delivery;

constexpr const char* FALLBACK_FILE = "PRN.TXT";
constexpr mode_t PRINT_FILE_MODE = 0600;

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

// The system's reason for an errno, or nothing for 0.
std::string reason_of(int error) { return error != 0 ? std::strerror(error) : ""; }

using Clock = std::chrono::steady_clock;
constexpr int WAIT_SLICE_MS = 100;  // how soon an Esc is seen while lpr stalls

// Esc typed, or the session ended from outside, while lpr stalls.
bool job_interrupted() { return screen::end_signal_received() != 0 || screen::escape_typed(); }

bool patience_lost(Clock::time_point since) { return Clock::now() - since >= std::chrono::seconds(patience_seconds); }

void give_up_waiting(PrintStream& stream, const char* what) {
    if (job_failed(stream)) return;  // the first failure is the one told
    char text[64];
    std::snprintf(text, sizeof text, "lpr %s for %d s", what, patience_seconds);
    stream.job = {PrinterOutcome::NOT_READY, text};
    stream.lpr_stalled = true;
}

// One slice of waiting for lpr, watching for Esc; false when the job is to
// end: cancelled, or nothing happened for the whole limit since.
bool wait_a_slice(PrintStream& stream, short events, Clock::time_point since, const char* what) {
    pollfd watched{stream.descriptor, events, 0};
    ::poll(&watched, 1, WAIT_SLICE_MS);
    if (job_interrupted()) {
        stream.job = {PrinterOutcome::CANCELLED, ""};
        return false;
    }
    if (!patience_lost(since)) return true;
    give_up_waiting(stream, what);
    return false;
}

// Sends what is pending into the pipe, waiting while lpr takes nothing.
void send_to_spooler(PrintStream& stream) {
    std::size_t sent = 0;
    Clock::time_point progress = Clock::now();
    while (sent < stream.pending.size() && !job_failed(stream)) {
        ssize_t count = ::write(stream.descriptor, stream.pending.data() + sent, stream.pending.size() - sent);
        if (count > 0) {
            sent += static_cast<std::size_t>(count);
            progress = Clock::now();
        } else if (count < 0 && errno != EINTR && errno != EAGAIN) {
            note_print_failure(stream, errno);
        } else if (count == 0 || errno == EAGAIN) {
            wait_a_slice(stream, POLLOUT, progress, "took no data");  // the pipe is full
        }
    }
    stream.pending.clear();
}

// Every byte sent is taken by lpr before its input is closed: a job left
// in the pipe by an lpr that reads nothing would otherwise count as sent.
void wait_until_taken(PrintStream& stream) {
    Clock::time_point progress = Clock::now();
    int unread = 0, before = -1;
    while (!job_failed(stream) && ::ioctl(stream.descriptor, FIONREAD, &unread) == 0 && unread > 0) {
        if (unread != before) progress = Clock::now();
        before = unread;
        pollfd watched{stream.descriptor, 0, 0};
        if (::poll(&watched, 1, 0) == 1 && (watched.revents & POLLERR) != 0) {
            note_print_failure(stream, EPIPE);  // lpr is gone with the bytes unread
            return;
        }
        wait_a_slice(stream, 0, progress, "took no data");
    }
}

// lpr reads the job from a pipe; its own output would scribble over the
// screen, so it goes nowhere, and its error messages go to a file the
// program reads when the job fails (a file, unlike a pipe, never fills up
// and stops lpr). A spooler that dies early must not kill the program with
// SIGPIPE: the write fails instead. It runs in a process group of its own,
// so that a job ended early ends whatever it started too.
bool open_spooler(const std::string& program, PrintStream& stream) {
    std::FILE* errors = std::tmpfile();
    int ends[2];
    if (errors == nullptr || pipe2(ends, O_CLOEXEC) != 0) {
        failure = reason_of(errno);
        if (errors != nullptr) std::fclose(errors);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(errors), STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    char* argv[] = {const_cast<char*>("lpr"), nullptr};
    pid_t child = -1;
    int spawned = posix_spawn(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[0]);
    if (spawned != 0) {
        failure = reason_of(spawned);
        close(ends[1]);
        std::fclose(errors);
        return false;
    }
    ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    spooler_errors = errors;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &saved_sigpipe);
    spooler = child;
    stream.descriptor = ends[1];
    stream.send = send_to_spooler;
    return true;
}

// Print-outs hold marks: a new PRN.TXT is the owner's alone, one that
// exists keeps its bits.
std::FILE* open_job_file(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, PRINT_FILE_MODE);
    std::FILE* file = descriptor >= 0 ? fdopen(descriptor, "ab") : nullptr;
    if (file == nullptr) {
        failure = reason_of(errno);
        if (descriptor >= 0) close(descriptor);
    } else {
        job_file = path;
    }
    return file;
}

bool open_system_printer(PrintStream& stream) {
    std::string program = find_spooler();
    if (!program.empty()) return open_spooler(program, stream);
    stream.file = open_job_file(FALLBACK_FILE);
    return stream.file != nullptr;
}

// The first line of what the spooler wrote on its standard error, in
// plain characters; empty when it wrote nothing.
std::string first_error_line() {
    std::string line;
    if (spooler_errors == nullptr) return line;
    std::rewind(spooler_errors);
    for (int ch; (ch = std::fgetc(spooler_errors)) != EOF && ch != '\n';) {
        if (ch == '\r' || ch == '\t') ch = ' ';
        line += ch >= 32 && ch < 127 ? static_cast<char>(ch) : '?';
    }
    std::fclose(spooler_errors);
    spooler_errors = nullptr;
    std::size_t end = line.find_last_not_of(' ');
    line.erase(end == std::string::npos ? 0 : end + 1);
    return line;
}

// Ends lpr and what it started: asked first, then made to.
void end_spooler() {
    ::kill(-spooler, SIGTERM);
    for (int i = 0; i < 10 && ::waitpid(spooler, nullptr, WNOHANG) == 0; ++i) ::poll(nullptr, 0, WAIT_SLICE_MS);
    ::kill(-spooler, SIGKILL);
}

// Waits for lpr to end, watching for Esc, up to the limit: its pid and
// status as waitpid gives them (-1 when it cannot be waited for), 0 when
// lpr was ended instead.
pid_t wait_for_spooler_end(PrintStream& stream, int& status) {
    Clock::time_point since = Clock::now();
    for (;;) {
        pid_t done = ::waitpid(spooler, &status, WNOHANG);
        if (done != 0 && !(done < 0 && errno == EINTR)) return done;
        if (stream.lpr_stalled) break;  // nothing taken for the whole limit
        if (stream.job == PrinterOutcome::CANCELLED) break;
        // The input is closed: the slice only waits, up to the limit also
        // for a job that failed already.
        if (!wait_a_slice(stream, 0, since, "did not end")) break;
    }
    end_spooler();
    ::waitpid(spooler, &status, 0);
    return 0;
}

// Waits for the spooler; empty when it ended with status 0 and the job
// arrived, else the reason: its own message first.
std::string wait_for_spooler(PrintStream& stream) {
    int status = 0;
    pid_t done = wait_for_spooler_end(stream, status);
    spooler = -1;
    sigaction(SIGPIPE, &saved_sigpipe, nullptr);
    std::string message = first_error_line();
    if (done == 0) return stream.job.reason;
    bool ended_well = done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended_well && !job_failed(stream)) return {};
    if (!message.empty()) return message;
    if (ended_well) return {};
    char text[48];
    if (done > 0 && WIFEXITED(status)) std::snprintf(text, sizeof text, "lpr ended with status %d", WEXITSTATUS(status));
    else if (done > 0 && WIFSIGNALED(status)) std::snprintf(text, sizeof text, "lpr ended by signal %d", WTERMSIG(status));
    else std::snprintf(text, sizeof text, "lpr could not be waited for");
    return text;
}

// Everything sent and taken, the pipe closed, lpr ended: the reason the
// job failed, empty when it arrived.
std::string finish_spooler_job(PrintStream& stream) {
    send_to_spooler(stream);
    wait_until_taken(stream);
    ::close(stream.descriptor);
    stream.descriptor = -1;
    return wait_for_spooler(stream);
}

// "printed to NAME in DIRECTORY", the directory shortened from its left to
// fit the message line.
std::string file_delivery(const std::string& path) {
    std::string full = path;
    if (full.empty() || full[0] != '/') {
        char here[4096];
        if (getcwd(here, sizeof here) != nullptr) full = std::string(here) + "/" + path;
    }
    std::size_t slash = full.rfind('/');
    if (slash == std::string::npos) return "printed to " + full;
    std::string directory = slash == 0 ? "/" : full.substr(0, slash);
    std::string text = "printed to " + full.substr(slash + 1) + " in ";
    constexpr std::size_t LINE = 80;
    if (text.size() + directory.size() > LINE && text.size() + 3 < LINE)
        directory = "..." + directory.substr(directory.size() - (LINE - text.size() - 3));
    return text + directory;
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

void print_to_spooler(const std::string& program) {
    destination = TO_SPOOLER;
    file_target = program;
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

files::FileResult<PrinterOutcome> open_printer(PrintStream& stream) {
    stream = PrintStream{};
    failure.clear();
    delivery.clear();
    job_file.clear();
    if (open_stream != nullptr) return {PrinterOutcome::NOT_READY, ""};
    bool opened = true;
    if (destination == TO_STRING) {
        opened = capture_target != nullptr;
        stream.capture = capture_target;
    } else if (destination == TO_FILE) {
        opened = (stream.file = open_job_file(file_target)) != nullptr;
    } else if (destination == TO_SPOOLER) {
        opened = open_spooler(file_target, stream);
    } else {
        opened = open_system_printer(stream);
    }
    if (!opened) return {PrinterOutcome::NOT_READY, failure};
    open_stream = &stream;
    return {PrinterOutcome::READY, ""};
}

void flush_printer(PrintStream& stream) {
    if (stream.file != nullptr && std::fflush(stream.file) != 0) note_print_failure(stream, errno);
    if (stream.descriptor >= 0) send_to_spooler(stream);
}

files::FileResult<PrinterOutcome> close_printer(PrintStream& stream) {
    if (open_stream != &stream) return {PrinterOutcome::DELIVERED, ""};
    open_stream = nullptr;
    if (stream.file != nullptr && std::fclose(stream.file) != 0) note_print_failure(stream, errno);
    // The spooler's own word says more than the broken pipe it left.
    std::string spooler_failure = spooler > 0 ? finish_spooler_job(stream) : std::string();
    bool delivered = !job_failed(stream) && spooler_failure.empty();
    files::FileResult<PrinterOutcome> result{PrinterOutcome::DELIVERED, ""};
    if (stream.job == PrinterOutcome::CANCELLED) result = {PrinterOutcome::CANCELLED, ""};
    else if (!delivered)
        result = {PrinterOutcome::NOT_READY, !spooler_failure.empty() ? spooler_failure : stream.job.reason};
    else if (!job_file.empty()) delivery = file_delivery(job_file);
    else if (stream.capture == nullptr) delivery = "sent to lpr";
    stream = PrintStream{};
    return result;
}

void limit_printer_wait(int seconds) { patience_seconds = seconds > 0 ? seconds : PRINTER_NO_DATA_SECONDS; }

const std::string& printer_delivery() { return delivery; }

}  // namespace print
