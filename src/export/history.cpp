/*
 * Parses the command line, finds the log that belongs to the typed name and reads all its lines,
 * then either checks the hash chain or turns the lines that pass the filters into CSV. A parsed
 * call with a status of 0 or above is already answered, and no log is looked for. The CSV is built
 * whole before any of it is printed, so a malformed line leaves a message on err and nothing on
 * out.
 */
#include "export/history.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "export/command.h"
#include "export/csv.h"
#include "files/history_log.h"
#include "text/text.h"

using files::LogLine;
using files::SheetChange;

namespace exporter {

namespace {

constexpr std::string_view NAME = "gradebook-history";
constexpr std::string_view SYNOPSIS =
    "Usage: gradebook-history [--student ID] [--column KEY] FILE\n"
    "       gradebook-history --verify FILE\n"
    "       gradebook-history --help | --version\n";
constexpr std::string_view HELP =
    "\n"
    "Writes the history of the gradesheet FILE (NAME.LOG beside NAME.QSH, one\n"
    "line per change, appended by every save) to standard output as CSV: a header\n"
    "record time,id,name,column,description,old,new, then one record per line of\n"
    "the log, oldest first, each ending in CR LF. FILE is found as gradebook-csv\n"
    "finds it (grades, GRADES and GRADES.QSH all mean GRADES.LOG); a name ending\n"
    "in .LOG is read as it stands.\n"
    "\n"
    "  --student ID  only the lines of the student with this I.D. (or, for a\n"
    "                gradesheet without I.D.s, this name)\n"
    "  --column KEY  only the lines of the column with this key (T-1)\n"
    "  --verify      check that every line follows the one before it in the\n"
    "                log's hash chain; the first that does not is named\n"
    "  --help        show this text\n"
    "  --version     show the program's version\n"
    "\n"
    "Exit status: 0 on success, 1 on any error or a line that does not follow,\n"
    "2 for a command line it does not take.\n";

// status stays -1 while there is still a log to read. file is a view into the caller's arguments,
// which must outlive the call. A filter without a value lets every line through.
struct HistoryCall {
    std::optional<std::string> student;
    std::optional<std::string> column;
    bool verify = false;
    std::string_view file;
    int status = -1;
};

int usage(std::FILE* err, const std::string& problem) { return refuse_usage(NAME, SYNOPSIS, err, problem); }

int answer(std::FILE* out, std::FILE* err, const std::string& text) { return write_answer(NAME, out, err, text); }

HistoryCall read_history_line(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err) {
    HistoryCall call;
    std::vector<std::string_view> files;
    bool help = false, version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        bool takes_value = arg == "--student" || arg == "--column";
        // Tested before args[++i] below, which would read past the end when the option comes last.
        if (takes_value && i + 1 == args.size()) {
            call.status = usage(err, std::string(arg) + " needs a value");
            return call;
        }
        // The next argument is taken whatever it looks like: after --student, even --verify is a
        // value.
        if (arg == "--student") call.student = std::string(args[++i]);
        else if (arg == "--column") call.column = std::string(args[++i]);
        else if (arg == "--verify") call.verify = true;
        else if (arg == "--help" || arg == "-h") help = true;
        else if (arg == "--version") version = true;
        else if (arg.size() >= 2 && arg[0] == '-') call.status = usage(err, "unknown option " + std::string(arg));
        else files.push_back(arg);
        // Stops at the first unknown option, so that one usage error is printed and no later
        // answer overwrites the status.
        if (call.status >= 0) return call;
    }
    // Answered only once the whole line is read, so an unknown option beside --help is still a
    // usage error. --help wins over --version, and both win over a missing file name.
    if (help) call.status = answer(out, err, std::string(SYNOPSIS) + std::string(HELP));
    else if (version) call.status = answer(out, err, std::string(NAME) + " " GRADEBOOK_VERSION "\n");
    else if (files.size() != 1) call.status = usage(err, files.empty() ? "no gradesheet file given" : "one file at a time");
    else if (call.verify && (call.student || call.column)) call.status = usage(err, "--verify takes no filter");
    else call.file = files.front();
    return call;
}

// The log of the typed gradesheet: beside the first of its candidate files
// whose log exists, else beside the likeliest one.
std::string log_path_for(std::string_view typed) {
    if (text::ends_with_ignoring_case(typed, ".LOG")) return std::string(typed);
    std::vector<std::string> paths = gradesheet_paths_for(typed);
    for (const std::string& path : paths) {
        // The candidates include the name as typed, which may lack the extension that the log's
        // name is derived from.
        if (!text::ends_with_ignoring_case(path, ".QSH")) continue;
        // The log itself is tested, not the gradesheet beside it.
        if (std::string log = files::log_file_name(path); ::access(log.c_str(), F_OK) == 0) return log;
    }
    // No log exists, but a path is still returned so that the caller's error message names the
    // file it looked for.
    for (const std::string& path : paths)
        if (text::ends_with_ignoring_case(path, ".QSH")) return files::log_file_name(path);
    return std::string(typed) + ".LOG";
}

// Both filters must hold when both are given, and the comparison is exact, letter case included.
// The name counts only on a line without an I.D., so the name of a student who has one matches
// nothing.
bool wanted(const HistoryCall& call, const SheetChange& c) {
    if (call.column && c.column != *call.column) return false;
    return !call.student || c.id == *call.student || (c.id.empty() && c.name == *call.student);
}

// Every line is parsed before it is filtered, so a malformed line fails the export even if the
// filter would skip it. problem is set only on failure, and the caller relies on that to tell the
// two apart.
std::string history_csv(const HistoryCall& call, const std::vector<std::string>& lines, std::string& problem) {
    std::string csv = "time,id,name,column,description,old,new\r\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<LogLine> line = files::parse_log_line(lines[i]);
        if (!line) {
            problem = "line " + std::to_string(i + 1) + " is not a line of a history";
            return {};
        }
        const SheetChange& c = line->change;
        if (!wanted(call, c)) continue;
        // The old and new entries are typed, so a score 85 goes out bare, while an I.D. 00042 is
        // text and keeps its quotes and zeros.
        csv += record_line({text_field(line->time), text_field(c.id), text_field(c.name), text_field(c.column),
                           text_field(c.description), typed_field(c.old_text), typed_field(c.new_text)});
    }
    return csv;
}

}  // namespace

int history_command(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err) {
    HistoryCall call = read_history_line(args, out, err);
    if (call.status >= 0) return call.status;
    std::string path = log_path_for(call.file);
    std::vector<std::string> lines;
    // Tested ahead of read_log so that a missing log is an error with the system's reason,
    // whatever read_log makes of an absent file.
    if (::access(path.c_str(), F_OK) != 0) return report_failure(NAME, err, path, std::strerror(errno));
    files::FileResult<files::ReadOutcome> read = files::read_log(path, lines);
    if (read != files::ReadOutcome::READ) return report_failure(NAME, err, path, read.reason);
    if (call.verify) {
        // Lines count from 1 here, which leaves 0 to mean that no line is broken.
        std::size_t broken = files::first_broken_line(lines);
        if (broken != 0)
            return report_failure(NAME, err, path,
                                  "line " + std::to_string(broken) + " does not follow the line before it");
        return answer(out, err, path + ": " + std::to_string(lines.size()) + " lines, every one follows the one before\n");
    }
    std::string reason;
    std::string csv = history_csv(call, lines, reason);
    if (!reason.empty()) return report_failure(NAME, err, path, reason);
    return answer(out, err, csv);
}

}  // namespace exporter
