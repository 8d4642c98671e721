// The gradesheet as typed CSV: a header record, the Max-score record, the
// Scale record when some column is scaled, one record per student in
// gradesheet order, optionally the four statistics lines. A number field is
// written as it stands, an empty field as nothing, every other field in
// double quotes with its quotes doubled, so that a spreadsheet importing quoted fields as text gets the
// grade book's own types (an I.D. 00042 stays 00042). Records end in CR LF.
#pragma once

#include <string>

#include "export/records.h"

namespace exporter {

// One field. A text beginning with = + - @, a tab or a carriage return is
// given a leading apostrophe, so that no spreadsheet takes it for a formula.
std::string csv_field(const Field& field);

// The record's fields joined by commas, ending in CR LF.
std::string record_line(const Record& record);

// With options.descriptions the header holds the graded columns'
// descriptions in place of their keys.
std::string gradesheet_csv(const ExportOptions& options);

}  // namespace exporter
