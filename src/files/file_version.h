// What a gradesheet file was when this session last retrieved or saved it,
// so that a save can tell when another program (a second grade book on
// the same file) has replaced it since.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "files/result.h"

namespace files {

struct FileVersion {
    std::string path;  // the file's full name, links resolved; empty: none
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::uint64_t content_hash = 0;
};

// The running hash of a file's bytes (FNV-1a, 64 bits).
constexpr std::uint64_t CONTENT_HASH_START = 14695981039346656037ULL;
void add_to_content_hash(std::uint64_t& hash, const void* bytes, std::size_t count);

// The file's full name with its symbolic links resolved, to compare names
// that reach the same file in other ways (./GRADES.QSH, a link).
std::string resolved_file_name(const std::string& path);

// The version of file, open for reading from path: its identity, size and
// modification time, and the hash of its bytes (read from the start);
// CANNOT_READ, with the system's reason, when it cannot be read.
FileResult<ReadOutcome> version_of_open_file(std::FILE* file, const std::string& path, FileVersion& version);

// Every file this session retrieved or saved, as it last did; all of them
// forgotten at a new start.
void remember_file_version(const FileVersion& version);
void forget_file_version();
// True while a file is remembered: the gradesheet was saved or retrieved.
bool file_version_remembered();
// The version remembered for path, or nullptr.
const FileVersion* remembered_version(const std::string& path);

// True when path is a remembered file whose bytes are no longer those
// this session last retrieved or saved (whatever its size and times say).
// False for any other file, a file that is gone, or when nothing is
// remembered.
bool changed_by_another_program(const std::string& path);

}  // namespace files
