// The export commands gradebook-csv and gradebook-xlsx: their shared
// command line (options, --help, --version, usage errors), finding the
// gradesheet file and reading it with the grade book's own reader.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "export/records.h"
#include "files/result.h"

namespace exporter {

// Exit status of a command line the command does not take.
constexpr int USAGE_STATUS = 2;

struct CommandText {
    std::string_view name;      // the program's name, first in every message
    std::string_view synopsis;  // the "Usage:" lines, also shown after a usage error
    std::string_view help;      // what --help shows after the synopsis
    std::size_t operands;       // how many file names it takes
    bool layouts = false;       // takes --layout NAME
};

struct Invocation {
    ExportOptions options;
    std::vector<std::string_view> operands;
    std::string_view layout;  // --layout NAME; empty for the command's own form
    int status = -1;  // 0 or above when the command line alone ended the command
};

// Reads the options; --help and --version are answered on out, a usage
// error on err with the synopsis, and status set for each.
Invocation read_command_line(const CommandText& command, const std::vector<std::string_view>& args,
                             std::FILE* out, std::FILE* err);

// One line on err, "NAME: WHAT: REASON"; returns 1, the failure status.
int report_failure(std::string_view name, std::FILE* err, std::string_view what, std::string_view reason);

// A command line the command does not take: "NAME: PROBLEM" and the
// synopsis on err; returns USAGE_STATUS.
int refuse_usage(std::string_view name, std::string_view synopsis, std::FILE* err, std::string_view problem);

// text (the help, the version) on out: 0, or 1 with the reason on err when
// it cannot be written.
int write_answer(std::string_view name, std::FILE* out, std::FILE* err, std::string_view text);

// The paths a typed FILE may stand for, in the order they are tried: the
// file the grade book's retrieve opens for it (a .QSH extension in any case
// dropped first; a listed name in other letter cases when that name is not
// there), FILE as it stands, and FILE with ".QSH" added.
std::vector<std::string> gradesheet_paths_for(std::string_view typed);

// Finds the typed gradesheet file and reads it into `sheet`; path gets the
// file read. Other than READ, the reason reported on err, when it cannot
// be read.
files::FileResult<files::ReadOutcome> read_export_gradesheet(std::string_view name, std::string_view typed,
                                                             std::FILE* err, std::string& path);

// Writes and flushes text; WRITE_FAILED with the reason when that fails.
files::FileResult<files::WriteOutcome> write_all(std::FILE* out, std::string_view text);

// gradebook-csv on its arguments (without the program name). Output goes
// to out only when the whole file was read; messages go to err. 0 on
// success, 1 on any failure, 2 for a command line it does not take.
int csv_command(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err);

}  // namespace exporter
