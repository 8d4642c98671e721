// Saving and retrieving gradesheet files: the name prompt, the save with its
// overwrite question and backup copy, the listing of gradesheet files,
// retrieve and get configuration.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The gradesheet files of the current directory (names ending in .QSH in
// any case), without the extension, sorted by name.
std::vector<std::string> list_gradesheet_files();

// "Listing of Gradesheet" with those names, five a row from row 5, and the
// heading at row 0, column 60 in reverse video.
void show_gradesheet_listing(std::string_view heading);

// Replaces the gradesheet with one read from a file; a name typed with
// other letter cases finds a listed file. A cancelled name prompt or a
// file that cannot be read whole leaves the gradesheet and its name as
// they were. 27 when the save question was cancelled or the save failed
// (nothing changed), else 0.
int retrieve_gradesheet();

// Takes the configuration of another gradesheet file and keeps everything
// else, the file name included; 27 when cancelled, else 0.
int get_configuration();
