#include "export/xlsx.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "export/command.h"
#include "export/workbook_check.h"
#include "export/workbook_numbers.h"
#include "files/file_access.h"
#include "text/text.h"

using files::FileKind;
using files::FileResult;
using files::Replacement;
using files::WriteOutcome;

namespace exporter {

namespace {

constexpr CommandText XLSX_COMMAND = {
    .name = "gradebook-xlsx",
    .synopsis = "Usage: gradebook-xlsx [--descriptions] [--statistics] [--raw] FILE OUT.xlsx\n"
                "       gradebook-xlsx --help | --version\n",
    .help = "\n"
            "Writes the gradesheet file FILE as the workbook OUT.xlsx. Its first worksheet,\n"
            "named after FILE, has a bold header row (ID when the sheet has an I.D.\n"
            "field, Name, the key of every graded column, Total, Est., Letter), the\n"
            "Max-score row (each graded column's points possible) and, when a column\n"
            "is scaled, the Scale row, frozen with the I.D. and name columns; then one\n"
            "row per student in gradesheet order. An entry of a scaled column shows the\n"
            "value the Total counts, in its own colour, the entry as typed in a comment\n"
            "(--raw: the entries as typed). Numbers are number cells shown with the\n"
            "decimals they were saved with; I.D.s (leading zeros kept), names, letter\n"
            "grades and headings are text cells, never formulas; a missing entry is an\n"
            "empty, shaded cell. The worksheet prints landscape, one page wide, with\n"
            "the header rows and names on every page. The worksheet \"Categories\"\n"
            "lists each key prefix's rules and the letter-conversion table;\n"
            "\"Distribution\" counts the students per letter grade and per tenth of the\n"
            "Total, each with a column chart.\n"
            "\n"
            "FILE is found as gradebook-csv and the grade book's retrieve find it. OUT\n"
            "must end in .xlsx and, when it exists, be a workbook; OUT - writes the\n"
            "workbook to standard output when that is not a terminal. The workbook is\n"
            "written under a temporary name beside OUT, checked part by part and only\n"
            "then renamed into place, so a failure leaves an existing OUT as it was.\n"
            "\n"
            "  --descriptions  a second header row with the graded columns' descriptions\n"
            "  --statistics    add the four statistics lines after the students\n"
            "  --raw           the entries of scaled columns as typed, not as counted\n"
            "  --help          show this text\n"
            "  --version       show the program's version\n"
            "\n"
            "Nothing else is computed: the cells are exported as they were saved.\n"
            "\n"
            "Exit status: 0 on success, 1 on any error, 2 for a command line it does\n"
            "not take.\n",
    .operands = 2,
};

constexpr std::string_view WORKBOOK_EXTENSION = ".xlsx";
constexpr std::string_view NOT_A_WORKBOOK = "not a workbook; the output must end in .xlsx";
constexpr std::string_view STANDARD_OUTPUT = "-";
// A workbook the export creates holds students' marks: only its owner reads it.
constexpr mode_t WORKBOOK_MODE = 0600;

// Why OUT cannot be replaced: the reason of the attempt, made plainer for
// a directory or a special file in OUT's place.
std::string replacement_failure(const std::string& target, const FileResult<WriteOutcome>& attempt) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
        if (!S_ISREG(st.st_mode)) return "not a regular file";
    }
    return attempt.reason;
}

// Compares device and inode rather than spelling, so another path or a hard link to the same file
// is recognised. A file that does not exist yet gives false.
bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The directory a file is made in: the part of path before its name.
std::string folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The workbook written to path and checked part by part.
FileResult<WriteOutcome> written_whole(const std::string& path, const std::string& folder,
                                       const std::string& gradesheet, const ExportOptions& options) {
    FileResult<WriteOutcome> written = write_workbook(path, folder, worksheet_name_for(gradesheet), options);
    if (written == WriteOutcome::SAVED) written = store_numbers_exactly(path);
    if (written == WriteOutcome::SAVED) written = check_workbook(path, workbook_worksheet_count());
    return written;
}

// Why OUT may not be replaced by a workbook; empty when it may.
std::string refusal_of_target(std::string_view out_name, const std::string& target, const std::string& gradesheet) {
    if (!text::ends_with_ignoring_case(out_name, WORKBOOK_EXTENSION)) return std::string(NOT_A_WORKBOOK);
    if (same_file(gradesheet, target)) return "is the gradesheet file itself";
    if (files::file_kind(target) != FileKind::REGULAR) return "";
    // A file that may not be read or replaced says so before anything is
    // said of its contents.
    if (::access(target.c_str(), R_OK | W_OK) != 0) return std::strerror(errno);
    if (!is_zip_archive(target)) return std::string(NOT_A_WORKBOOK);
    return "";
}

