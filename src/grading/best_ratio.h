// Which entries of a variable key prefix to drop for the highest ratio of
// the score left to the maximum left.
#pragma once

#include "grading/key_figures.h"

// Puts into chosen, ascending, the positions of the drop entries (1 to
// MAX_VARIABLE_DROP, fewer than count) that trying every combination in
// lexicographic order of positions would choose: the strictly highest ratio
// (score - their values) / (maximum - their maxima), each sum formed in
// position order, of the combinations that leave a maximum above 0; the
// first of equal ratios; the first combination when no ratio is above
// -99999.
void best_ratio_drops(const VariableEntry* entries, int count, int drop, double score, double maximum,
                      int* chosen);
