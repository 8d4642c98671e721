// Which entries of a variable key prefix to drop for the highest ratio of
// the score left to the maximum left.
#pragma once

#include "grading/key_figures.h"

namespace grading {

// Products of two sums of whole units (see best_ratio.cpp for their bounds).
using WideUnits = __int128;

// Puts into chosen, ascending, the positions of the drop entries (1 to
// MAX_VARIABLE_DROP, fewer than count) that trying every combination in
// lexicographic order of positions would choose: the strictly highest ratio
// (score - their values) / (maximum - their maxima) of the combinations
// that leave a maximum above 0; the first of equal ratios; the first
// combination when no ratio is above -99999.
// With whole set, every entry's units are its exact value and maximum in
// one decimal unit, and the ratios are compared exactly; otherwise (or when
// the units are too large) in doubles, from value, max, score and maximum,
// each sum formed in position order. True when the ratios were compared
// exactly.
bool best_ratio_drops(const VariableEntry* entries, int count, int drop, bool whole, double score, double maximum,
                      int* chosen);

}  // namespace grading
