/*
 * Runs the gradebook-report command, from its arguments to the finished files. read_call turns the
 * arguments into a Call or ends the command at once; then the gradesheet is loaded into the global
 * model, the folder, column and student are checked, and write_reports recalculates the sheet and
 * writes one file after another. The lookups by key and name read the global model, so they work
 * only after loading. Each report is formed in memory as text or PDF and reaches its name through
 * a temporary file. Failures are reported where they occur, and the callers only pass the exit
 * status on.
 */
#include "report/command.h"

#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>

#include "export/command.h"
#include "grading/recalc.h"
#include "model/gradesheet.h"
#include "report/class_report.h"
#include "report/file_names.h"
#include "report/student_report.h"
#include "report/text_form.h"
#include "text/text.h"

namespace report {

namespace {

constexpr std::string_view NAME = "gradebook-report";
constexpr std::string_view SYNOPSIS =
    "Usage: gradebook-report [--text] [--paper a4|letter] [--student ID-or-NAME]\n"
    "                        [--needed COLUMN] FILE OUTDIR\n"
    "       gradebook-report --help | --version\n";
constexpr std::string_view HELP =
    "\n"
    "Writes a progress report of every student of the gradesheet file FILE into\n"
    "the folder OUTDIR, as OUTDIR/ID_LAST_FIRST.pdf (the name alone without an\n"
    "I.D. field), and the class report, which names no student, as\n"
    "OUTDIR/class.pdf. Every figure is computed as the grid computes it.\n"
    "FILE is found as gradebook-csv finds it.\n"
    "\n"
    "  --text                 write text files (.txt) instead of PDFs\n"
    "  --paper a4|letter      the paper size (default: the locale's LC_PAPER, else A4)\n"
    "  --student ID-or-NAME   only the report of the student of that I.D. or name\n"
    "  --needed COLUMN        add what the student needs on the graded column\n"
    "                         COLUMN (its key, T-2) for the next letter up\n"
    "  --help                 show this text\n"
    "  --version              show the program's version\n"
    "\n"
    "Every file is created readable by its owner only (mode 0600).\n"
    "\n"
    "Exit status: 0 on success, 1 on any error (FILE cannot be read, OUTDIR is\n"
    "no folder, no such student or column, a report cannot be written), 2 for\n"
    "a command line it does not take.\n";

const char* const MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};

// Letter paper is 8.5 inches, or 215.9 mm, wide; locales give the width in whole millimetres.
constexpr unsigned LETTER_WIDTH_MM = 216;

// The command line as read. An absent paper, student or column is kept apart from an empty one,
// since an absent one selects the default: the locale's paper, the whole class, no needed score.
struct Call {
    bool text = false;
    std::optional<Paper> paper;
    std::optional<std::string> student;
    std::optional<std::string> needed;
    std::vector<std::string_view> operands;
    int status = -1;  // 0 or above when the command line alone ended the command
};

// Wraps the exit status in a Call, so that read_call can report and leave in one statement.
Call usage_error(std::FILE* err, const std::string& problem) {
    Call call;
    call.status = exporter::refuse_usage(NAME, SYNOPSIS, err, problem);
    return call;
}

Call answered(std::FILE* out, std::FILE* err, const std::string& text) {
    Call call;
    call.status = exporter::write_answer(NAME, out, err, text);
    return call;
}

// --name VALUE or --name=VALUE: the value, or nothing when arg is not that option.
std::optional<std::string> option_value(std::string_view name, const std::vector<std::string_view>& args, std::size_t& i,
                                        bool& missing) {
    // The prefix alone does not decide: "--papers" also starts with "--paper" and is turned down
    // below because neither '=' nor the end follows the name.
    std::string_view arg = args[i];
    if (arg.substr(0, name.size()) != name) return std::nullopt;
    // "--student=" gives an empty value, which still counts as a value given.
    if (arg.size() > name.size() && arg[name.size()] == '=') return std::string(arg.substr(name.size() + 1));
    if (arg.size() != name.size()) return std::nullopt;
    if (i + 1 >= args.size()) {
        missing = true;
        return std::nullopt;
    }
    // Moves the caller's index past the value, whatever it looks like: after "--student --text"
    // the name sought is "--text".
    return std::string(args[++i]);
}

std::optional<Paper> paper_named(const std::string& name) {
    if (text::equal_ignoring_case(name, "a4")) return Paper::A4;
    if (text::equal_ignoring_case(name, "letter")) return Paper::LETTER;
    return std::nullopt;
}

Call read_call(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err) {
    Call call;
    // After "--" every argument is an operand, which lets a file name start with '-'. A lone "-"
    // is an operand too.
    bool options_end = false, help = false, version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Set by option_value when its option stands last without a value. No other name matches
        // that argument, so the chain below falls through to the test of this flag and does not
        // call the option unknown.
        bool missing = false;
        if (options_end || arg.size() < 2 || arg[0] != '-') call.operands.push_back(arg);
        else if (arg == "--") options_end = true;
        else if (arg == "--text") call.text = true;
        else if (arg == "--help" || arg == "-h") help = true;
        else if (arg == "--version") version = true;
        else if (auto paper = option_value("--paper", args, i, missing)) {
            call.paper = paper_named(*paper);
            if (!call.paper) return usage_error(err, "--paper takes a4 or letter, not " + *paper);
        } else if (auto student = option_value("--student", args, i, missing)) call.student = student;
        else if (auto needed = option_value("--needed", args, i, missing)) call.needed = needed;
        else if (missing) return usage_error(err, std::string(arg) + " needs a value");
        else return usage_error(err, "unknown option " + std::string(arg));
    }
    // Answered before the operands are counted, so --help needs no FILE. A wrong option anywhere
    // on the line has already ended the loop with a usage error, and --help wins over --version.
    if (help) return answered(out, err, std::string(SYNOPSIS) + std::string(HELP));
    if (version) return answered(out, err, std::string(NAME) + " " GRADEBOOK_VERSION "\n");
    if (call.operands.size() < 2) return usage_error(err, "FILE and OUTDIR are both needed");
    if (call.operands.size() > 2) return usage_error(err, "one gradesheet file and one folder at a time");
    return call;
}

