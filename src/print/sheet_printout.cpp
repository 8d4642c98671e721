#include "print/sheet_printout.h"

#include <algorithm>
#include <string>

#include "model/gradesheet.h"
#include "screen/screen.h"

using screen::CODE_ESC;

namespace print {

namespace {

constexpr int DEFAULT_PAPER_WIDTH = 80;
constexpr int DEFAULT_ROWS_PER_PAGE = 49;
constexpr int PAGE_FURNITURE_LINES = 11;  // what a configured page holds besides row lines

struct SheetLayout {
    char mode;
    int per_band;       // columns in one band
    int rows_per_page;  // row lines on one page
};

SheetLayout layout_for(char mode) {
    bool configured = mode == '2';
    int paper = configured ? model::sheet.config.page_width : DEFAULT_PAPER_WIDTH;
    int rows = configured ? model::sheet.config.page_length - PAGE_FURNITURE_LINES : DEFAULT_ROWS_PER_PAGE;
    return {mode, std::max(1, model::cells_within(paper)), std::max(1, rows)};
}

// Graded columns, Total, Est., Lettr, and the six characters after Lettr
// whose third holds the differs marker.
int printed_columns() { return model::graded_count() + 4; }

std::string band_part(const std::string& line, int first, int per_band) {
    int count = std::min(per_band, printed_columns() - first);
    return std::string(model::cells_text(line, first, count));
}

// Underscores for blanks: in the name areas only the trailing ones (never
// position 0), in the band's part every one.
void rule(std::string& area, std::string& part) {
    std::size_t last = area.find_last_not_of(' ');
    for (std::size_t i = last == std::string::npos ? 1 : last + 1; i < area.size(); ++i) area[i] = '_';
    std::replace(part.begin(), part.end(), ' ', '_');
}

void print_line(PrintStream& out, const std::string& area, const std::string& part) {
    print_text(out, area);
    print_text(out, part);
    print_text(out, "\n");
}

void print_headers(PrintStream& out, int first, int per_band) {
    for (const std::string* line : {&model::sheet.key_line, &model::sheet.max_line, &model::sheet.scale_line})
        print_line(out, std::string(model::id_and_name_area(*line)), band_part(*line, first, per_band));
    print_text(out, "\n");
}

// Every fourth student line of a page is ruled; the count goes on over the
// other row lines, so after the students none is.
void print_rows(PrintJob& job, const SheetLayout& layout, int first, int top) {
    int bottom = std::min(top + layout.rows_per_page, model::row_count());
    int counter = 0;
    for (int r = top; r < bottom; ++r) {
        std::string area = printed_name_area(r, job.id_option);
        std::string part = band_part(model::sheet.rows[static_cast<std::size_t>(r)], first, layout.per_band);
        if (counter == 3 && r < model::student_count()) {
            rule(area, part);
            counter = 0;
        } else {
            ++counter;
        }
        print_line(job.stream, area, part);
    }
    for (int printed = bottom - top; printed < layout.rows_per_page - 1; ++printed) print_text(job.stream, "\n");
}

std::string legend_item(int column) {
    // The key without its cell's blank first character, and the blank after it.
    std::string item = std::string(model::cells_text(model::sheet.key_line, column, 2).substr(1, 6)) +
                       model::column_description(column);
    item.erase(item.find_last_not_of(' ') + 1);
    return item + " /";
}

void print_legend(PrintStream& out, int first, int per_band) {
    std::size_t width = static_cast<std::size_t>(model::areas_and_cells_width(per_band));
    std::string line;
    for (int k = first; k < std::min(first + per_band, model::graded_count()); ++k) {
        std::string item = legend_item(k);
        if (!line.empty() && line.size() + item.size() > width) {
            print_text(out, line + "\n");
            line.clear();
        }
        line += item;
    }
    print_text(out, line);
}

int print_page(PrintJob& job, const SheetLayout& layout, int first, int top) {
    if (ready_printer(job.stream, job.pause) == CODE_ESC) return CODE_ESC;
    print_title_block(job.stream, layout.mode);
    print_file_and_date_line(job.stream);
    print_headers(job.stream, first, layout.per_band);
    print_rows(job, layout, first, top);
    print_legend(job.stream, first, layout.per_band);
    print_text(job.stream, "\n\f");
    return 0;
}

}  // namespace

int print_gradesheet(PrintJob& job, char mode) {
    SheetLayout layout = layout_for(mode);
    if (mode == '2') send_printer_string(job.stream, model::sheet.config.sheet_setup);
    for (int first = 0; first < printed_columns(); first += layout.per_band)
        for (int top = 0; top < model::row_count(); top += layout.rows_per_page)
            if (print_page(job, layout, first, top) == CODE_ESC) return CODE_ESC;
    if (mode == '2') send_printer_string(job.stream, model::sheet.config.sheet_reset);
    return 0;
}

}  // namespace print
