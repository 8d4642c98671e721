// The undo history on the largest gradesheet (with the 12-character I.D.
// field, so every line is at its widest): what recording one change costs,
// what taking it back costs, and the resident size with the history full.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <string>

#include "grading/recalc.h"
#include "sheets.h"
#include "undo/history.h"

using model::DESCRIPTION_WIDTH;
using undo::UNDO_DEPTH;

using namespace grading;

namespace {

// VmRSS of /proc/self/status in bytes.
double resident_bytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

// Heap bytes in use, whatever earlier benchmarks left to the allocator.
double heap_in_use() { return static_cast<double>(mallinfo2().uordblks); }

double sheet_bytes() {
    double bytes = static_cast<double>(model::sheet.key_line.size() + model::sheet.max_line.size() +
                                       model::sheet.scale_line.size());
    for (const std::string& line : model::sheet.rows) bytes += static_cast<double>(line.size());
    for (const std::string& line : model::sheet.keys) bytes += static_cast<double>(line.size());
    return bytes + static_cast<double>(model::sheet.descriptions.size()) * DESCRIPTION_WIDTH;
}

void widest_sheet() {
    bench_sheets::build_largest_sheet();
    model::add_id_field(12);
    recalculate_all(fixture::storage);
    undo::forget_history();
}

void store_alternately(int round) { fixture::set_entry(100, 50, round % 2 == 0 ? "7" : "15"); }

// One cell store recorded as a change: the copy before, the comparison
// after. The history is full after the first UNDO_DEPTH rounds. The
// resident size counts the whole process (run this benchmark alone for the
// figure without what earlier ones left behind).
void BM_RecordChange(benchmark::State& state) {
    widest_sheet();
    double before = heap_in_use();
    static const double resident_without_history = resident_bytes();  // the first run, before any history
    int round = 0;
    for (auto _ : state) undo::record_as_one_change("entry", [&] { store_alternately(round++); });
    state.counters["sheet_KB"] = sheet_bytes() / 1024;
    state.counters["history"] = undo::undo_depth();
    state.counters["history_MB"] = (heap_in_use() - before) / (1024 * 1024);
    state.counters["resident_MB"] = resident_bytes() / (1024 * 1024);
    state.counters["resident_without_history_MB"] = resident_without_history / (1024 * 1024);
}
BENCHMARK(BM_RecordChange)->Unit(benchmark::kMicrosecond);

// Moving the cursor records nothing, but still copies and compares.
void BM_RecordNoChange(benchmark::State& state) {
    widest_sheet();
    for (auto _ : state) undo::record_as_one_change("nothing", [] { ++model::sheet.view.cursor_row; });
}
BENCHMARK(BM_RecordNoChange)->Unit(benchmark::kMicrosecond);

void BM_Undo(benchmark::State& state) {
    widest_sheet();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (undo::undo_depth() == 0)
            for (int i = 0; i < UNDO_DEPTH; ++i)
                undo::record_as_one_change("entry", [&] { store_alternately(round++); });
        state.ResumeTiming();
        benchmark::DoNotOptimize(undo::undo_last_change());
    }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMicrosecond);

}  // namespace
