#include "files/recovery.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "files/file_access.h"
#include "files/file_version.h"
#include "files/gradesheet_file.h"
#include "grading/recalc.h"
#include "model/gradesheet.h"
#include "undo/history.h"

using model::Gradesheet;

namespace files {

namespace {

constexpr char RECORD_TITLE[] = "gradebook recovery record";
constexpr char RECORD_SAVED[] = "saved";
constexpr char RECORD_NEVER_SAVED[] = "never saved";

// What RECOVER.INF says of the copy beside it.
struct RecoveryRecord {
    std::string file_name;  // empty: an unnamed gradesheet
    bool saved = false;     // the gradesheet was saved or retrieved before
    std::uint64_t content_hash = 0;
    // The gradesheet's file as the changes started from it (size -1:
    // unknown), so that a later save of it by another session is noticed.
    long long base_size = -1;
    std::uint64_t base_hash = 0;
};

// The copy this session wrote (or retrieved): its identity on the disk
// and the gradesheet it holds, as it was on the screen.
// The size and time tell it from a later file that got the same inode.
struct OwnCopy {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    Gradesheet content;
};
std::optional<OwnCopy> own_copy;

bool is_own(const struct stat& st) {
    return own_copy && S_ISREG(st.st_mode) && st.st_dev == own_copy->device && st.st_ino == own_copy->inode &&
           st.st_size == own_copy->size && st.st_mtim.tv_sec == own_copy->modified.tv_sec &&
           st.st_mtim.tv_nsec == own_copy->modified.tv_nsec;
}

// Makes room for a new file at name without following what is there: a
// link or special file goes, a regular file another session left becomes
// backup (when one is given). False when nothing can be written there.
bool clear_the_way(const char* name, const char* backup) {
    struct stat st {};
    if (::lstat(name, &st) != 0) return true;
    if (S_ISDIR(st.st_mode)) return false;
    if (!S_ISREG(st.st_mode)) return ::unlink(name) == 0;
    if (backup == nullptr || is_own(st)) return true;
    return copy_file_replacing(name, backup) == WriteOutcome::SAVED;
}

std::string record_text(const RecoveryRecord& record) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, record.content_hash);
    std::string text = std::string(RECORD_TITLE) + "\n" + record.file_name + "\n" +
                       (record.saved ? RECORD_SAVED : RECORD_NEVER_SAVED) + "\n" + hash + "\n";
    if (record.base_size < 0) return text;
    char base[48];
    std::snprintf(base, sizeof base, "%016" PRIx64 " %lld\n", record.base_hash, record.base_size);
    return text + base;
}

bool write_record(const RecoveryRecord& record) {
    if (!clear_the_way(RECOVERY_RECORD, nullptr)) return false;
    Replacement r;
    if (begin_replacement(RECOVERY_RECORD, "", r) != WriteOutcome::SAVED) return false;
    std::string text = record_text(record);
    bool written = std::fwrite(text.data(), 1, text.size(), r.file) == text.size();
    return finish_replacement(r, written) == WriteOutcome::SAVED;
}

// A retrieve takes the record's name as the gradesheet's, so only what a
// name prompt could have given is taken: the characters of a typed name,
// as long, ending in ".QSH"; or no name at all.
bool could_be_gradesheet_name(std::string_view name) {
    constexpr std::size_t LONGEST = 25 + 4;
    constexpr std::string_view ALLOWED = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_./";
    if (name.empty()) return true;
    return name.size() <= LONGEST && name.ends_with(model::GRADESHEET_EXTENSION) &&
           name.find_first_not_of(ALLOWED) == std::string_view::npos;
}

