// The gradesheet file: records 1 to 32 one after another, 16-bit signed
// little-endian integers, little-endian IEEE doubles, and every text as a
// packed line (blank runs as bytes 151-230, then a line feed).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "files/file_access.h"
#include "files/file_version.h"
#include "model/gradesheet.h"

namespace files {

// The packed form of a text, line feed included.
std::string pack_line(std::string_view text);

// Reads one packed line whose unpacked length is length: at most length + 1
// bytes up to the line feed. A byte of 151 and more is a run of blanks; one
// of 128 to 150 (an older program's code page 437 letter) is read as one
// character, its plain letter or '?'. The result is cut or blank-padded to
// length.
// NOT_A_GRADESHEET at the end of the file, on a NUL byte, or when no line
// feed comes within length + 1 bytes; CANNOT_READ, with the reason, when
// the read fails.
FileResult<ReadOutcome> read_packed_line(int length, std::string& destination, std::FILE* file);

// Writes the whole gradesheet to a new file beside the file path names
// (the end of its symbolic links, so a link stays a link), flushes it to
// the disk and renames it over that file, so a failed save leaves an
// existing file as it was. The permission bits of the replaced file are
// kept; one the user may not write is refused with CANNOT_CREATE. When
// saved, written (if given) receives the version of the new file. With
// follow_links false a link at path is itself replaced, never followed.
FileResult<WriteOutcome> store_gradesheet_file(const std::string& path, FileVersion* written = nullptr,
                                           bool follow_links = true);
inline bool write_gradesheet_file(const std::string& path) {
    return store_gradesheet_file(path) == WriteOutcome::SAVED;
}

// Reads a whole gradesheet into a scratch copy and checks every count and
// length; only a sound file replaces `sheet` (its file name is kept). A
// file without statistics lines gets them appended and reports it through
// statistics_added. CANNOT_READ also for anything but a regular file
// (a directory, a FIFO, a device), never waited on, with the reason ("not
// a regular file" for a FIFO or device); on either failure `sheet` is
// untouched. When read, read
// (if given) receives the version of the file (an empty path if unknown).
FileResult<ReadOutcome> load_gradesheet_file(const std::string& path, bool* statistics_added = nullptr,
                                         FileVersion* read = nullptr);
// The same reading from the bytes of a file.
FileResult<ReadOutcome> load_gradesheet_bytes(std::string_view bytes, bool* statistics_added = nullptr);
inline bool read_gradesheet_file(const std::string& path, bool* statistics_added = nullptr,
                                 FileVersion* read = nullptr) {
    return load_gradesheet_file(path, statistics_added, read) == ReadOutcome::READ;
}

// The whole gradesheet of another file into other, checked as a retrieve
// checks it, leaving `sheet` as it is; other is untouched on failure.
FileResult<ReadOutcome> read_other_gradesheet(const std::string& path, model::Gradesheet& other);

// Records 1 to 8 only (the six configuration texts and the page size);
// config is untouched on failure.
FileResult<ReadOutcome> read_configuration_file(const std::string& path, model::Configuration& config);

}  // namespace files
