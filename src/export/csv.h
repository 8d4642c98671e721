// The cells of the gradesheet as CSV: a header record, one record per
// student in gradesheet order, optionally the four statistics lines. Every
// field is quoted with its quotes doubled and every record ends in CR LF,
// so spreadsheets and the score importers of school systems read it as is.
#pragma once

#include <string>
#include <string_view>

struct CsvOptions {
    bool descriptions = false;  // head graded columns by description, not key
    bool statistics = false;    // the statistics lines follow the students
};

// One field: the text in double quotes, each quote inside doubled.
std::string csv_field(std::string_view text);

// The gradesheet's cells exactly as they stand, padding trimmed; nothing
// is computed, so Totals and letters are those last stored in the sheet.
std::string gradesheet_csv(const CsvOptions& options);