int graded_column_of(const std::string& key) {
    for (int c = 0; c < model::graded_count(); ++c)
        if (text::equal_ignoring_case(trimmed(model::column_key(c)), trimmed(key))) return c;
    return -1;
}

// The students of that exact I.D., or else of that name in either case
// (all of them, when several have it).
std::vector<int> students_named(const std::string& typed) {
    // The I.D. must match exactly, the name in either case. A single match by I.D. sets all
    // matches by name aside. A sheet with an id_width of 0 has no I.D. to compare.
    std::string wanted = trimmed(typed);
    std::vector<int> by_id, by_name;
    for (int i = 0; i < model::student_count(); ++i) {
        std::string_view line = model::student_line(i);
        if (model::sheet.id_width > 0 && trimmed(model::id_text(line)) == wanted) by_id.push_back(i);
        if (text::equal_ignoring_case(trimmed(model::name_area(line)), wanted)) by_name.push_back(i);
    }
    return by_id.empty() ? by_name : by_id;
}

std::string sheet_name_of(const std::string& path) {
    // Drops the folders, then the gradesheet extension in either case. A name without that
    // extension, or with nothing before it, is kept whole.
    std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    std::string name = model::name_without_extension(base);
    return text::ends_with_ignoring_case(base, model::GRADESHEET_EXTENSION) && !name.empty() ? name : base;
}

// What the reports of one run share. It refers to the Call without copying it, so the Call must
// outlive it; written counts the finished files for the closing line.
struct Job {
    const Call& call;
    std::string dir;
    Paper paper;
    std::FILE* err;
    int written = 0;
};

// One report into its file: false, reported, when it could not be made or written.
bool write_report(Job& job, const Document& document, const std::string& stem) {
    std::string bytes;
    // Starts as SAVED because the text form reports no failure; only pdf_form can replace it.
    files::FileResult<files::WriteOutcome> made{files::WriteOutcome::SAVED, ""};
    if (job.call.text) bytes = text_form(document);
    else made = pdf_form(document, job.paper, bytes);
    std::string name = stem + (job.call.text ? ".txt" : ".pdf");
    // report_failure returns the exit status of an error, which is not 0, so the comparison yields
    // false.
    if (made != files::WriteOutcome::SAVED) return exporter::report_failure(NAME, job.err, name, made.reason) == 0;
    files::FileResult<files::WriteOutcome> written = write_private_file(job.dir, name, bytes);
    if (written != files::WriteOutcome::SAVED)
        return exporter::report_failure(NAME, job.err, job.dir + "/" + name, written.reason) == 0;
    job.written += 1;
    return true;
}

bool folder_ready(const std::string& dir, std::FILE* err) {
    struct stat st;
    // stat follows symbolic links, so a link to a folder is accepted as OUTDIR.
    if (::stat(dir.c_str(), &st) != 0) return exporter::report_failure(NAME, err, dir, std::strerror(errno)) == 0;
    if (!S_ISDIR(st.st_mode)) return exporter::report_failure(NAME, err, dir, "not a folder") == 0;
    return true;
}

