// One ALT-N question on the largest sheet for it: 200 students by 200
// columns of one variable key prefix with # to drop 3 (the best-ratio drop
// over 200 entries for every entry tried), asked on a missing entry.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "grading/needed_score.h"
#include "grading/recalc.h"
#include "sheets.h"

using model::MAX_GRADED_COLUMNS;
using model::MAX_STUDENTS;

using namespace grading;

namespace {

constexpr int ASKED_STUDENT = 100;
constexpr int ASKED_COLUMN = 100;

// A key is the prefix and one or two characters: V-1 .. V-99, then V-A0 ..,
// right-aligned in its cell.
std::string key_of(int c) {
    char key[16];
    if (c < 100) std::snprintf(key, sizeof key, "%6s", ("V-" + std::to_string(c)).c_str());
    else std::snprintf(key, sizeof key, "  V-%c%d", 'A' + (c - 100) / 10, (c - 100) % 10);
    return key;
}

void build_variable_sheet() {
    fixture::reset();
    unsigned state = 29;
    fixture::add_key({.prefix = "V-", .description = "Projects", .max_grade = "V", .drop = "3", .weight = "100"});
    std::vector<int> maxima;
    for (int c = 1; c <= MAX_GRADED_COLUMNS; ++c) {
        maxima.push_back(10 + 10 * static_cast<int>(bench_sheets::next_random(state) % 5));
        model::insert_column_text(model::graded_count(), key_of(c), std::to_string(maxima.back()), "");
    }
    for (int i = 0; i < MAX_STUDENTS; ++i) {
        int student = fixture::add_student("STUDENT " + std::to_string(i));
        for (int c = 0; c < MAX_GRADED_COLUMNS; ++c) {
            if (i == ASKED_STUDENT && c == ASKED_COLUMN) continue;
            unsigned max = static_cast<unsigned>(maxima[static_cast<std::size_t>(c)]);
            fixture::set_entry(student, c, std::to_string(bench_sheets::next_random(state) % (max + 1)));
        }
    }
    recalculate_all(fixture::storage);
}

void ask(benchmark::State& state, double target) {
    build_variable_sheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(find_needed_score(fixture::storage, target, ASKED_STUDENT, ASKED_COLUMN));
    NeededScore answer = find_needed_score(fixture::storage, target, ASKED_STUDENT, ASKED_COLUMN);
    state.counters["entry"] = answer.entry / 10.0;
}

void BM_NeededScoreReached(benchmark::State& state) { ask(state, 60.0); }
BENCHMARK(BM_NeededScoreReached)->Unit(benchmark::kMicrosecond);

void BM_NeededScoreOutOfReach(benchmark::State& state) { ask(state, 90.0); }
BENCHMARK(BM_NeededScoreOutOfReach)->Unit(benchmark::kMicrosecond);

}  // namespace
