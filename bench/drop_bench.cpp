// The worst cases of the best-ratio drop choice: a full recalculation of 200
// students whose one variable key prefix has 200 columns and # to drop 1 to
// 3 (1,313,400 combinations a student for an exhaustive trial at 3). Compare
// with BM_RecalculateAll, the ordinary largest sheet.
#include <benchmark/benchmark.h>

#include "grading/recalc.h"
#include "sheets.h"

using namespace grading;

namespace {

using bench_sheets::WorstDrop;

void BM_WorstDrop(benchmark::State& state) {
    auto kind = static_cast<WorstDrop>(state.range(0));
    auto drop = static_cast<int>(state.range(1));
    bench_sheets::build_worst_drop_sheet(kind, drop);
    state.SetLabel(bench_sheets::worst_drop_name(kind));
    for (auto _ : state) recalculate_all(fixture::storage);
}
BENCHMARK(BM_WorstDrop)
    ->ArgsProduct({{bench_sheets::WORST_AT_MAXIMA, bench_sheets::WORST_RANDOM, bench_sheets::WORST_SCALED_AT_MAXIMA,
                    bench_sheets::WORST_TENTHS_AT_MAXIMA},
                   {1, 2, 3}})
    ->ArgNames({"sheet", "drop"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
