/*
 * Gives the fuzz targets a scratch directory to work in, a known starting gradesheet and the
 * checks that end a run. A target enters and empties the directory, then sets up a gradesheet and
 * has its content and the files noted; after the input has run, the checks compare the global
 * model::sheet with that note, with a fresh recalculation and with what is read back from disk.
 * Several checks borrow or replace model::sheet and model::calculated_lists, so their order
 * matters. Each failure goes through require, which aborts the process.
 */
#include "support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/program.h"
#include "files/file_access.h"
#include "files/gradesheet_file.h"
#include "files/recovery.h"
#include "grading/recalc.h"
#include "grading/statistics.h"
#include "print/printer.h"
#include "undo/history.h"

using files::RECOVERY_FILE;
using files::ReadOutcome;
using files::RecoveryOutcome;
using files::WriteOutcome;
using model::CELL_WIDTH;
using model::CalculatedList;
using model::Configuration;
using model::DESCRIPTION_WIDTH;
using model::Gradesheet;
using model::KEY_LINE_WIDTH;
using model::KeyPrefix;
using model::MAX_GRADED_COLUMNS;
using model::MAX_KEY_LINES;
using model::MAX_ROW_LINES;
using model::RunFlags;
using model::STATISTICS_LABELS;
using model::TRAILING_WIDTH;
using model::ViewState;
using print::PrintClock;

using namespace grading;

namespace fs = std::filesystem;

namespace {

// Empty until enter_fuzz_directory has run, which is how later calls know there is nothing left to
// do.
std::string fuzz_directory;
// The print code is handed a pointer to this string, so it has to last as long as the process.
std::string printed;
// The gradesheet as last noted by note_saved_content; require_changes_counted measures against it.
Gradesheet saved_content;

// The content alone: the cursor and the file name are no change.
Gradesheet content_of(Gradesheet g) {
    g.view = ViewState{};
    g.file_name.clear();
    return g;
}

// The content with every figure computed afresh: figures a recalculation
// gives (turning calculation back on recalculates outside any change) are
// nothing a recovery copy would lose.
Gradesheet recalculated_content(const Gradesheet& g) {
    // Recalculation works on the globals, so g is put in their place for a moment. The sheet is
    // copied, not moved, because g may be model::sheet itself, as it is in
    // require_changes_counted.
    Gradesheet kept = model::sheet;
    const std::array<CalculatedList, 3> lists = model::calculated_lists;
    const RunFlags flags = model::run_flags;
    model::sheet = g;
    model::run_flags.calculation_on = true;
    recalculate_all(fuzz_storage);
    // Taken before the globals are put back, while the sheet still holds the fresh figures.
    Gradesheet content = content_of(model::sheet);
    model::sheet = std::move(kept);
    model::calculated_lists = lists;
    model::run_flags = flags;
    return content;
}

// Every file of the directory with its bytes.
std::map<std::string, std::string> directory_files() {
    // The path "." means the scratch directory only once enter_fuzz_directory has run. If it
    // cannot be opened, the map is empty.
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Compared by name and bytes, so a file rewritten with the same bytes counts as not written.
std::map<std::string, std::string> files_at_start;
// Fixed so that the same input prints the same text in every run.
constexpr PrintClock PRINT_TIME = {12, 22, 2026, 9, 30};

// Used both to name the directory and to recognise old ones; the process number must follow it
// directly.
constexpr std::string_view DIRECTORY_PREFIX = "gradebook-fuzz-";

// Runs as an exit handler, so errors go into a code that is dropped instead of being thrown.
void remove_fuzz_directory() {
    std::error_code ignored;
    if (!fuzz_directory.empty()) fs::remove_all(fuzz_directory, ignored);
}

// The fuzzer's workers often end without running exit handlers, so each
// start removes the directories of the processes that are gone; a
// directory is named after its process.
void remove_directories_left_behind(const fs::path& base) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(base, error)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(DIRECTORY_PREFIX)) continue;
        long pid = std::strtol(name.c_str() + DIRECTORY_PREFIX.size(), nullptr, 10);
        // Signal 0 only asks whether the process exists. ESRCH means it is gone; another error,
        // such as lacking permission, means it may be alive and its directory stays. A directory
        // with our own number comes from an earlier process and would make mkdir fail. For
        // example, "gradebook-fuzz-4711" gives 4711, while a name without a number gives 0 and is
        // skipped.
        if (pid > 0 && (pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)))
            fs::remove_all(entry.path(), error);
    }
}

// An empty line counts as blank too.
bool blank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// Only characters 1 to 127 belong in a line of the gradesheet.
bool plain_characters(std::string_view line) {
    // Where char is signed, bytes from 128 up are negative, so they are cast before the
    // comparison.
    for (char ch : line)
        if (ch == 0 || static_cast<unsigned char>(ch) >= 128) return false;
    return true;
}

void require_line(std::string_view line, std::size_t width, std::string_view what) {
    require(line.size() == width, what);
    require(plain_characters(line), what);
}

