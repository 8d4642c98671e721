// The recovery copy: the gradesheet with its unsaved changes in RECOVER.QSH
// in the current directory, written whenever the program waits for a key
// after a change and when it is ended from outside, with a record of the
// gradesheet it belongs to in RECOVER.INF.
#pragma once

#include <string>

#include "files/result.h"
#include "grading/working_storage.h"

namespace files {

inline constexpr char RECOVERY_FILE[] = "RECOVER.QSH";
inline constexpr char RECOVERY_BACKUP[] = "RECOVER.BAK";
inline constexpr char RECOVERY_RECORD[] = "RECOVER.INF";

enum class RecoveryOutcome { UNCHANGED, WRITTEN, FAILED };

// At the end from outside. Nothing when the gradesheet has not changed
// since it was last saved or retrieved, or is back as it was. Otherwise the gradesheet is first
// recalculated in full (while calculation is on), which also does the
// recalculation a full-screen editor left open still owes; then the copy
// is written (keep_recovery_copy). The gradesheet's file name stays.
FileResult<RecoveryOutcome> write_recovery_copy(grading::GradingStorage& storage);

// When the program waits for a key: the copy is written when the
// gradesheet differs from the one last saved or retrieved and from what
// the copy already holds, and removed when the gradesheet is back as
// saved. An owed full recalculation is done for the copy only; the
// gradesheet on the screen stays as it is. A RECOVER.QSH another session
// left becomes RECOVER.BAK first; one that is a link or no regular file
// is replaced, never followed.
FileResult<RecoveryOutcome> keep_recovery_copy(grading::GradingStorage& storage);

// The copy this session wrote or retrieved is removed (a save, the save
// question answered, the end of the program); any other is left alone.
void remove_own_recovery_copy();

// A start: no copy is this session's.
void forget_recovery_copy();

// The recovery copy's full path, for the line on standard error that
// names it; its bare name when the current directory cannot be found.
std::string recovery_path();

// When the current directory holds a recovery copy (a regular file): what
// it holds, when it was written, and how to open it, in one message line;
// otherwise nothing.
std::string recovery_notice();

// Just after RECOVER.QSH was retrieved: when its record names the
// gradesheet it belongs to, the gradesheet takes that name, counts as
// changed since that file was saved, and the copy becomes this session's.
void take_over_recovery_copy();

}  // namespace files
