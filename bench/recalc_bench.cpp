// The largest gradesheet: 200 students by 200 graded columns over 18 key
// prefixes, recalculated whole and after a single cell store.
#include <benchmark/benchmark.h>

#include <chrono>

#include "grading/compute.h"
#include "grading/recalc.h"
#include "grading/statistics.h"
#include "model/letter_grades.h"
#include "sheets.h"

using namespace grading;

namespace {

using bench_sheets::build_largest_sheet;

void BM_RecalculateAll(benchmark::State& state) {
    build_largest_sheet();
    for (auto _ : state) recalculate_all(fixture::storage);
    state.counters["students"] = model::student_count();
    state.counters["columns"] = model::graded_count();
}
BENCHMARK(BM_RecalculateAll)->Unit(benchmark::kMicrosecond);

// The same after one entry of every column changed, so that no column's
// statistics stand as they were written (a recalculation after a key
// change finds them standing, as BM_RecalculateAll does). Only the
// recalculation is timed.
void BM_RecalculateAllEveryColumnChanged(benchmark::State& state) {
    build_largest_sheet();
    int round = 0;
    for (auto _ : state) {
        for (int c = 0; c < model::graded_count(); ++c)
            if (!model::column_letter_graded(c)) fixture::set_entry(100, c, round % 2 ? "1" : "0");
        ++round;
        auto start = std::chrono::steady_clock::now();
        recalculate_all(fixture::storage);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_RecalculateAllEveryColumnChanged)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The work of one cell store: the student's old values out of the lists,
// the student recomputed, the new values in, the column and the computed
// columns' statistics.
void BM_SingleCellStore(benchmark::State& state) {
    build_largest_sheet();
    recalculate_all(fixture::storage);
    const int student = 100;
    const int column = 50;
    int round = 0;
    for (auto _ : state) {
        remove_student_values(student);
        fixture::set_entry(student, column, round++ % 2 == 0 ? "7" : "15");
        compute_student(fixture::storage, student);
        insert_student_values(student);
        column_statistics(fixture::storage, column);
        calculated_statistics();
    }
}
BENCHMARK(BM_SingleCellStore)->Unit(benchmark::kMicrosecond);

void BM_ComputeStudent(benchmark::State& state) {
    build_largest_sheet();
    for (auto _ : state) compute_student(fixture::storage, 100);
}
BENCHMARK(BM_ComputeStudent)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

void BM_RecalculateRows(benchmark::State& state) {
    build_largest_sheet();
    for (auto _ : state) recalculate_rows(fixture::storage);
}
BENCHMARK(BM_RecalculateRows)->Unit(benchmark::kMicrosecond);

void BM_RecalculateColumns(benchmark::State& state) {
    build_largest_sheet();
    recalculate_rows(fixture::storage);
    for (auto _ : state) recalculate_columns(fixture::storage);
}
BENCHMARK(BM_RecalculateColumns)->Unit(benchmark::kMicrosecond);

}  // namespace
