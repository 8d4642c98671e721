// Opening and replacing files without being led astray: symbolic links
// followed to the file they name, new files written under a unique name
// made with O_EXCL and renamed into place (the temporaries of killed saves
// removed), only regular files read, and a listed name found whatever the
// case of its letters.
#pragma once

#include <cstdio>
#include <string>

#include "files/result.h"

namespace files {

// For tests and fuzz targets: directory becomes the current directory, and
// from then on a name that leads out of it (an absolute name, a ".." part,
// a symbolic link pointing outside) is refused as a file that may not be
// opened (EACCES). CANNOT_READ with the reason, nothing changed, when it
// cannot be entered.
FileResult<ReadOutcome> confine_file_access(const std::string& directory);

enum class FileKind { MISSING, REGULAR, DIRECTORY, OTHER };

// What path names once its symbolic links are followed: nothing (also the
// end of a dangling link), a regular file, a directory, or anything else
// (a FIFO, a device, a socket, a loop of links, a place that cannot be
// looked at).
FileKind file_kind(const std::string& path);

// The file at the end of path's chain of symbolic links; path itself when
// it is no link.
std::string link_target(const std::string& path);

// A regular file opened for reading; nullptr, with errno saying why, for
// anything else (EISDIR for a directory, EINVAL for a FIFO or device, which
// is never waited on).
std::FILE* open_regular_file(const std::string& path);
// Why open_regular_file just failed, in words: "not a regular file" for a
// FIFO or device, else the system's reason.
std::string open_failure_reason();

// path when something of that name exists; otherwise the first in name
// order of the regular files of its directory whose name equals path's
// last part in any case; otherwise path.
std::string name_in_any_case(const std::string& path);


// A file being written under a unique temporary name beside its target.
struct Replacement {
    std::FILE* file = nullptr;
    std::string temporary;
    std::string target;
};

// Starts a file that is to take target's place, written under the name
// target.PID.XXXXXX.tmp (PID: this process). First removes the temporary
// files of target that processes no longer running left behind (a save
// that was killed), never those of a running one. CANNOT_CREATE when target
// is a directory or other special file, a regular file the user may not
// write, or no new file can be made in its directory. The new file gets
// the permission bits (and, where allowed, the owner and group) of
// mode_from when that exists, else those of a newly created file.
FileResult<WriteOutcome> begin_replacement(const std::string& target, const std::string& mode_from, Replacement& r);

// Flushes the file to the disk, closes it and renames it over the target.
// With written false, or when any step fails, the temporary file is
// removed and the target stays as it was.
FileResult<WriteOutcome> finish_replacement(Replacement& r, bool written);

// Copies source byte for byte into a replacement of destination with
// source's permission bits and write permission for the owner; a link at
// destination is replaced, not written through. A source that cannot be
// read is CANNOT_CREATE with its reason.
FileResult<WriteOutcome> copy_file_replacing(const std::string& source, const std::string& destination);

}  // namespace files
