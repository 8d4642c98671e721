#include "export/command.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "export/csv.h"
#include "files/file_access.h"
#include "files/gradesheet_file.h"
#include "files/save.h"
#include "model/gradesheet.h"
#include "model/text.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: gradebook-csv [--descriptions] [--statistics] FILE\n"
    "       gradebook-csv --help\n"
    "\n"
    "Writes the gradesheet file FILE to standard output as CSV: a header record\n"
    "(ID when the sheet has an I.D. field, Name, the key of every graded column,\n"
    "Total, Est., Letter), then one record per student in gradesheet order.\n"
    "Every field is in double quotes and every record ends in CR LF.\n"
    "\n"
    "FILE is found as the grade book's retrieve finds a typed name: grades,\n"
    "GRADES and grades.qsh all open GRADES.QSH, or a listed grades.qsh when\n"
    "there is no GRADES.QSH. A path the grade book would not take as a name is\n"
    "opened as it stands, or with .QSH added.\n"
    "\n"
    "  --descriptions  head the graded columns by their descriptions\n"
    "  --statistics    add the four statistics lines after the students\n"
    "  --help          show this text\n"
    "\n"
    "Nothing is computed: the cells are exported as they were saved. A sheet\n"
    "saved with calculation on holds its current Totals, Est. and letters.\n"
    "\n"
    "Exit status: 0 on success, 1 on any error (nothing is written to standard\n"
    "output then, unless the error came while writing it).\n";

bool has_extension(std::string_view typed) { return ends_with_ignoring_case(typed, GRADESHEET_EXTENSION); }

void add_path(std::vector<std::string>& paths, std::string path) {
    for (const std::string& known : paths)
        if (known == path) return;
    paths.push_back(std::move(path));
}

int fail(std::FILE* err, std::string_view what, std::string_view reason) {
    std::fprintf(err, "gradebook-csv: %.*s%s%.*s\n", static_cast<int>(what.size()), what.data(),
                 what.empty() ? "" : ": ", static_cast<int>(reason.size()), reason.data());
    return 1;
}

int usage_error(std::FILE* err, std::string_view problem) {
    return fail(err, "", std::string(problem) + " (try --help)");
}

struct Arguments {
    CsvOptions options;
    bool help = false;
    std::vector<std::string_view> files;
    std::string_view unknown;
};

Arguments parse_arguments(const std::vector<std::string_view>& args) {
    Arguments a;
    bool options_end = false;
    for (std::string_view arg : args) {
        if (options_end || arg.size() < 2 || arg[0] != '-') a.files.push_back(arg);
        else if (arg == "--") options_end = true;
        else if (arg == "--descriptions") a.options.descriptions = true;
        else if (arg == "--statistics") a.options.statistics = true;
        else if (arg == "--help") a.help = true;
        else if (a.unknown.empty()) a.unknown = arg;
    }
    return a;
}

// The first of the candidate paths that exists; the first of all when
// none does, so the message names the reason for the likeliest one.
std::string chosen_path(std::string_view typed) {
    std::vector<std::string> paths = gradesheet_paths_for(typed);
    for (const std::string& path : paths)
        if (::access(path.c_str(), F_OK) == 0) return path;
    return paths.front();
}

bool write_all(std::FILE* out, const std::string& text) {
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fflush(out) == 0 && ok && std::ferror(out) == 0;
}

}  // namespace

std::vector<std::string> gradesheet_paths_for(std::string_view typed) {
    std::string_view base = has_extension(typed) ? typed.substr(0, typed.size() - GRADESHEET_EXTENSION.size()) : typed;
    std::vector<std::string> paths;
    if (std::optional<std::string> name = gradesheet_file_name(base)) add_path(paths, name_in_any_case(*name));
    add_path(paths, std::string(typed));
    if (!has_extension(typed)) add_path(paths, std::string(typed) + std::string(GRADESHEET_EXTENSION));
    return paths;
}

int csv_command(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err) {
    Arguments a = parse_arguments(args);
    if (!a.unknown.empty()) return usage_error(err, "unknown option " + std::string(a.unknown));
    if (a.help) {
        if (!write_all(out, std::string(USAGE))) return fail(err, "standard output", std::strerror(errno));
        return 0;
    }
    if (a.files.empty()) return usage_error(err, "no gradesheet file given");
    if (a.files.size() > 1) return usage_error(err, "one gradesheet file at a time");
    std::string_view typed = a.files.front();
    switch (load_gradesheet_file(chosen_path(typed))) {
        case ReadOutcome::READ: break;
        case ReadOutcome::CANNOT_READ: return fail(err, typed, std::strerror(errno));
        case ReadOutcome::NOT_A_GRADESHEET: return fail(err, typed, "not a gradesheet file");
    }
    if (!write_all(out, gradesheet_csv(a.options))) return fail(err, "standard output", std::strerror(errno));
    return 0;
}
