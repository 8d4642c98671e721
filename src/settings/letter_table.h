// The letter-conversion table screen: the All Entries and Total thresholds
// of the grades A+ to F, and the check that they still fall from top to
// bottom.
#pragma once

#include "grading/working_storage.h"

namespace settings {


// The full-screen editor; on leaving it recalculates everything when a
// threshold was changed, then runs the sequence check.
void letter_conversion_screen(grading::GradingStorage& storage);

// "values in letter-conversion table are no longer sequential." when a
// threshold of either column (blanks skipped) rises above the one before.
void sequence_check();

}  // namespace settings
