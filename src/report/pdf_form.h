// A report as a PDF (libharu): the standard Helvetica fonts in WinAnsi
// encoding, tables in measured columns, bar charts drawn as vector
// graphics, "page N of M" at the foot of every page.
#pragma once

#include <string>

#include "files/result.h"
#include "report/document.h"

namespace report {

enum class Paper { A4, LETTER };

// The PDF's bytes into bytes; WRITE_FAILED, with the library's reason and
// bytes empty, on failure.
files::FileResult<files::WriteOutcome> pdf_form(const Document& document, Paper paper, std::string& bytes);

}  // namespace report
