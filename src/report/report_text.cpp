/*
 * Builds the heading lines the reports share and turns numbers and cells into printed text.
 */
#include "report/report_text.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "grading/compute.h"
#include "model/gradesheet.h"

namespace report {

void add_heading(Document& document, std::string_view what, const ReportOptions& options) {
    std::vector<std::string> lines;
    for (const std::string& text : {model::sheet.config.course, model::sheet.config.semester})
        if (!trimmed(text).empty()) lines.push_back(trimmed(text));
    lines.push_back(std::string(what) + ", " + options.date);
    if (!options.sheet_name.empty()) lines.push_back("Gradesheet " + options.sheet_name);
    // The line with the date is pushed unconditionally, so front() exists; it becomes the title
    // when course and semester are blank.
    add_text(document, BlockKind::TITLE, lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) add_text(document, BlockKind::TEXT, lines[i]);
}


std::string formatted(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 511 characters.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string short_number(double value) {
    // Two decimals give a finite number a point, where the stripping of zeros stops: 40.00 becomes
    // 40, and 12.50 becomes 12.5.
    std::string text = formatted("%.2f", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string computed_cell_text(double value) {
    char six[model::CELL_WIDTH];
    grading::format_computed_cell(six, value);
    // The length is given, so no terminating zero is needed.
    return trimmed(std::string_view(six, model::CELL_WIDTH));
}

std::string statistics_text(int row, int column) {
    std::string text = trimmed(model::cell_text(model::sheet.rows[static_cast<std::size_t>(row)], column));
    return text.empty() ? "-" : text;
}

}  // namespace report
