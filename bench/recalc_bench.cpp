// The largest gradesheet: 200 students by 200 graded columns over 18 key
// prefixes, recalculated whole and after a single cell store.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../tests/fixture.h"
#include "grading/compute.h"
#include "grading/recalc.h"
#include "grading/statistics.h"

namespace {

unsigned next_random(unsigned& state) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
}

struct BenchKey {
    fixture::KeySpec rules;
    int columns;
    const char* max;  // Max-score cell; variable key prefixes get their own
};

void add_columns(const BenchKey& key, unsigned& state) {
    for (int c = 1; c <= key.columns; ++c) {
        char max[8];
        char name[32];
        int variable_max = 10 + 10 * static_cast<int>(next_random(state) % 5);
        std::snprintf(max, sizeof max, "%s", key.rules.max_grade == "V" ? std::to_string(variable_max).c_str() : key.max);
        std::snprintf(name, sizeof name, "%6s", (key.rules.prefix + std::to_string(c)).c_str());
        insert_column_text(graded_count(), name, max, "");
    }
}

std::string entry_for(const std::string& max, unsigned& state) {
    if (next_random(state) % 10 == 0) return "";
    if (max == "A ") {
        static const char* letters[] = {"A ", "A-", "B+", "B ", "C ", "D+", "F "};
        return letters[next_random(state) % 7];
    }
    int top = std::stoi(max);
    return std::to_string(static_cast<int>(next_random(state) % static_cast<unsigned>(top + 1)));
}

void build_largest_sheet() {
    fixture::reset();
    unsigned state = 7;
    std::vector<BenchKey> keys = {
        {{.prefix = "VA-", .description = "Projects", .max_grade = "V", .drop = "3", .weight = "10"}, 20, ""},
        {{.prefix = "LG-", .description = "Labs", .max_grade = "A", .weight = "10"}, 10, "A "},
        {{.prefix = "OG-", .description = "Oral", .max_grade = "10", .weight = "10",
          .thresholds = {"90", "80", "70", "60", ""}}, 10, "10"},
        {{.prefix = "XB-", .description = "*Bonus", .max_grade = "10", .weight = "5"}, 1, "10"},
        {{.prefix = "NC-", .description = "#Attendance", .max_grade = "1"}, 10, "1"},
    };
    const char* fixed[] = {"FA-", "FB-", "FC-", "FD-", "FE-", "FF-", "FG-", "FH-", "FI-", "FJ-", "FK-", "FL-", "FM-"};
    for (int j = 0; j < 13; ++j) {
        int columns = j < 6 ? 12 : 11;
        std::string drop = std::to_string(1 + j % 3);
        keys.push_back({{.prefix = fixed[j], .description = "Homework", .max_grade = "20", .drop = drop,
                         .weight = j < 5 ? "6" : "5"}, columns, "20"});
    }
    for (const BenchKey& key : keys) fixture::add_key(key.rules);
    for (const BenchKey& key : keys) add_columns(key, state);
    for (int i = 0; i < MAX_STUDENTS; ++i) {
        int student = fixture::add_student("STUDENT " + std::to_string(i));
        for (int c = 0; c < graded_count(); ++c) {
            std::string entry = entry_for(std::string(column_max(c).substr(column_max(c).find_first_not_of(' '))), state);
            if (!entry.empty()) fixture::set_entry(student, c, entry);
        }
    }
}

void BM_RecalculateAll(benchmark::State& state) {
    build_largest_sheet();
    for (auto _ : state) recalculate_all();
    state.counters["students"] = student_count();
    state.counters["columns"] = graded_count();
}
BENCHMARK(BM_RecalculateAll)->Unit(benchmark::kMicrosecond);

// The work of one cell store: the student's old values out of the lists,
// the student recomputed, the new values in, the column and the computed
// columns' statistics.
void BM_SingleCellStore(benchmark::State& state) {
    build_largest_sheet();
    recalculate_all();
    const int student = 100;
    const int column = 50;
    int round = 0;
    for (auto _ : state) {
        remove_student_values(student);
        fixture::set_entry(student, column, round++ % 2 == 0 ? "7" : "15");
        compute_student(student);
        insert_student_values(student);
        column_statistics(column);
        calculated_statistics();
    }
}
BENCHMARK(BM_SingleCellStore)->Unit(benchmark::kMicrosecond);

void BM_ComputeStudent(benchmark::State& state) {
    build_largest_sheet();
    for (auto _ : state) compute_student(100);
}
BENCHMARK(BM_ComputeStudent)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

void BM_RecalculateRows(benchmark::State& state) {
    build_largest_sheet();
    for (auto _ : state) recalculate_rows();
}
BENCHMARK(BM_RecalculateRows)->Unit(benchmark::kMicrosecond);

void BM_RecalculateColumns(benchmark::State& state) {
    build_largest_sheet();
    recalculate_rows();
    for (auto _ : state) recalculate_columns();
}
BENCHMARK(BM_RecalculateColumns)->Unit(benchmark::kMicrosecond);

}  // namespace
