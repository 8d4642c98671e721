// Reading the largest import file there can be: 200 students in lines of
// 64 KB (the limit of a line, and of the file with a header and the
// statistics lines), and the program's own export of a 200 by 200
// gradesheet, from its bytes to every line checked.
#include <benchmark/benchmark.h>

#include <string>

#include "import/check_pass.h"
#include "import/import_file.h"
#include "import/line_check.h"

using namespace importer;

namespace {

// 200 students, each line an I.D., a name and score fields to fill width.
std::string widest_file(int width) {
    std::string file = "ID,Name";
    for (int c = 0; c < 5; ++c) file += ",Unit " + std::to_string(c) + " test";
    file += "\r\n";
    for (int s = 0; s < 200; ++s) {
        std::string line = std::to_string(10000 + s) + ",\"M\xC3\xBCller, Zo\xC3\xAB " + std::to_string(s) + "\"";
        while (static_cast<int>(line.size()) + 6 < width) line += ",87.5";
        file += line + "\r\n";
    }
    return file;
}

void BM_ReadAndCheck(benchmark::State& state) {
    std::string bytes = widest_file(static_cast<int>(state.range(0)));
    const ColumnNames column{"T-1", "Unit 3 test", {}};
    for (auto _ : state) {
        FileLayout file = read_file_layout(import_data_lines(bytes), ImportForm::SCORES_BY_ID, column);
        CheckRules rules{ImportForm::SCORES_BY_ID, 5, false, file.layout};
        for (const ImportLine& line : file.lines) benchmark::DoNotOptimize(check_import_line(line, rules));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
// The program's own export of 200 columns (1,450 characters a line) and
// lines of the longest length read.
BENCHMARK(BM_ReadAndCheck)->Arg(1450)->Arg(IMPORT_LINE_MAX - 100)->Unit(benchmark::kMillisecond);

}  // namespace