int write_reports(Job& job, const std::vector<int>& students, bool with_class, const ReportOptions& options) {
    auto storage = std::make_unique<grading::GradingStorage>();
    // Calculation has to be switched on before the recalculation, and both come before the first
    // report, since class_report requires a sheet recalculated in full.
    model::run_flags.calculation_on = true;
    grading::recalculate_all(*storage);
    // Holds a stem for each student of the sheet and is indexed by the student's place there, not
    // in students. A report asked for with --student thus gets the same file name as in a run for
    // the whole class.
    std::vector<std::string> stems = student_file_stems();
    // The first failure ends the run; the files written before it stay in the folder.
    for (int student : students)
        if (!write_report(job, student_report(*storage, student, options), stems[static_cast<std::size_t>(student)]))
            return 1;
    if (with_class && !write_report(job, class_report(*storage, options), std::string(CLASS_STEM))) return 1;
    return 0;
}

}  // namespace

Paper locale_paper() {
    // Stands when the locale cannot be set or names any other width.
    Paper paper = Paper::A4;
    if (std::setlocale(LC_PAPER, "") != nullptr) {
        // For this item glibc returns the number itself in place of a pointer to text, so the
        // pointer is converted and must never be read through.
        auto width = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
        if (width == LETTER_WIDTH_MM) paper = Paper::LETTER;
    }
    // Puts the category back to "C", so the user's locale affects nothing but this query.
    std::setlocale(LC_PAPER, "C");
    return paper;
}

std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0, as MONTHS does, and tm_year from 1900: a tm_mon of 2 is March.
    return std::to_string(local.tm_mday) + " " + MONTHS[local.tm_mon] + " " + std::to_string(local.tm_year + 1900);
}

files::FileResult<files::WriteOutcome> write_private_file(const std::string& dir, const std::string& name,
                                                          std::string_view bytes) {
    // The temporary file lies in the target folder because rename cannot cross file systems.
    // mkstemp replaces the six X in place, so the string must be writable.
    std::string temporary = dir + "/." + name + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());  // mode 0600
    if (fd < 0) return files::system_failure(files::WriteOutcome::CANNOT_CREATE);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered; the loop then goes on from where it stopped. An
        // interrupted call is simply repeated.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Kept at once, because the close below may change errno.
    int error = done == bytes.size() ? 0 : errno;
    // Some file systems report a failed write only on closing, so this counts as a failure as
    // well, but does not replace an earlier error.
    if (::close(fd) != 0 && error == 0) error = errno;
    // Replaces an earlier report of that name in one step and carries the mode 0600 over to it.
    // After any error the temporary file is removed instead, and the earlier report stays.
    if (error == 0 && ::rename(temporary.c_str(), (dir + "/" + name).c_str()) != 0) error = errno;
    if (error == 0) return {files::WriteOutcome::SAVED, ""};
    ::unlink(temporary.c_str());
    return {files::WriteOutcome::WRITE_FAILED, std::strerror(error)};
}

int report_command(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err) {
    Call call = read_call(args, out, err);
    // Help, version and usage errors end here. Beyond this point there are exactly two operands,
    // FILE and OUTDIR.
    if (call.status >= 0) return call.status;
    std::string path;
    if (exporter::read_export_gradesheet(NAME, call.operands[0], err, path) != files::ReadOutcome::READ) return 1;
    Job job{call, std::string(call.operands[1]), call.paper.value_or(locale_paper()), err};
    // Checked before anything is computed, so a wrong folder gives one message about the folder
    // itself.
    if (!folder_ready(job.dir, err)) return 1;
    // A needed_column of -1 means that no needed score was asked for.
    ReportOptions options{today(), sheet_name_of(path), -1};
    if (call.needed) {
        options.needed_column = graded_column_of(*call.needed);
        if (options.needed_column < 0) return exporter::report_failure(NAME, err, "--needed " + *call.needed, "no such graded column");
    }
    std::vector<int> students;
    if (call.student) {
        // Several students may share the name; each of them gets a report.
        students = students_named(*call.student);
        if (students.empty()) return exporter::report_failure(NAME, err, "--student " + *call.student, "no such student");
    } else {
        for (int i = 0; i < model::student_count(); ++i) students.push_back(i);
    }
    // With --student the class report is left out.
    int status = write_reports(job, students, !call.student, options);
    // Printed only when every file was written. The class report is counted too: three students
    // give "4 reports".
    if (status == 0) std::fprintf(out, "%d %s written to %s\n", job.written, job.written == 1 ? "report" : "reports", job.dir.c_str());
    return status;
}

}  // namespace report
