// Which entries of a variable key prefix are dropped.
#include <algorithm>

#include "grading/best_ratio.h"
#include "grading/key_walk.h"

namespace grading {

namespace {

// The d lowest values by selection; each value moves with its own column
// max, and of equal values the earlier column stays in front.
void select_lowest(VariableEntry* entries, int count, int drop, int* chosen) {
    for (int i = 0; i < drop; ++i) {
        for (int j = i + 1; j < count; ++j)
            if (entries[j].value < entries[i].value) std::swap(entries[i], entries[j]);
        chosen[i] = i;
    }
}

}  // namespace

void drop_variable_entries(KeyFigures& key, VariableEntry* entries, int count, bool by_selection, bool whole) {
    int drop = key.to_drop;
    if (count <= drop) {
        for (int i = 0; i < count; ++i) {
            key.dropped_value[i] = entries[i].value;
            key.dropped_max[i] = entries[i].max;
        }
        key.dropped = count;
        key.score = key.maximum = 0.0;
        key.counted = 0;
        return;
    }
    int chosen[MAX_VARIABLE_DROP];
    if (by_selection) {
        select_lowest(entries, count, drop, chosen);
    } else {
        key.drop_exact = best_ratio_drops(entries, count, drop, whole, key.score, key.maximum, chosen);
    }
    for (int i = 0; i < drop; ++i) {
        const VariableEntry& entry = entries[chosen[i]];
        key.dropped_value[i] = entry.value;
        key.dropped_max[i] = entry.max;
        key.score -= entry.value;
        key.maximum -= entry.max;
    }
    key.dropped = drop;
    key.counted -= drop;
}

}  // namespace grading