std::optional<RecoveryRecord> read_record() {
    struct stat st {};
    if (::lstat(RECOVERY_RECORD, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::FILE* file = open_regular_file(RECOVERY_RECORD);
    if (file == nullptr) return std::nullopt;
    char lines[5][256];
    int read = 0;  // the fifth line, the base file's, is not in every record
    for (auto& line : lines) {
        if (std::fgets(line, sizeof line, file) == nullptr) line[0] = '\0';
        else ++read, line[std::strcspn(line, "\n")] = '\0';
    }
    bool whole = read >= 4;
    std::fclose(file);
    RecoveryRecord record;
    if (!whole || std::string(lines[0]) != RECORD_TITLE) return std::nullopt;
    record.file_name = lines[1];
    if (!could_be_gradesheet_name(record.file_name)) return std::nullopt;
    record.saved = std::string(lines[2]) == RECORD_SAVED;
    if (std::sscanf(lines[3], "%" SCNx64, &record.content_hash) != 1) return std::nullopt;
    if (std::sscanf(lines[4], "%" SCNx64 " %lld", &record.base_hash, &record.base_size) != 2) record.base_size = -1;
    return record;
}

// The record, when it was written for the RECOVER.QSH that is there now.
std::optional<RecoveryRecord> record_of_present_copy() {
    struct stat st {};
    if (::lstat(RECOVERY_FILE, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::optional<RecoveryRecord> record = read_record();
    if (!record) return std::nullopt;
    std::FILE* file = open_regular_file(RECOVERY_FILE);
    if (file == nullptr) return std::nullopt;
    FileVersion version;
    bool read = version_of_open_file(file, RECOVERY_FILE, version) == ReadOutcome::READ;
    std::fclose(file);
    if (!read || version.content_hash != record->content_hash) return std::nullopt;
    return record;
}

// The gradesheet as it stands goes to RECOVER.QSH, then its record.
FileResult<RecoveryOutcome> write_copy() {
    if (!clear_the_way(RECOVERY_FILE, RECOVERY_BACKUP)) return system_failure(RecoveryOutcome::FAILED);
    FileVersion written;
    FileResult<WriteOutcome> stored = store_gradesheet_file(RECOVERY_FILE, &written, false);
    if (stored != WriteOutcome::SAVED) return {RecoveryOutcome::FAILED, stored.reason};
    own_copy = OwnCopy{written.device, written.inode, written.size, written.modified, {}};
    RecoveryRecord record{model::sheet.file_name, file_version_remembered(), written.content_hash};
    if (const FileVersion* base = remembered_version(model::sheet.file_name)) {
        record.base_size = static_cast<long long>(base->size);
        record.base_hash = base->content_hash;
    }
    write_record(record);
    return {RecoveryOutcome::WRITTEN, ""};
}

// With a full recalculation owed (a full-screen editor still open), the
// copy gets the recalculated figures while the gradesheet on the screen
// stays as the editor has it; the recalculation shows no progress.
FileResult<RecoveryOutcome> write_recalculated_copy(grading::GradingStorage& storage) {
    undo::SheetState kept = undo::capture_sheet_state();
    grading::RecalcProgress progress = storage.progress;
    grading::StudentFigures figures = storage.figures;
    storage.progress = {};
    grading::recalculate_all(storage);
    FileResult<RecoveryOutcome> written = write_copy();
    storage.progress = progress;
    storage.figures = figures;
    model::sheet = std::move(kept.sheet);
    model::calculated_lists = kept.lists;
    model::run_flags.keys_changed = true;
    return written;
}

std::string name_proper(const std::string& file_name) {
    return model::name_without_extension(std::filesystem::path(file_name).filename().string());
}

// "has unsaved changes to ALGEBRA", "has ALGEBRA, never saved", ...
std::string what_the_copy_holds(const std::optional<RecoveryRecord>& record) {
    if (!record) return "has unsaved work";
    if (record->file_name.empty()) return "has a new gradesheet";
    if (!record->saved) return "has " + name_proper(record->file_name) + ", never saved";
    return "has unsaved changes to " + name_proper(record->file_name);
}

// The empty gradesheet, without touching the one on the screen.
Gradesheet empty_gradesheet() {
    undo::SheetState kept = undo::capture_sheet_state();
    model::init_gradesheet();
    Gradesheet empty = std::move(model::sheet);
    model::sheet = std::move(kept.sheet);
    model::calculated_lists = kept.lists;
    return empty;
}

// The file the copy belongs to as it was last saved, read beside the
// gradesheet on the screen; the empty gradesheet when it cannot be read.
Gradesheet saved_gradesheet_of(const RecoveryRecord& record) {
    Gradesheet saved = empty_gradesheet();
    forget_file_version();
    if (!record.saved) return saved;
    undo::SheetState kept = undo::capture_sheet_state();
    FileVersion version;
    if (read_gradesheet_file(name_in_any_case(record.file_name), nullptr, &version)) {
        saved = std::move(model::sheet);
        // Saved by another session since the copy's changes began: the
        // save of the copy over it asks first.
        if (record.base_size >= 0) {
            version.size = static_cast<off_t>(record.base_size);
            version.content_hash = record.base_hash;
        }
        remember_file_version(version);
    }
    model::sheet = std::move(kept.sheet);
    model::calculated_lists = kept.lists;
    return saved;
}

}  // namespace

FileResult<RecoveryOutcome> write_recovery_copy(grading::GradingStorage& storage) {
    // Changes undone back to the saved gradesheet leave nothing unsaved.
    if (!undo::sheet_differs_from_saved()) return {RecoveryOutcome::UNCHANGED, ""};
    // Ended in the middle of an operation, the figures may lag behind the
    // entries; with them brought up to date the copy is sound to retrieve.
    grading::recalculate_all(storage);
    return write_copy();
}

FileResult<RecoveryOutcome> keep_recovery_copy(grading::GradingStorage& storage) {
    if (undo::same_content(model::sheet, undo::saved_sheet())) {
        if (own_copy) remove_own_recovery_copy();
        return {RecoveryOutcome::UNCHANGED, ""};
    }
    if (own_copy && undo::same_content(model::sheet, own_copy->content)) return {RecoveryOutcome::UNCHANGED, ""};
    bool owed = model::run_flags.calculation_on && model::run_flags.keys_changed;
    FileResult<RecoveryOutcome> written = owed ? write_recalculated_copy(storage) : write_copy();
    if (written == RecoveryOutcome::WRITTEN) own_copy->content = model::sheet;
    return written;
}

void remove_own_recovery_copy() {
    struct stat st {};
    if (own_copy && ::lstat(RECOVERY_FILE, &st) == 0 && is_own(st)) {
        ::unlink(RECOVERY_FILE);
        if (::lstat(RECOVERY_RECORD, &st) == 0 && S_ISREG(st.st_mode)) ::unlink(RECOVERY_RECORD);
    }
    own_copy.reset();
}

void forget_recovery_copy() { own_copy.reset(); }

std::string recovery_path() {
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr) return RECOVERY_FILE;
    std::string directory(here);
    // Only the root directory already ends in a slash: "/" gives "/RECOVER.QSH".
    return directory + (directory.ends_with('/') ? "" : "/") + RECOVERY_FILE;
}

std::string recovery_notice() {
    struct stat info {};
    std::tm written{};
    if (::lstat(RECOVERY_FILE, &info) != 0 || !S_ISREG(info.st_mode) ||
        localtime_r(&info.st_mtime, &written) == nullptr)
        return {};
    char when[64];
    std::snprintf(when, sizeof when, "(%d/%d/%d %d:%02d)", written.tm_mon + 1, written.tm_mday,
                  written.tm_year + 1900, written.tm_hour, written.tm_min);
    return std::string("RECOVER.QSH ") + what_the_copy_holds(record_of_present_copy()) + " " + when +
           ": retrieve RECOVER";
}

void take_over_recovery_copy() {
    std::optional<RecoveryRecord> record = record_of_present_copy();
    struct stat st {};
    if (!record || ::lstat(RECOVERY_FILE, &st) != 0) return;
    own_copy = OwnCopy{st.st_dev, st.st_ino, st.st_size, st.st_mtim, model::sheet};
    model::sheet.file_name = record->file_name;
    Gradesheet saved = saved_gradesheet_of(*record);
    saved.file_name = record->file_name;
    undo::mark_sheet_recovered(std::move(saved));
}

}  // namespace files
