#include "files/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <climits>
#include <csignal>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>

#include "text/text.h"

namespace files {

namespace fs = std::filesystem;

namespace {

constexpr int MOST_LINKS = 40;  // as the kernel allows before ELOOP
constexpr int NAME_ATTEMPTS = 100;
// Marks are nobody else's business: a new file is the owner's alone
// whatever the umask allows (a replaced file keeps its own bits).
constexpr mode_t NEW_FILE_MODE = 0600;
constexpr std::string_view TEMPORARY_END = ".tmp";
constexpr std::size_t RANDOM_PART_LENGTH = 6;

// The directory a file of path lies in, "." for a bare name.
fs::path directory_of(const fs::path& path) {
    fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// Six letters or digits; the O_EXCL open, not the name, keeps out a file
// planted beforehand, the chance only spares retries.
std::string random_part() {
    static std::mt19937 generator{std::random_device{}()};
    static constexpr char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> pick(0, sizeof LETTERS - 2);
    std::string text(RANDOM_PART_LENGTH, ' ');
    for (char& ch : text) ch = LETTERS[pick(generator)];
    return text;
}

// A new file beside target under a name nobody had, never through a link.
// The name carries the process that makes it (target.PID.XXXXXX.tmp), so
// what a killed save leaves behind can be told from a save still running.
int create_unique(const std::string& target, std::string& temporary) {
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        temporary = target + "." + std::to_string(::getpid()) + "." + random_part() + std::string(TEMPORARY_END);
        int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NEW_FILE_MODE);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

// The process that made name, when name is one of target_name's
// temporaries (target_name.PID.XXXXXX.tmp); 0 otherwise.
pid_t temporary_maker(std::string_view name, std::string_view target_name) {
    if (!name.starts_with(target_name) || !name.ends_with(TEMPORARY_END)) return 0;
    name.remove_prefix(target_name.size());
    name.remove_suffix(TEMPORARY_END.size());
    if (name.size() < RANDOM_PART_LENGTH + 3 || name.front() != '.') return 0;
    std::string_view random = name.substr(name.size() - RANDOM_PART_LENGTH);
    std::string_view digits = name.substr(1, name.size() - RANDOM_PART_LENGTH - 2);
    if (name[name.size() - RANDOM_PART_LENGTH - 1] != '.' ||
        !std::all_of(random.begin(), random.end(), text::is_letter_or_digit))
        return 0;
    long pid = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9' || pid > std::numeric_limits<pid_t>::max() / 10) return 0;
        pid = pid * 10 + (ch - '0');
    }
    return pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

// A temporary of this process is never in use when a new replacement of
// the same target starts; one of another process only once that is gone.
bool maker_gone(pid_t pid) { return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH); }

// The temporaries of target that killed saves left behind, regular files
// only: a link or directory of such a name is no file this program made.
void remove_stale_temporaries(const std::string& target) {
    std::string target_name = fs::path(target).filename().string();
    std::error_code error;
    fs::directory_iterator it(directory_of(target), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        pid_t pid = temporary_maker(it->path().filename().string(), target_name);
        std::error_code kind_error;
        if (pid > 0 && maker_gone(pid) && it->is_regular_file(kind_error) && !it->is_symlink(kind_error))
            ::unlink(it->path().c_str());
    }
}

// The replaced file's owner and group where the system allows them (a
// group the user belongs to, or anything for root), then its bits: a
// change of owner clears set-id bits, so the bits come last.
bool take_mode_of(int descriptor, const std::string& mode_from) {
    struct stat from {};
    if (::stat(mode_from.c_str(), &from) != 0) return true;
    if (::fchown(descriptor, from.st_uid, from.st_gid) != 0 && ::fchown(descriptor, -1, from.st_gid) != 0) {
        // Keeping the owner is a courtesy; the bits below are what matter.
    }
    return ::fchmod(descriptor, from.st_mode & 07777) == 0;
}

// The rename is only lasting once the directory itself reaches the disk.
void sync_directory(const std::string& target) {
    int descriptor = ::open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// A target that is a link is itself replaced; a regular file must be one
// the user could have opened for writing, so the rename does not get
// round its permission bits.
bool may_replace(const std::string& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISLNK(st.st_mode)) return true;
    return S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// False, with errno saying why, for anything but a regular file.
bool regular(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return true;
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
}

bool confined = false;

// Lexically inside the current directory: relative, and no part is "..".
bool stays_inside(const fs::path& path) {
    if (path.is_absolute()) return false;
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// While confined, false with errno EACCES for a name that leads out of the
// directory, itself or through its symbolic links.
bool allowed(const std::string& path) {
    if (!confined) return true;
    if (stays_inside(path) && stays_inside(link_target(path))) return true;
    errno = EACCES;
    return false;
}

}  // namespace

FileResult<ReadOutcome> confine_file_access(const std::string& directory) {
    if (::chdir(directory.c_str()) != 0) return system_failure(ReadOutcome::CANNOT_READ);
    confined = true;
    return {ReadOutcome::READ, ""};
}

FileKind file_kind(const std::string& path) {
    if (!allowed(path)) return FileKind::OTHER;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? FileKind::MISSING : FileKind::OTHER;
    if (S_ISREG(st.st_mode)) return FileKind::REGULAR;
    return S_ISDIR(st.st_mode) ? FileKind::DIRECTORY : FileKind::OTHER;
}

std::string link_target(const std::string& path) {
    fs::path current = path;
    for (int hop = 0; hop < MOST_LINKS; ++hop) {
        char buffer[PATH_MAX];
        ssize_t length = ::readlink(current.c_str(), buffer, sizeof buffer);
        if (length < 0 || length == static_cast<ssize_t>(sizeof buffer)) break;
        fs::path next(std::string(buffer, static_cast<std::size_t>(length)));
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current.string();
}

std::FILE* open_regular_file(const std::string& path) {
    if (!allowed(path)) return nullptr;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !regular(st)) return nullptr;
    // O_NONBLOCK: should a FIFO be put in the file's place after the look
    // above, the open does not wait for a writer; fstat then refuses it.
    int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    if (::fstat(descriptor, &st) != 0 || !regular(st)) {
        int reason = errno;
        ::close(descriptor);
        errno = reason;
        return nullptr;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(descriptor, "rb");
    if (file == nullptr) ::close(descriptor);
    return file;
}

std::string open_failure_reason() { return errno == EINVAL ? "not a regular file" : std::strerror(errno); }

std::string name_in_any_case(const std::string& path) {
    if (!allowed(path)) return path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return path;
    fs::path wanted(path);
    std::string wanted_name = wanted.filename().string();
    std::vector<std::string> matches;
    std::error_code error;
    fs::directory_iterator it(directory_of(wanted), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code kind_error;
        std::string name = it->path().filename().string();
        if (it->is_regular_file(kind_error) && text::equal_ignoring_case(name, wanted_name)) matches.push_back(name);
    }
    if (matches.empty()) return path;
    std::string first = *std::min_element(matches.begin(), matches.end());
    return (wanted.parent_path() / first).string();
}

FileResult<WriteOutcome> begin_replacement(const std::string& target, const std::string& mode_from, Replacement& r) {
    if (!allowed(target) || !may_replace(target)) return system_failure(WriteOutcome::CANNOT_CREATE);
    remove_stale_temporaries(target);
    int descriptor = create_unique(target, r.temporary);
    if (descriptor < 0) return system_failure(WriteOutcome::CANNOT_CREATE);
    r.target = target;
    if (!take_mode_of(descriptor, mode_from) || (r.file = ::fdopen(descriptor, "wb")) == nullptr) {
        FileResult<WriteOutcome> failed = system_failure(WriteOutcome::CANNOT_CREATE);
        ::close(descriptor);
        ::unlink(r.temporary.c_str());
        return failed;
    }
    return {WriteOutcome::SAVED, ""};
}

FileResult<WriteOutcome> finish_replacement(Replacement& r, bool written) {
    bool ok = written && std::fflush(r.file) == 0 && ::fsync(fileno(r.file)) == 0;
    FileResult<WriteOutcome> failed = system_failure(WriteOutcome::WRITE_FAILED);
    if (std::fclose(r.file) != 0 && ok) {
        failed = system_failure(WriteOutcome::WRITE_FAILED);
        ok = false;
    }
    r.file = nullptr;
    if (!ok) {
        ::unlink(r.temporary.c_str());
        return failed;
    }
    // A rename the directory does not allow (another user's file in a
    // sticky directory) means the file could not be replaced at all.
    if (std::rename(r.temporary.c_str(), r.target.c_str()) != 0) {
        failed = system_failure(WriteOutcome::CANNOT_CREATE);
        ::unlink(r.temporary.c_str());
        return failed;
    }
    sync_directory(r.target);
    return {WriteOutcome::SAVED, ""};
}

FileResult<WriteOutcome> copy_file_replacing(const std::string& source, const std::string& destination) {
    std::FILE* in = open_regular_file(source);
    if (in == nullptr) return system_failure(WriteOutcome::CANNOT_CREATE);
    Replacement r;
    FileResult<WriteOutcome> result = begin_replacement(destination, source, r);
    if (result.outcome == WriteOutcome::SAVED) {
        // The owner may always write the copy: a copy of a write-protected
        // file that kept the protection would refuse every later copy and
        // silently stop following the file.
        struct stat st {};
        if (::fstat(fileno(r.file), &st) == 0) ::fchmod(fileno(r.file), (st.st_mode & 07777) | S_IWUSR);
        char buffer[8192];
        std::size_t count;
        bool ok = true;
        while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            if (std::fwrite(buffer, 1, count, r.file) != count) ok = false;
        result = finish_replacement(r, ok && !std::ferror(in));
    }
    std::fclose(in);
    return result;
}

}  // namespace files
