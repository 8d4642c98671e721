// Print jobs in tests: the printer points at a string, the clock stands
// still, golden print-outs are read from tests/golden.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "print/furniture.h"
#include "print/printer.h"

using namespace print;
using namespace screen;

#ifndef GOLDEN_DIR
#error "the test build defines GOLDEN_DIR"
#endif

namespace print_support {

// 7 March 2024, 9:05.
constexpr PrintClock CLOCK = {3, 7, 2024, 9, 5};
constexpr const char* DATE_LINE_END = "       Date: 3/7/2024   Time: 9:5\n";

// A fresh gradesheet; every job's bytes go to printed.
inline void reset(std::string& printed) {
    fixture::reset();
    printed.clear();
    print_to_string(&printed);
    fix_print_clock(&CLOCK);
}

inline std::string golden(const std::string& name) {
    std::ifstream in(std::string(GOLDEN_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares with a golden print-out; a difference is written beside it as
// name.actual for a reader to compare.
inline void expect_golden(const std::string& printed, const std::string& name) {
    std::string expected = golden(name);
    if (printed == expected) return;
    std::ofstream(std::string(GOLDEN_DIR) + "/" + name + ".actual", std::ios::binary) << printed;
    ADD_FAILURE() << "the print-out differs from golden/" << name << " (see golden/" << name << ".actual)";
}

// The pages of a print-out, each ending at its form feed.
inline std::vector<std::string> pages(const std::string& printed) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t at; (at = printed.find('\f', start)) != std::string::npos; start = at + 1)
        result.push_back(printed.substr(start, at - start));
    return result;
}

inline std::vector<std::string> lines(const std::string& page) {
    std::vector<std::string> result;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Runs action until the program waits for a key the test did not give.
template <typename Action>
void until_idle(Action action) {
    try {
        action();
    } catch (const KeysExhausted&) {
    }
}

// Every print test: a fresh gradesheet, the printer on printed, the clock
// fixed; back to the system's printer and clock afterwards.
class PrintTest : public ::testing::Test {
protected:
    std::string printed;
    void SetUp() override { reset(printed); }
    void TearDown() override {
        fix_print_clock(nullptr);
        print_to_system();
    }

    // Runs print_out in a job with these answers, the printer open; its result.
    template <typename PrintOut>
    int with_job(char pause, char id_option, PrintOut print_out) {
        PrintJob job;
        job.pause = pause;
        job.id_option = id_option;
        EXPECT_EQ(open_printer(job.stream), PrinterOutcome::READY);
        PrinterHold hold{job.stream};
        return print_out(job);
    }
};

}  // namespace print_support
