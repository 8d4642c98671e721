// The names of the report files: ID_LAST_FIRST for a student (the name
// alone without an I.D. field), in plain letters, digits and '_', so that
// every system and mail program takes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace report {

// The class report's name; no student's file takes it.
constexpr std::string_view CLASS_STEM = "class";

// id and name as one stem: letters and digits kept, apostrophes dropped,
// every other run of characters one '_', none at either end; letters
// beyond ASCII (an older program's code page 437 byte, a UTF-8 letter)
// are dropped. Empty when nothing is left.
std::string file_stem(std::string_view id, std::string_view name);

// The stem of every student in row order: file_stem, "student_N" (the row
// from 1) when that is empty, and "_2", "_3" ... after a stem already
// taken (letters in either case count as the same, and class is taken).
std::vector<std::string> student_file_stems();

}  // namespace report
