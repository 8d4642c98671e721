/*
 * Writes unsaved work to a fixed file name without asking anything, and later builds the message
 * that points to that file. The change state kept by undo decides whether anything is written, and
 * the save code's own backup naming and file writer do the work. All paths are relative, so the
 * copy is found again only from the same current directory.
 */
#include "files/recovery.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "files/file_access.h"
#include "files/gradesheet_file.h"
#include "files/save.h"
#include "grading/recalc.h"
#include "model/gradesheet.h"
#include "undo/history.h"

namespace files {

RecoveryOutcome write_recovery_copy(grading::GradingStorage& storage) {
    if (!undo::sheet_changed_since_save()) return RecoveryOutcome::UNCHANGED;
    // Ended in the middle of an operation, the figures may lag behind the
    // entries; with them brought up to date the copy is sound to retrieve.
    grading::recalculate_all(storage);
    const std::string name(RECOVERY_FILE);
    FileKind kind = file_kind(name);
    // Checked before the backup, so RECOVER.BAK stays as it was when the copy cannot be written.
    if (kind == FileKind::DIRECTORY || kind == FileKind::OTHER) return RecoveryOutcome::FAILED;
    if (kind == FileKind::REGULAR) copy_file_replacing(name, backup_file_name(name));
    // The gradesheet is not marked as saved, so it still counts as changed afterwards.
    return store_gradesheet_file(name) == WriteOutcome::SAVED ? RecoveryOutcome::WRITTEN : RecoveryOutcome::FAILED;
}

std::string recovery_path() {
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr) return RECOVERY_FILE;
    std::string directory(here);
    // Only the root directory already ends in a slash: "/" gives "/RECOVER.QSH".
    return directory + (directory.ends_with('/') ? "" : "/") + RECOVERY_FILE;
}

std::string recovery_notice() {
    if (file_kind(RECOVERY_FILE) != FileKind::REGULAR) return {};
    struct stat info {};
    std::tm written{};
    if (stat(RECOVERY_FILE, &info) != 0 || localtime_r(&info.st_mtime, &written) == nullptr) return {};
    char text[96];
    // tm_mon counts from 0 and tm_year from 1900, so 0 and 125 print as 1 and 2025.
    std::snprintf(text, sizeof text, "RECOVER.QSH, written %d/%d/%d %d:%02d, holds unsaved work: retrieve RECOVER",
                  written.tm_mon + 1, written.tm_mday, written.tm_year + 1900, written.tm_hour, written.tm_min);
    return text;
}

}  // namespace files
