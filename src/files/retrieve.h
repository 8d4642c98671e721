// Reading from gradesheet files through the menu: retrieve a whole
// gradesheet, or take only the configuration of another one.
#pragma once

#include <string_view>

#include "grading/working_storage.h"

namespace files {


// Replaces the gradesheet with one read from a file; a name typed with
// other letter cases finds a listed file. A cancelled name prompt or a
// file that cannot be read whole leaves the gradesheet and its name as
// they were. 27 when the save question was cancelled or the save failed
// (nothing changed), else 0.
int retrieve_gradesheet(grading::GradingStorage& storage);

// The retrieve of a name given on the command line: the retrieve's listing
// with the name on its prompt line, then the same name rules and reading
// without asking (a ".QSH" ending in any case is dropped first, as a shell
// completes the name with it). A name the prompt would refuse or a file
// that cannot be read whole shows the retrieve's message, and the
// gradesheet stays as it was.
void retrieve_named_gradesheet(grading::GradingStorage& storage, std::string_view typed);

// Takes the configuration of another gradesheet file and keeps everything
// else, the file name included; then offers to copy its key prefixes and
// letter-conversion table too, which a gradesheet without graded columns
// takes (recalculated). 27 when cancelled, else 0.
int get_configuration(grading::GradingStorage& storage);

}  // namespace files