// The workbook at r.temporary, rewritten under that name as a new file,
// takes the place of the file r was begun with: r.file is opened on it,
// with the mode, owner and group the begun file had.
FileResult<WriteOutcome> take_rewritten(Replacement& r) {
    struct stat begun {};
    if (::fstat(fileno(r.file), &begun) != 0) return files::system_failure(WriteOutcome::WRITE_FAILED);
    std::FILE* rewritten = std::fopen(r.temporary.c_str(), "rb+");
    if (rewritten == nullptr) return files::system_failure(WriteOutcome::WRITE_FAILED);
    std::fclose(r.file);
    r.file = rewritten;
    // Only root may give a file away; anyone else's new file is theirs already.
    static_cast<void>(::fchown(fileno(rewritten), begun.st_uid, begun.st_gid) == 0);
    if (::fchmod(fileno(rewritten), begun.st_mode & 07777) != 0)
        return files::system_failure(WriteOutcome::WRITE_FAILED);
    return {WriteOutcome::SAVED, ""};
}

int write_to_file(std::string_view out_name, const std::string& gradesheet, const ExportOptions& options,
                  std::FILE* err) {
    // As a save does, a link at OUT stays a link and the file it names is replaced.
    std::string target = files::link_target(std::string(out_name));
    std::string refusal = refusal_of_target(out_name, target, gradesheet);
    if (!refusal.empty()) return report_failure(XLSX_COMMAND.name, err, out_name, refusal);
    bool existed = files::file_kind(target) != FileKind::MISSING;
    Replacement r;
    if (FileResult<WriteOutcome> begun = files::begin_replacement(target, target, r); begun != WriteOutcome::SAVED)
        return report_failure(XLSX_COMMAND.name, err, out_name, replacement_failure(target, begun));
    if (!existed && ::fchmod(fileno(r.file), WORKBOOK_MODE) != 0) {
        FileResult<WriteOutcome> failed = files::system_failure(WriteOutcome::WRITE_FAILED);
        files::finish_replacement(r, false);
        return report_failure(XLSX_COMMAND.name, err, out_name, failed.reason);
    }
    FileResult<WriteOutcome> written = written_whole(r.temporary, folder_of(target), gradesheet, options);
    if (written == WriteOutcome::SAVED) written = take_rewritten(r);
    if (written != WriteOutcome::SAVED) {
        files::finish_replacement(r, false);
        return report_failure(XLSX_COMMAND.name, err, out_name, written.reason);
    }
    if (FileResult<WriteOutcome> finished = files::finish_replacement(r, true); finished != WriteOutcome::SAVED)
        return report_failure(XLSX_COMMAND.name, err, out_name, finished.reason);
    return 0;
}

std::string system_temporary_folder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// The whole bytes of the file at path copied to out; WRITE_FAILED, with
// the reason, when reading or writing fails.
FileResult<WriteOutcome> copy_to(const std::string& path, std::FILE* out) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return files::system_failure(WriteOutcome::WRITE_FAILED);
    char buffer[65536];
    bool ok = true;
    for (std::size_t got; ok && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        ok = std::fwrite(buffer, 1, got, out) == got;
    ok = ok && std::ferror(in) == 0;
    FileResult<WriteOutcome> failed = files::system_failure(WriteOutcome::WRITE_FAILED);
    std::fclose(in);
    if (!ok) return failed;
    if (std::fflush(out) != 0 || std::ferror(out) != 0) return files::system_failure(WriteOutcome::WRITE_FAILED);
    return {WriteOutcome::SAVED, ""};
}

// OUT "-": the workbook is made and checked in the system's temporary
// folder, and only a whole one is copied to standard output.
int write_to_standard_output(const std::string& gradesheet, const ExportOptions& options, std::FILE* out,
                             std::FILE* err) {
    if (::isatty(fileno(out)))
        return report_failure(XLSX_COMMAND.name, err, "standard output", "is a terminal; give OUT.xlsx or a pipe");
    std::string folder = system_temporary_folder();
    std::string temporary = folder + "/gradebook-xlsx.XXXXXX";
    int descriptor = ::mkstemp(temporary.data());  // mode 0600
    if (descriptor < 0) return report_failure(XLSX_COMMAND.name, err, folder, std::strerror(errno));
    ::close(descriptor);
    FileResult<WriteOutcome> written = written_whole(temporary, folder, gradesheet, options);
    if (written == WriteOutcome::SAVED) written = copy_to(temporary, out);
    ::unlink(temporary.c_str());
    if (written != WriteOutcome::SAVED)
        return report_failure(XLSX_COMMAND.name, err, "standard output", written.reason);
    return 0;
}

}  // namespace

int xlsx_command(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err) {
    Invocation call = read_command_line(XLSX_COMMAND, args, out, err);
    if (call.status >= 0) return call.status;
    std::string path;
    if (read_export_gradesheet(XLSX_COMMAND.name, call.operands[0], err, path) != files::ReadOutcome::READ) return 1;
    if (call.operands[1] == STANDARD_OUTPUT) return write_to_standard_output(path, call.options, out, err);
    return write_to_file(call.operands[1], path, call.options, err);
}

}  // namespace exporter
