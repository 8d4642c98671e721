// Import from text files: a class list of names (and I.D.s) into new
// students, or a column of scores matched by name or I.D. Everything is
// checked before anything is imported, and every entry is stored as if it
// had been typed.
#pragma once

#include "grading/working_storage.h"

namespace importer {


// Main menu (I): names, or I.D.s and names, as new students after the last.
void import_names(grading::GradingStorage& storage);

// ALT-I with the cursor on graded column `column`: scores or letter grades
// into it; the cursor ends on the last stored entry.
void import_scores(grading::GradingStorage& storage, int column);

}  // namespace importer
