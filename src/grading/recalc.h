// When to recompute: the calculation switch and the full recalculations.
// A full recalculation reports its progress to whatever a screen installed
// in the storage.
#pragma once

#include "grading/working_storage.h"

namespace grading {

// Replaces the progress report of every later recalculation.
void set_recalc_progress(GradingStorage& storage, const RecalcProgress& progress);

void recalculate_rows(GradingStorage& storage);
void recalculate_columns(GradingStorage& storage);
// Rows, then columns, then clears the keys-changed flag.
void recalculate_all(GradingStorage& storage);
// Switches calculation on and recalculates everything if it was off.
void turn_calculation_on(GradingStorage& storage);
// ALT-C: on becomes off; off becomes on with a full recalculation.
void toggle_calculation(GradingStorage& storage);

}  // namespace grading
