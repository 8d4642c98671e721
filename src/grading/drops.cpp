// Which entries of a variable key prefix are dropped.
#include <algorithm>

#include "grading/key_walk.h"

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

// Steps idx to the next combination of drop positions out of count, in
// lexicographic order; false after the last one.
bool next_combination(int* idx, int drop, int count) {
    int i = drop - 1;
    while (i >= 0 && idx[i] == count - drop + i) --i;
    if (i < 0) return false;
    ++idx[i];
    for (int k = i + 1; k < drop; ++k) idx[k] = idx[k - 1] + 1;
    return true;
}

// Every combination is tried; the first with the strictly highest remaining
// ratio wins. A combination that leaves no maximum has no ratio and is never
// chosen; when none has one, the first combination is dropped.
void best_ratio(const VariableEntry* entries, int count, int drop, double score, double maximum, int* chosen) {
    int idx[MAX_VARIABLE_DROP];
    for (int i = 0; i < drop; ++i) chosen[i] = idx[i] = i;
    double best = -99999.0;
    do {
        double values = 0.0;
        double maxima = 0.0;
        for (int i = 0; i < drop; ++i) {
            values += entries[idx[i]].value;
            maxima += entries[idx[i]].max;
        }
        double rest = maximum - maxima;
        if (!(rest > 0.0)) continue;
        double ratio = (score - values) / rest;
        if (ratio > best) {
            best = ratio;
            std::copy(idx, idx + drop, chosen);
        }
    } while (next_combination(idx, drop, count));
}

}  // namespace

void drop_variable_entries(KeyFigures& key, VariableEntry* entries, int count, bool by_selection) {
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
    if (by_selection) select_lowest(entries, count, drop, chosen);
    else best_ratio(entries, count, drop, key.score, key.maximum, chosen);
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
