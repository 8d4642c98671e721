// gradebook-report on the largest gradesheet (200 students by 200 graded
// columns over 18 key prefixes): the file read and recalculated, 200
// student reports and the class report written. A teacher waits for it:
// at most 2 s for the PDFs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "files/gradesheet_file.h"
#include "report/command.h"
#include "sheets.h"

namespace {

struct ReportFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("gradebook-report-bench-" + std::to_string(::getpid()));
    ReportFolder() { std::filesystem::create_directories(dir / "out"); }
    ~ReportFolder() { std::filesystem::remove_all(dir); }
};

void run_reports(benchmark::State& state, bool text) {
    ReportFolder folder;
    bench_sheets::build_largest_sheet();
    std::string sheet = (folder.dir / "LARGEST.QSH").string(), out = (folder.dir / "out").string();
    if (!files::write_gradesheet_file(sheet)) state.SkipWithError("the gradesheet could not be saved");
    std::FILE* quiet = std::fopen("/dev/null", "w");
    std::vector<std::string_view> args = {sheet, out};
    if (text) args.insert(args.begin(), "--text");
    for (auto _ : state)
        if (report::report_command(args, quiet, stderr) != 0) state.SkipWithError("gradebook-report failed");
    std::fclose(quiet);
    state.counters["reports"] = static_cast<double>(std::distance(std::filesystem::directory_iterator(out), {}));
}

void BM_ReportPdfs(benchmark::State& state) { run_reports(state, false); }
BENCHMARK(BM_ReportPdfs)->Unit(benchmark::kMillisecond);

void BM_ReportTexts(benchmark::State& state) { run_reports(state, true); }
BENCHMARK(BM_ReportTexts)->Unit(benchmark::kMillisecond);

}  // namespace
