// The worst case of the best-ratio drop choice: a full recalculation of 200
// students whose one variable key prefix has 200 columns and # to drop 3
// (1,313,400 combinations a student for an exhaustive trial). Compare with
// BM_RecalculateAll, the ordinary largest sheet.
#include <benchmark/benchmark.h>

#include "grading/recalc.h"
#include "sheets.h"

namespace {

void BM_WorstDropAtMaxima(benchmark::State& state) {
    bench_sheets::build_worst_drop_sheet(true);
    for (auto _ : state) recalculate_all();
}
BENCHMARK(BM_WorstDropAtMaxima)->Unit(benchmark::kMicrosecond);

void BM_WorstDropRandom(benchmark::State& state) {
    bench_sheets::build_worst_drop_sheet(false);
    for (auto _ : state) recalculate_all();
}
BENCHMARK(BM_WorstDropRandom)->Unit(benchmark::kMicrosecond);

}  // namespace