// The three cells from the Total column on, plus the one character at differs_position. The line
// must already have its full width, since substr throws when it starts past the end.
std::string computed_cells(const std::string& line) {
    return line.substr(model::cell_position(model::total_column()), CELL_WIDTH * 3) + line[model::differs_position()];
}

}  // namespace

void enter_fuzz_directory() {
    if (!fuzz_directory.empty()) return;
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // Must come before mkdir, which fails if a directory of the same name is still there.
    remove_directories_left_behind(base);
    fuzz_directory = (base / (std::string(DIRECTORY_PREFIX) + std::to_string(::getpid()))).string();
    require(::mkdir(fuzz_directory.c_str(), 0700) == 0, "no scratch directory could be made");
    // Registered only after mkdir succeeded, so the handler removes a directory this process made.
    std::atexit(remove_fuzz_directory);
    require(files::confine_file_access(fuzz_directory) == files::ReadOutcome::READ,
            "the scratch directory cannot be entered");
    print::print_to_string(&printed);
    print::fix_print_clock(&PRINT_TIME);
}

void empty_fuzz_directory() {
    printed.clear();
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) fs::remove_all(entry.path(), error);
}

const std::string& sample_gradesheet_bytes() {
    // Read on the first call and kept, so later runs do not touch the sample file again.
    static const std::string bytes = [] {
        std::ifstream in(GRADEBOOK_FUZZ_SAMPLE, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        require(!text.empty(), "the sample gradesheet " GRADEBOOK_FUZZ_SAMPLE " cannot be read");
        return text;
    }();
    return bytes;
}

void start_from_sample() {
    app::reset_program();
    require(files::load_gradesheet_bytes(sample_gradesheet_bytes()) == ReadOutcome::READ, "the sample is refused");
    // Loading alone does not bring the calculated lists in line with the new sheet; the reader
    // target makes the same call after its own load.
    rebuild_calculated_lists();
    model::sheet.file_name = "SAMPLE.QSH";
    std::ofstream("SAMPLE.QSH", std::ios::binary) << sample_gradesheet_bytes();
    // Last, so that SAMPLE.QSH is among the noted files. Otherwise the directory would look
    // written to and require_changes_counted would return without checking.
    note_saved_content();
}

void require(bool holds, std::string_view what) {
    if (holds) return;
    // The text is a string_view and need not end in a null, so its length is passed along.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

void require_same_sheet(const Gradesheet& a, const Gradesheet& b, std::string_view what) {
    std::string message(what);
    require(a.id_width == b.id_width, message + ": I.D. width");
    require(a.key_line == b.key_line && a.max_line == b.max_line && a.scale_line == b.scale_line,
            message + ": header lines");
    // Rows are compared before their number, so that the message names the first differing line.
    // With 7 and 8 lines, the first 7 are compared and only then is the count reported.
    for (std::size_t r = 0; r < a.rows.size() && r < b.rows.size(); ++r)
        require(a.rows[r] == b.rows[r], message + ": row line " + std::to_string(r));
    require(a.rows.size() == b.rows.size(), message + ": number of row lines");
    require(a.descriptions == b.descriptions, message + ": column descriptions");
    require(a.keys == b.keys, message + ": key prefix lines");
    require(a.keys_header == b.keys_header, message + ": keys header line");
    require(a.letters.threshold == b.letters.threshold, message + ": letter table");
    const Configuration& x = a.config;
    const Configuration& y = b.config;
    require(x.course == y.course && x.semester == y.semester && x.sheet_setup == y.sheet_setup &&
                x.sheet_reset == y.sheet_reset && x.graph_setup == y.graph_setup &&
                x.graph_reset == y.graph_reset && x.page_width == y.page_width && x.page_length == y.page_length,
            message + ": configuration");
    require(a.total_percent == b.total_percent, message + ": Total %");
    const ViewState& v = a.view;
    const ViewState& w = b.view;
    require(v.first_col == w.first_col && v.first_row == w.first_row && v.cursor_col == w.cursor_col &&
                v.cursor_row == w.cursor_row && v.keys_field == w.keys_field && v.keys_row == w.keys_row,
            message + ": view state");
}

void require_well_formed() {
    require(model::sheet.id_width == 0 || model::sheet.id_width == 6 || model::sheet.id_width == 12, "I.D. width");
    require(model::graded_count() <= MAX_GRADED_COLUMNS, "too many graded columns");
    // Five lines is a gradesheet without students: the new-student line and the lines after it.
    // This is checked before the rows are indexed below.
    require(model::row_count() >= 5 && model::row_count() <= MAX_ROW_LINES, "number of row lines");
    require(model::key_line_count() >= 1 && model::key_line_count() <= MAX_KEY_LINES, "number of key prefix lines");
    // The 3 stands for the computed cells after the graded ones, so 2 graded columns make 5 cells
    // a line.
    auto width = static_cast<std::size_t>(model::first_cell_offset() + CELL_WIDTH * (model::graded_count() + 3) +
                                          TRAILING_WIDTH);
    require_line(model::sheet.key_line, width, "key line");
    require_line(model::sheet.max_line, width, "Max-score line");
    require_line(model::sheet.scale_line, width, "Scale line");
    for (const std::string& line : model::sheet.rows) require_line(line, width, "row line");
    require(blank(model::sheet.rows[model::new_student_row()]), "the new-student line is not blank");
    // The labels start right after the I.D. field; the widths checked above keep substr within the
    // line.
    for (std::size_t i = 0; i < STATISTICS_LABELS.size(); ++i)
        require(std::string_view(model::sheet.rows[model::missing_row() + i])
                    .substr(model::sheet.id_width)
                    .starts_with(STATISTICS_LABELS[i]),
                "statistics label");
    for (const std::string& line : model::sheet.descriptions)
        require_line(line, DESCRIPTION_WIDTH, "column description");
    for (const KeyPrefix& line : model::sheet.keys) require_line(line, KEY_LINE_WIDTH, "key prefix line");
    require_line(model::sheet.keys_header, KEY_LINE_WIDTH, "keys header line");
}

void require_saves_and_reads_back() {
    // Copied because the load below replaces model::sheet, which afterwards holds what was read
    // back.
    const Gradesheet saved = model::sheet;
    require(files::store_gradesheet_file("CHECK.QSH") == WriteOutcome::SAVED, "the gradesheet cannot be saved");
    bool added = false;
    require(files::load_gradesheet_file("CHECK.QSH", &added) == ReadOutcome::READ, "the saved gradesheet is refused");
    require(!added, "the saved gradesheet lost its statistics lines");
    require_same_sheet(saved, model::sheet, "read back");
    ::unlink("CHECK.QSH");
}

void note_saved_content() {
    saved_content = model::sheet;
    files_at_start = directory_files();
}

void require_changes_counted() {
    // A save may have made the gradesheet count as unchanged.
    if (undo::sheet_changed_since_save() || directory_files() != files_at_start) return;
    // init_gradesheet overwrites the sheet, so it and the lists are set aside while the empty
    // content is computed, and put back before the current content is.
    Gradesheet kept = model::sheet;
    const std::array<CalculatedList, 3> lists = model::calculated_lists;
    model::init_gradesheet();
    Gradesheet cleared = recalculated_content(model::sheet);
    model::sheet = std::move(kept);
    model::calculated_lists = lists;
    Gradesheet now = recalculated_content(model::sheet);
    // Reached only when the program reports no change. A score typed from 85 to 90 and back to 85
    // passes; one left at 90 without being counted fails.
    require(now == recalculated_content(saved_content) || now == cleared, "a change did not reach the change counter");
}

void require_recovery_copy_reads_back() {
    // Asked before the write, so the expected outcome does not rest on anything the write changes.
    bool changed = undo::sheet_differs_from_saved();
    RecoveryOutcome outcome = files::write_recovery_copy(fuzz_storage).outcome;
    require(outcome == (changed ? RecoveryOutcome::WRITTEN : RecoveryOutcome::UNCHANGED),
            "the recovery copy was not written as the changes asked");
    if (outcome != RecoveryOutcome::WRITTEN) return;
    const Gradesheet written = model::sheet;
    require(files::load_gradesheet_file(RECOVERY_FILE) == ReadOutcome::READ, "the recovery copy is refused");
    require_same_sheet(written, model::sheet, "recovery copy read back");
    // model::sheet is now the one read from the copy, so its cells are checked as they were
    // stored.
    require_statistics_fresh();
}

void require_statistics_fresh() {
    // With calculation off or a recalculation pending, the figures may rightly be out of date.
    if (!model::run_flags.calculation_on || model::run_flags.keys_changed) return;
    const Gradesheet before = model::sheet;
    const std::array<CalculatedList, 3> lists = model::calculated_lists;
    // The recalculated sheet is left in place, so checks that follow see it instead of the sheet
    // before.
    recalculate_all(fuzz_storage);
    for (int s = 0; s < model::student_count(); ++s)
        require(computed_cells(before.rows[s]) == computed_cells(model::sheet.rows[s]),
                "computed cells of student " + std::to_string(s) + " differ from a full recalculation");
    // Without students the only statistics are missing counts of 0, which
    // a new gradesheet leaves blank until its first recalculation.
    for (int r = model::missing_row(); r < model::row_count() && model::student_count() > 0; ++r)
        require(before.rows[r] == model::sheet.rows[r],
                "statistics line " + std::to_string(r - model::missing_row()) + " differs from a full recalculation");
    // Only the first count values belong to a list; what lies beyond is ignored. The counts are
    // compared first, so with 3 in both, values 0 to 2 are compared.
    for (int i = 0; i < 3; ++i) {
        const CalculatedList& kept = lists[i];
        const CalculatedList& fresh = model::calculated_lists[i];
        bool same = kept.count == fresh.count &&
                    std::equal(kept.values.begin(), kept.values.begin() + kept.count, fresh.values.begin());
        require(same, "calculated list " + std::to_string(i) + " differs from a full recalculation");
    }
}
