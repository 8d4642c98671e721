// How an operation of files, export or import fails: it returns a small
// record of what came of it and, when the system refused, the system's
// reason in its own words ("No space left on device"), taken at the
// failure, so the caller can say why without errno surviving other calls.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

namespace files {

// What came of reading or writing a file.
enum class ReadOutcome { READ, CANNOT_READ, NOT_A_GRADESHEET };
enum class WriteOutcome { SAVED, CANNOT_CREATE, WRITE_FAILED };

template <typename Outcome>
struct FileResult {
    Outcome outcome{};
    std::string reason;  // empty when it worked, or when no system call failed

    bool operator==(Outcome other) const { return outcome == other; }
};

// outcome with the reason of the system call that just failed.
template <typename Outcome>
FileResult<Outcome> system_failure(Outcome outcome) {
    return {outcome, errno != 0 ? std::strerror(errno) : ""};
}

}  // namespace files
