// The sheets that once fell off the engine's fast paths, each timed beside
// the ordinary largest sheet in the same run: x_ordinary is the median full
// recalculation of the sheet over that of the ordinary sheet, and alt_n_us
// the median ALT-N question on the sheet (a student's cell in the middle).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "grading/needed_score.h"
#include "grading/recalc.h"
#include "sheets.h"

using namespace grading;

namespace {

using bench_sheets::BesideOrdinary;

constexpr int ROUNDS = 301;
constexpr int WARM_UP = 30;

template <typename Work>
double median_us(Work work) {
    std::vector<double> times;
    for (int r = 0; r < WARM_UP; ++r) work();
    for (int r = 0; r < ROUNDS; ++r) {
        auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + ROUNDS / 2, times.end());
    return times[ROUNDS / 2];
}

double median_recalculation_us() {
    return median_us([] { recalculate_all(fixture::storage); });
}

void BM_BesideOrdinary(benchmark::State& state) {
    auto kind = static_cast<BesideOrdinary>(state.range(0));
    bench_sheets::build_beside_ordinary(bench_sheets::ORDINARY);
    double ordinary = median_recalculation_us();
    bench_sheets::build_beside_ordinary(kind);
    state.SetLabel(bench_sheets::beside_ordinary_name(kind));
    for (auto _ : state) recalculate_all(fixture::storage);
    double sheet = median_recalculation_us();
    double alt_n = median_us([] { benchmark::DoNotOptimize(find_needed_score(fixture::storage, 75.0, 100, 101)); });
    state.counters["ordinary_us"] = ordinary;
    state.counters["sheet_us"] = sheet;
    state.counters["x_ordinary"] = sheet / ordinary;
    state.counters["alt_n_us"] = alt_n;
}
BENCHMARK(BM_BesideOrdinary)
    ->DenseRange(bench_sheets::ORDINARY, bench_sheets::BESIDE_ORDINARY - 1)
    ->ArgName("sheet")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
