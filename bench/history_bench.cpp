// What following every change costs: one write of the recovery copy of the
// largest gradesheet (200 students by 200 graded columns, with its fsync),
// the history of a save that changed one entry (the comparison of the two
// sheets and the appended line), and the comparison alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "files/history_log.h"
#include "files/recovery.h"
#include "files/sheet_changes.h"
#include "grading/recalc.h"
#include "sheets.h"
#include "undo/history.h"

namespace {

// A scratch directory as the current one, so the copy and the log land there.
struct ScratchDirectory {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path dir;
    ScratchDirectory() {
        char name[] = "/tmp/gradebook_history_bench.XXXXXX";
        dir = ::mkdtemp(name);
        std::filesystem::current_path(dir);
    }
    ~ScratchDirectory() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
};

// The largest sheet, saved, then one entry changed.
void largest_sheet_with_one_change(int round) {
    bench_sheets::build_largest_sheet();
    grading::recalculate_all(fixture::storage);
    undo::forget_history();
    undo::mark_sheet_saved();
    fixture::set_entry(100, 50, round % 2 == 0 ? "7" : "15");
}

void BM_RecoveryCopyWrite(benchmark::State& state) {
    ScratchDirectory scratch;
    files::forget_recovery_copy();
    largest_sheet_with_one_change(0);
    int round = 0;
    for (auto _ : state) {
        fixture::set_entry(100, 50, ++round % 2 == 0 ? "7" : "15");
        if (files::keep_recovery_copy(fixture::storage) != files::RecoveryOutcome::WRITTEN)
            state.SkipWithError("the recovery copy was not written");
    }
    files::remove_own_recovery_copy();
}
BENCHMARK(BM_RecoveryCopyWrite)->Unit(benchmark::kMillisecond);

void BM_SheetComparison(benchmark::State& state) {
    largest_sheet_with_one_change(0);
    const model::Gradesheet& saved = undo::saved_sheet();
    for (auto _ : state) benchmark::DoNotOptimize(files::sheet_changes(saved, model::sheet));
}
BENCHMARK(BM_SheetComparison)->Unit(benchmark::kMicrosecond);

// The history part of a save that changed one entry: compare, then append.
void BM_HistoryOfOneChangedEntry(benchmark::State& state) {
    ScratchDirectory scratch;
    largest_sheet_with_one_change(0);
    for (auto _ : state) {
        std::vector<files::SheetChange> changes = files::sheet_changes(undo::saved_sheet(), model::sheet);
        if (changes.size() != 1 || files::append_to_log("BENCH.LOG", changes, std::time(nullptr)) != files::WriteOutcome::SAVED)
            state.SkipWithError("the history was not written");
    }
}
BENCHMARK(BM_HistoryOfOneChangedEntry)->Unit(benchmark::kMillisecond);

}  // namespace
