// The gradebook-history command: a gradesheet's NAME.LOG as CSV, filtered
// by student or column, or its hash chain checked.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace exporter {

// gradebook-history on its arguments (without the program name). 0 on
// success (with --verify: every line follows the one before), 1 on a
// failure or a broken chain, 2 for a command line it does not take.
int history_command(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err);

}  // namespace exporter
