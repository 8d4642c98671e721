// The largest sheet saved to a file, retrieved from it, and drawn whole on
// the memory screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "editor/grid.h"
#include "files/gradesheet_file.h"
#include "grading/recalc.h"
#include "grading/statistics.h"
#include "sheets.h"

using files::ReadOutcome;
using files::WriteOutcome;

using namespace grading;

namespace {

std::string bench_file() { return "/tmp/gradebook_bench_" + std::to_string(::getpid()) + ".QSH"; }

void BM_SaveLargestSheet(benchmark::State& state) {
    bench_sheets::build_largest_sheet();
    recalculate_all(fixture::storage);
    std::string path = bench_file();
    for (auto _ : state)
        if (files::store_gradesheet_file(path) != WriteOutcome::SAVED) state.SkipWithError("the save failed");
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveLargestSheet)->Unit(benchmark::kMicrosecond);

// What retrieving does once the name is given: read the file, rebuild the
// computed columns' value lists.
void BM_RetrieveLargestSheet(benchmark::State& state) {
    bench_sheets::build_largest_sheet();
    recalculate_all(fixture::storage);
    std::string path = bench_file();
    if (files::store_gradesheet_file(path) != WriteOutcome::SAVED) state.SkipWithError("the save failed");
    for (auto _ : state) {
        if (files::load_gradesheet_file(path) != ReadOutcome::READ) state.SkipWithError("the retrieve failed");
        rebuild_calculated_lists();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_RetrieveLargestSheet)->Unit(benchmark::kMicrosecond);

void BM_DrawWholeGrid(benchmark::State& state) {
    bench_sheets::build_largest_sheet();
    recalculate_all(fixture::storage);
    for (auto _ : state) editor::draw_grid();
}
BENCHMARK(BM_DrawWholeGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
