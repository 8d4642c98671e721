// A report as a text file (UTF-8, here plain ASCII), for e-mail: lines of
// at most 80 characters, tables in fixed columns, charts as rows of '#'.
#pragma once

#include <string>

#include "report/document.h"

namespace report {

constexpr int TEXT_WIDTH = 80;

std::string text_form(const Document& document);

// text with each control character (a gradesheet may hold codes 1 to 31
// and 127) as '?': no glyph in a PDF, no terminal command in a text file.
std::string printable(const std::string& text);

// text cut into lines of at most width characters at blanks (a word longer
// than width is cut); no line is empty unless text is.
std::vector<std::string> wrap_words(const std::string& text, int width);

}  // namespace report
