// The recovery copy: the gradesheet written to RECOVER.QSH in the current
// directory when the program is ended from outside with unsaved changes.
#pragma once

inline constexpr char RECOVERY_FILE[] = "RECOVER.QSH";

enum class RecoveryOutcome { UNCHANGED, WRITTEN, FAILED };

// Nothing when the gradesheet has not changed since it was last saved or
// retrieved. Otherwise a pending full recalculation (a full-screen editor
// left open) is done first, an existing RECOVER.QSH becomes RECOVER.BAK,
// and the gradesheet is written as a save writes it. The gradesheet's own
// file name stays as it was.
RecoveryOutcome write_recovery_copy();
