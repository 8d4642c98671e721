// Saving the gradesheet: the gradesheet name prompt (retrieve asks with it
// too), the save with its overwrite question and the backup copy.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace files {

// The file screens' messages erase the prompt line from here on.
constexpr int FILE_ERROR_ERASE_COL = 30;

// The file name for a typed gradesheet name: letters and digits, '-' and
// '_' inside, '/' or '\' (stored as '/') as directory separators, '.' in
// the directory part only, 1 to 8 characters in the name proper, which is
// upper-cased and given ".QSH". Nothing when the text breaks these rules.
std::optional<std::string> gradesheet_file_name(std::string_view typed);

// The backup name: the file name with "BAK" for its last three characters.
std::string backup_file_name(const std::string& file_name);

// "gradesheet name: " on the prompt line; 27 when cancelled (the file name
// stays), otherwise 0 with the accepted name as the gradesheet's file name.
int ask_gradesheet_name();

// With ask_first the "Save current gradesheet" question comes first (and an
// empty gradesheet is not offered). 27 when cancelled or failed, else 0.
int save_gradesheet(bool ask_first);

}  // namespace files
