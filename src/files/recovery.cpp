#include "files/recovery.h"

#include <string>

#include "files/file_access.h"
#include "files/gradesheet_file.h"
#include "files/save.h"
#include "grading/recalc.h"
#include "model/gradesheet.h"
#include "undo/history.h"

RecoveryOutcome write_recovery_copy() {
    if (!sheet_changed_since_save()) return RecoveryOutcome::UNCHANGED;
    // Ended in the middle of an operation, the figures may lag behind the
    // entries; with them brought up to date the copy is sound to retrieve.
    recalculate_all();
    const std::string name(RECOVERY_FILE);
    FileKind kind = file_kind(name);
    if (kind == FileKind::DIRECTORY || kind == FileKind::OTHER) return RecoveryOutcome::FAILED;
    if (kind == FileKind::REGULAR) copy_file_replacing(name, backup_file_name(name));
    return store_gradesheet_file(name) == WriteOutcome::SAVED ? RecoveryOutcome::WRITTEN : RecoveryOutcome::FAILED;
}
