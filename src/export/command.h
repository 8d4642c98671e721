// The gradebook-csv command: its arguments, finding the gradesheet file,
// reading it with the grade book's own reader and writing the CSV.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The paths a typed FILE may stand for, in the order they are tried: the
// file the grade book's retrieve opens for it (a .QSH extension in any case
// dropped first; a listed name in other letter cases when that name is not
// there), FILE as it stands, and FILE with ".QSH" added.
std::vector<std::string> gradesheet_paths_for(std::string_view typed);

// Runs the command on its arguments (without the program name). Output
// goes to out only when the whole file was read; messages go to err.
// 0 on success, 1 on any failure.
int csv_command(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err);
