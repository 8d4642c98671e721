/*
 * Runs the CSV export from argument list to exit status, with helpers for option parsing, file
 * lookup, loading and output that take the command's name or CommandText as a parameter.
 * csv_command parses the line into an Invocation, stops when its status is already set, loads the
 * gradesheet into the shared model, and writes either plain CSV or a named layout. The text
 * builders get no sheet passed to them, so loading and completing the statistics must come first.
 * Each failure is reported once, where it is found, and then only its status travels up.
 */
#include "export/command.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "export/csv.h"
#include "export/layouts.h"
#include "files/file_access.h"
#include "files/gradesheet_file.h"
#include "files/save.h"
#include "grading/recalc.h"
#include "grading/statistics.h"
#include "grading/working_storage.h"
#include "model/gradesheet.h"
#include "text/text.h"

using files::ReadOutcome;
using files::WriteOutcome;
using model::GRADESHEET_EXTENSION;

namespace exporter {

namespace {

// The parser works from this record: operands = 1 sets how many files are accepted and how the
// refusal is worded, and layouts = true makes --layout a known option. The help text begins with a
// line break because it is printed directly after the synopsis.
constexpr CommandText CSV_COMMAND = {
    .name = "gradebook-csv",
    .synopsis = "Usage: gradebook-csv [--descriptions] [--statistics] [--raw] FILE\n"
                "       gradebook-csv --layout NAME FILE\n"
                "       gradebook-csv --help | --version\n",
    .help = "\n"
            "Writes the gradesheet file FILE to standard output as CSV: a header record\n"
            "(ID when the sheet has an I.D. field, Name, the key of every graded column,\n"
            "Total, Est., Letter); the Max-score record (each graded column's points\n"
            "possible, a number or a letter grade); when a column is scaled, the Scale\n"
            "record (each graded column's scale and the Total's); then one record per\n"
            "student in gradesheet order. An entry of a scaled column is written as the\n"
            "Total counts it, with the scale applied (--raw: as typed).\n"
            "Every record ends in CR LF. A number (a score, Total, Est., a statistics\n"
            "value) is written as it stands, a missing entry as an empty field; every\n"
            "other field (I.D., name, letter grade, heading, description) is in double\n"
            "quotes, I.D.s of digits too, so a spreadsheet importing quoted fields as\n"
            "text keeps the grade book's types.\n"
            "A text beginning with = + - @, a tab or a carriage return gets a leading\n"
            "apostrophe ('=1+1), so that no spreadsheet takes it for a formula.\n"
            "\n"
            "FILE is found as the grade book's retrieve finds a typed name: grades,\n"
            "GRADES and grades.qsh all open GRADES.QSH, or a listed grades.qsh when\n"
            "there is no GRADES.QSH. A path the grade book would not take as a name is\n"
            "opened as it stands, or with .QSH added.\n"
            "\n"
            "  --descriptions  head the graded columns by their descriptions\n"
            "  --statistics    add the four statistics lines after the students\n"
            "  --raw           the entries of scaled columns as typed, not as counted\n"
            "  --layout NAME   write the file a platform's or school system's grade\n"
            "                  import reads, with counted scores (--layout help lists them)\n"
            "  --help          show this text\n"
            "  --version       show the program's version\n"
            "\n"
            "Nothing else is computed: the cells are exported as they were saved. A sheet\n"
            "saved with calculation on holds its current Totals, Est. and letters; a\n"
            "file of the older layout gets its statistics lines computed as the grade\n"
            "book's retrieve computes them.\n"
            "\n"
            "Exit status: 0 on success, 1 on any error (nothing is written to standard\n"
            "output then, unless the error came while writing it), 2 for a command\n"
            "line it does not take.\n",
    .operands = 1,
    .layouts = true,
};

// The switches both commands take, one member of ExportOptions each.
struct SwitchOption {
    std::string_view name;
    // A pointer to member lets one loop set whichever flag the row names, so a new switch needs a
    // row and a larger array size but no new branch.
    bool ExportOptions::*member;
};
constexpr std::array<SwitchOption, 3> SWITCH_OPTIONS = {{
    {"--descriptions", &ExportOptions::descriptions},
    {"--statistics", &ExportOptions::statistics},
    {"--raw", &ExportOptions::raw},
}};

// The switch named arg set in options; false when arg names none.
bool set_switch(std::string_view arg, ExportOptions& options) {
    // Only an exact match counts: "--stat" is no short form of "--statistics" and ends as an
    // unknown option.
    for (const SwitchOption& option : SWITCH_OPTIONS)
        if (arg == option.name) {
            options.*option.member = true;
            return true;
        }
    return false;
}

bool has_extension(std::string_view typed) { return text::ends_with_ignoring_case(typed, GRADESHEET_EXTENSION); }

// Keeps the first occurrence, so the order of preference survives when two rules produce the same
// path.
void add_path(std::vector<std::string>& paths, std::string path) {
    for (const std::string& known : paths)
        if (known == path) return;
    paths.push_back(std::move(path));
}

// The returned status is 0 or more, which tells the caller to stop, since the problem has already
// been printed.
Invocation usage_error(const CommandText& command, std::FILE* err, std::string_view problem) {
    Invocation refused;
    refused.status = refuse_usage(command.name, command.synopsis, err, problem);
    return refused;
}

// The status is that of the writing: asking for help still ends in 1 when the text cannot be
// written.
Invocation answer(const CommandText& command, std::FILE* out, std::FILE* err, const std::string& text) {
    Invocation answered;
    answered.status = write_answer(command.name, out, err, text);
    return answered;
}

// The first of the candidate paths that exists; the first of all when
// none does, so the message names the reason for the likeliest one.
std::string chosen_path(std::string_view typed) {
    std::vector<std::string> paths = gradesheet_paths_for(typed);
    // F_OK asks only whether the path exists. A file that exists but cannot be read is still
    // chosen, so the later message is about that file and not about a less likely name.
    for (const std::string& path : paths)
        if (::access(path.c_str(), F_OK) == 0) return path;
    // The list is never empty, because gradesheet_paths_for offers the typed text itself whatever
    // else it finds.
    return paths.front();
}

// As the grade book's retrieve does: a file of the older layout, saved
// without statistics lines, gets them computed from its entries.
void complete_statistics(bool statistics_added) {
    // The lists are rebuilt for every file read, even one whose statistics lines were saved with
    // it.
    grading::rebuild_calculated_lists();
    if (!statistics_added) return;
    // Kept on the heap because the record is too large for a stack.
    auto storage = std::make_unique<grading::GradingStorage>();
    grading::recalculate_columns(*storage);
}

// --layout: help answered, a layout the command does not know refused;
// status -1 when the command goes on.
Invocation check_layout(const CommandText& command, const Invocation& call, bool name_missing, std::FILE* out,
                        std::FILE* err) {
    // The order of these tests decides the message. A missing NAME comes first, "help" is answered
    // even beside --raw, and an unknown layout is named before a clash with the switches is.
    if (name_missing) return usage_error(command, err, "--layout needs a NAME (--layout help lists them)");
    if (call.layout == "help") return answer(command, out, err, layout_help());
    if (!call.layout.empty() && !layout_known(call.layout))
        return usage_error(command, err, "unknown layout " + std::string(call.layout) + " (--layout help lists them)");
    if (!call.layout.empty() && (call.options.descriptions || call.options.statistics || call.options.raw))
        return usage_error(command, err, "--layout takes none of --descriptions, --statistics and --raw");
    // The default Invocation carries a negative status, which the caller reads as permission to go
    // on.
    return {};
}

}  // namespace

// Walks the arguments once and judges the result afterwards. An unknown option is refused at once,
// even after --help; otherwise help wins over version, version over layout checks, and those over
// the operand count. So "--help" needs no FILE. The layout and operands are views into args, whose
// text must outlive the returned Invocation.
Invocation read_command_line(const CommandText& command, const std::vector<std::string_view>& args,
                             std::FILE* out, std::FILE* err) {
    Invocation call;
    bool options_end = false, help = false, version = false, layout_next = false;
    for (std::string_view arg : args) {
        // The argument after --layout is taken as its NAME whatever it looks like, so "--layout
        // --raw" asks for a layout called "--raw". When the arguments end first, layout_next is
        // still set and reports the missing name.
        if (layout_next) call.layout = arg, layout_next = false;
        else if (options_end || arg.size() < 2 || arg[0] != '-') call.operands.push_back(arg);
        else if (arg == "--") options_end = true;
        else if (set_switch(arg, call.options)) continue;
        else if (arg == "--help" || arg == "-h") help = true;
        else if (arg == "--version") version = true;
        else if (arg == "--layout" && command.layouts) layout_next = true;
        else return usage_error(command, err, "unknown option " + std::string(arg));
    }
    if (help) return answer(command, out, err, std::string(command.synopsis) + std::string(command.help));
    if (version) return answer(command, out, err, std::string(command.name) + " " GRADEBOOK_VERSION "\n");
    // A status of 0 or more means the layout was answered or refused; anything below lets the
    // operand checks follow.
    if (Invocation refused = check_layout(command, call, layout_next, out, err); refused.status >= 0) return refused;
    bool one = command.operands == 1;
    if (call.operands.size() < command.operands)
        return usage_error(command, err, one ? "no gradesheet file given" : "FILE and OUT are both needed");
    if (call.operands.size() > command.operands)
        return usage_error(command, err,
                           one ? "one gradesheet file at a time" : "one gradesheet file and one workbook at a time");
    return call;
}

int refuse_usage(std::string_view name, std::string_view synopsis, std::FILE* err, std::string_view problem) {
    // A string_view need not end in a null character, so every piece is printed with its length
    // through %.*s.
    std::fprintf(err, "%.*s: %.*s\n%.*s", static_cast<int>(name.size()), name.data(), static_cast<int>(problem.size()),
                 problem.data(), static_cast<int>(synopsis.size()), synopsis.data());
    return USAGE_STATUS;
}

// Output goes through write_all, so a closed pipe or full disk turns the answer into a reported
// failure with status 1.
int write_answer(std::string_view name, std::FILE* out, std::FILE* err, std::string_view text) {
    files::FileResult<WriteOutcome> written = write_all(out, text);
    return written == WriteOutcome::SAVED ? 0 : report_failure(name, err, "standard output", written.reason);
}

int report_failure(std::string_view name, std::FILE* err, std::string_view what, std::string_view reason) {
    std::fprintf(err, "%.*s: %.*s: %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(what.size()),
                 what.data(), static_cast<int>(reason.size()), reason.data());
    return 1;
}

// Lists candidates from likeliest to least. For "grades" these are the grade book's own file name
// in whatever case it is listed, then "grades" as typed, then "grades" with the extension added.
// "grades.qsh" is first stripped to "grades" for the same lookup, and gets no second extension at
// the end.
std::vector<std::string> gradesheet_paths_for(std::string_view typed) {
    std::string_view base = has_extension(typed) ? typed.substr(0, typed.size() - GRADESHEET_EXTENSION.size()) : typed;
    std::vector<std::string> paths;
    // A text that the grade book would not take as a name gives no value here, and only the
    // literal paths remain.
    if (std::optional<std::string> name = files::gradesheet_file_name(base))
        add_path(paths, files::name_in_any_case(*name));
    add_path(paths, std::string(typed));
    if (!has_extension(typed)) add_path(paths, std::string(typed) + std::string(GRADESHEET_EXTENSION));
    return paths;
}

// Fills the shared model and sets path to the file tried, on failure as well. Failures are printed
// here, so a caller that gets anything but READ only has to choose its status.
files::FileResult<ReadOutcome> read_export_gradesheet(std::string_view name, std::string_view typed, std::FILE* err,
                                                      std::string& path) {
    path = chosen_path(typed);
    bool statistics_added = false;
    files::FileResult<ReadOutcome> read = files::load_gradesheet_file(path, &statistics_added);
    switch (read.outcome) {
        case ReadOutcome::READ: complete_statistics(statistics_added); break;
        // The message shows the name as typed, not the candidate path that was tried.
        case ReadOutcome::CANNOT_READ: report_failure(name, err, typed, read.reason); break;
        case ReadOutcome::NOT_A_GRADESHEET: report_failure(name, err, typed, "not a gradesheet file"); break;
    }
    return read;
}

files::FileResult<WriteOutcome> write_all(std::FILE* out, std::string_view text) {
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Taken straight after fwrite, before fflush can replace the system's error with its own; it
    // is used only if the write proves to have failed.
    files::FileResult<WriteOutcome> failed = files::system_failure(WriteOutcome::WRITE_FAILED);
    // Buffered output may fail only when it is flushed, so without this a full disk could pass for
    // success.
    if (std::fflush(out) != 0) return files::system_failure(WriteOutcome::WRITE_FAILED);
    // ferror also catches an error left on the stream by earlier writing.
    if (!ok || std::ferror(out) != 0) return failed;
    return {WriteOutcome::SAVED, ""};
}

int csv_command(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err) {
    Invocation call = read_command_line(CSV_COMMAND, args, out, err);
    // Help, version and refusals end here with their status; only a negative one means there is a
    // file to export.
    if (call.status >= 0) return call.status;
    std::string path;
    if (read_export_gradesheet(CSV_COMMAND.name, call.operands.front(), err, path) != ReadOutcome::READ) return 1;
    files::FileResult<WriteOutcome> written =
        write_all(out, call.layout.empty() ? gradesheet_csv(call.options) : layout_file(call.layout));
    if (written != WriteOutcome::SAVED) return report_failure(CSV_COMMAND.name, err, "standard output", written.reason);
    return 0;
}

}  // namespace exporter
