// The recovery copy: the gradesheet written to RECOVER.QSH in the current
// directory when the program is ended from outside with unsaved changes.
#pragma once

#include <string>

#include "grading/working_storage.h"

namespace files {


inline constexpr char RECOVERY_FILE[] = "RECOVER.QSH";

enum class RecoveryOutcome { UNCHANGED, WRITTEN, FAILED };

// Nothing when the gradesheet has not changed since it was last saved or
// retrieved. Otherwise the gradesheet is first recalculated in full (while
// calculation is on), which also does the recalculation a full-screen
// editor left open still owes; then an existing RECOVER.QSH becomes
// RECOVER.BAK, and the gradesheet is written as a save writes it. The
// gradesheet's own file name stays as it was.
RecoveryOutcome write_recovery_copy(grading::GradingStorage& storage);

// The recovery copy's full path, for the line on standard error that
// names it; its bare name when the current directory cannot be found.
std::string recovery_path();

// When the current directory holds a recovery copy: that it holds unsaved
// work, when it was written, and how to open it, in one message line;
// otherwise nothing.
std::string recovery_notice();

}  // namespace files
