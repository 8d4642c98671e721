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

// The best combination so far; before any, the first combination.
struct BestDrop {
    double ratio = -99999.0;
    int idx[MAX_VARIABLE_DROP] = {0, 1, 2};
};

// A combination that leaves no maximum has no ratio and is never chosen. A
// ratio that is plainly below the best skips its division: the margin makes
// the test safe against the rounding of the product.
inline void consider(BestDrop& best, double score_left, double rest, int i, int j, int k) {
    if (!(rest > 0.0)) return;
    if (best.ratio > 0.0 && score_left < best.ratio * rest * (1.0 - 1e-12)) return;
    double ratio = score_left / rest;
    if (!(ratio > best.ratio)) return;
    best.ratio = ratio;
    best.idx[0] = i;
    best.idx[1] = j;
    best.idx[2] = k;
}

// Every combination in lexicographic order of its positions; the first with
// the strictly highest remaining ratio wins. When none has a ratio, the
// first combination is dropped.
void best_ratio(const VariableEntry* e, int count, int drop, double score, double maximum, int* chosen) {
    BestDrop best;
    for (int i = 0; i < count; ++i) {
        if (drop == 1) {
            consider(best, score - e[i].value, maximum - e[i].max, i, 0, 0);
            continue;
        }
        for (int j = i + 1; j < count; ++j) {
            double values = e[i].value + e[j].value;
            double maxima = e[i].max + e[j].max;
            if (drop == 2) {
                consider(best, score - values, maximum - maxima, i, j, 0);
                continue;
            }
            for (int k = j + 1; k < count; ++k)
                consider(best, score - (values + e[k].value), maximum - (maxima + e[k].max), i, j, k);
        }
    }
    std::copy(best.idx, best.idx + drop, chosen);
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
