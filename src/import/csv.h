// Comma-separated records as spreadsheets and scripts write them, for the
// import lines that do not quote every field.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fields of one record: a field is either in double quotes, with two
// quotes standing for one inside, or runs to the next comma. Nothing when
// a quoted field is not closed or its closing quote is followed by
// anything but a comma.
std::optional<std::vector<std::string>> csv_fields(std::string_view line);
