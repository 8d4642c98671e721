// The command gradebook-report: progress reports of a saved gradesheet, one
// file per student and the class report, as PDFs or as text files.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "report/pdf_form.h"

namespace report {

// The paper of the locale's LC_PAPER (US Letter where it is that size),
// else A4.
Paper locale_paper();

// Today's date as the reports print it: "2 January 2027".
std::string today();

// Writes bytes to dir/name through a new file of mode 0600 renamed into
// place, so no other user may read it and a failure leaves no partial
// file. SAVED, else WRITE_FAILED with the system's reason.
files::FileResult<files::WriteOutcome> write_private_file(const std::string& dir, const std::string& name,
                                                          std::string_view bytes);

// gradebook-report on its arguments (without the program name); messages
// on err, the count of files written on out. 0 on success, 1 when the
// gradesheet cannot be read, OUTDIR is no folder, a student or column
// named is not in the sheet or a report cannot be written; 2 for a
// command line it does not take.
int report_command(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err);

}  // namespace report
