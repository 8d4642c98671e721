// Records as spreadsheets and scripts write them (comma, semicolon or tab
// between the fields), for the import lines that do not quote every field.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace importer {

// The fields of one record: a field is either in double quotes (blanks
// around them dropped), with two quotes standing for one inside, or runs
// to the next separator. Nothing
// when a quoted field is not closed or its closing quote is followed by
// anything but the separator.
std::optional<std::vector<std::string>> csv_fields(std::string_view line, char separator);

// The separator of a file from all its lines: of tab, comma and semicolon,
// the one whose count outside double quotes is the same on most lines;
// on a tie the one whose fields are cleaner (numbers, or texts without
// digits, as "Smith, John;34562" splits at the semicolon), then tab, comma,
// semicolon. Comma when no line holds any of them.
// The fields of csv_fields, each trimmed of its blanks.
std::optional<std::vector<std::string>> trimmed_csv_fields(std::string_view line, char separator);

// Drops the empty fields at the end beyond the first least; true when it
// dropped any.
bool drop_trailing_empty(std::vector<std::string>& fields, std::size_t least);

// The code of the first control character of text other than allowed (the
// separator); -1 when there is none.
int control_character(std::string_view text, char allowed);

// A field of digits only.
bool all_digits(std::string_view text);

char find_separator(const std::vector<std::string_view>& lines);

// A number as a file may write it: digits with a decimal point, or with a
// decimal comma where the separator is not a comma.
bool is_file_number(std::string_view field, char separator);

}  // namespace importer
