// The bytes the terminal back end sends for one typed character, one cursor
// Right and one cursor Down on the gradesheet screen, in colour and in
// monochrome. Each key is sent only once the screen has been shown, as a
// teacher types, and the output between two waits for a key is its cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../tests/fixture.h"
#include "../tests/terminal_support.h"
#include "app/program.h"
#include "grading/recalc.h"

using namespace grading;

namespace {

constexpr int REPEATS = 5;
const std::string RIGHT = "\033OC";  // as a terminal in keypad mode sends them
const std::string DOWN = "\033OB";
const std::string LEFT = "\033OD";

PipeTerminal bench_terminal;
std::vector<std::string> script;
size_t next_key = 0;
std::vector<long> output_at_wait;

void send_next_key() {
    output_at_wait.push_back(output_size(bench_terminal));
    if (next_key < script.size()) send_bytes(bench_terminal, script[next_key++]);
    else if (bench_terminal.key_fd >= 0) {  // a script that runs short ends the run
        close(bench_terminal.key_fd);
        bench_terminal.key_fd = -1;
    }
}

void build_sheet() {
    fixture::reset();
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "10", .weight = "40"});
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "60"});
    for (int c = 0; c < 9; ++c) {
        char key[8];
        std::snprintf(key, sizeof key, c < 6 ? " HW-%d" : "  T-%d", c < 6 ? c + 1 : c - 5);
        model::insert_column_text(c, key, c < 6 ? "10" : "100", "");
    }
    for (int i = 0; i < 15; ++i) {
        int student = fixture::add_student("STUDENT " + std::to_string(i + 1));
        for (int c = 0; c < model::graded_count(); ++c)
            fixture::set_entry(student, c, std::to_string((i * 7 + c * 3) % (c < 6 ? 11 : 101)));
    }
    recalculate_all(fixture::storage);
}

long median_cost(size_t first_key, size_t count) {
    std::vector<long> costs;
    for (size_t k = first_key; k < first_key + count; ++k) costs.push_back(output_at_wait[k + 1] - output_at_wait[k]);
    std::sort(costs.begin(), costs.end());
    return costs[costs.size() / 2];
}

void BM_TerminalBytes(benchmark::State& state, const char* term) {
    for (auto _ : state) {
        build_sheet();
        script.clear();
        // Right and Down each end a gradesheet step; the typed characters and
        // their Backspaces end with one Left.
        for (int i = 0; i < REPEATS; ++i) script.push_back(RIGHT);
        for (int i = 0; i < REPEATS; ++i) script.push_back(DOWN);
        for (int i = 0; i < REPEATS; ++i) script.push_back("x");
        for (int i = 0; i < REPEATS; ++i) script.push_back("\177");
        script.push_back(LEFT);
        next_key = 0;
        output_at_wait.clear();
        if (!open_pipe_terminal(bench_terminal, term)) {
            state.SkipWithError("no terminal description");
            return;
        }
        screen::set_terminal_wait_hook(send_next_key);
        for (int step = 0; step < 2 * REPEATS + 1; ++step) app::gradesheet_step();
        screen::set_terminal_wait_hook(nullptr);
        close_pipe_terminal(bench_terminal);
    }
    // Wait k comes before key k; the first draws the whole screen.
    state.counters["full_screen"] = static_cast<double>(output_at_wait[0]);
    state.counters["right"] = static_cast<double>(median_cost(0, REPEATS));
    state.counters["down"] = static_cast<double>(median_cost(REPEATS, REPEATS));
    state.counters["typed_char"] = static_cast<double>(median_cost(2 * REPEATS, REPEATS));
}

}  // namespace

BENCHMARK_CAPTURE(BM_TerminalBytes, colour, "xterm-256color")->Iterations(1);
BENCHMARK_CAPTURE(BM_TerminalBytes, monochrome, "xterm-mono")->Iterations(1);
