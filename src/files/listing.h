// The listing of the gradesheet files in the current directory, shown
// before a name is asked for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace files {

// The gradesheet files of the current directory (names ending in .QSH in
// any case), without the extension, sorted by name.
std::vector<std::string> list_gradesheet_files();

// "Listing of Gradesheet" with those names, five a row from row 5, and the
// heading at row 0, column 60 in reverse video.
void show_gradesheet_listing(std::string_view heading);

}  // namespace files
