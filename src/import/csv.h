// Records as spreadsheets and scripts write them (comma, semicolon or tab
// between the fields), for the import lines that do not quote every field.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace importer {

// The fields of one record: a field is either in double quotes, with two
// quotes standing for one inside, or runs to the next separator. Nothing
// when a quoted field is not closed or its closing quote is followed by
// anything but the separator.
std::optional<std::vector<std::string>> csv_fields(std::string_view line, char separator);

// The separator of a file from its first line: the most frequent of comma,
// semicolon and tab outside double quotes; on a tie tab, else comma.
char find_separator(std::string_view first_line);

}  // namespace importer
