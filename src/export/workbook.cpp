#include "export/workbook.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/gradesheet.h"
#include "text/text.h"

using model::GRADESHEET_EXTENSION;

namespace exporter {

namespace {

constexpr std::size_t WORKSHEET_NAME_MAX = 31;
constexpr std::string_view CATEGORIES = "Categories";
constexpr int WORKSHEETS = 2;

struct Worksheet {
    lxw_worksheet* cells;
    lxw_format* heading;  // bold
    lxw_format* number;   // the format of number cells
    std::vector<double> widths;  // widest text of each column so far
};

// The characters the cell shows: in the number format a whole number gets ".0".
std::size_t shown_length(const Worksheet& w, const Field& field) {
    bool whole = field.kind == FieldKind::NUMBER && w.number != nullptr && field.text.find('.') == std::string::npos;
    return field.text.size() + (whole ? 2 : 0);
}

void put_field(Worksheet& w, lxw_row_t row, lxw_col_t col, const Field& field, bool heading) {
    if (w.widths.size() <= col) w.widths.resize(col + 1, 0.0);
    w.widths[col] = std::max(w.widths[col], static_cast<double>(shown_length(w, field)) + (heading ? 1 : 0));
    if (field.kind == FieldKind::NUMBER)
        worksheet_write_number(w.cells, row, col, std::strtod(field.text.c_str(), nullptr), w.number);
    else if (field.kind == FieldKind::TEXT)
        worksheet_write_string(w.cells, row, col, field.text.c_str(), heading ? w.heading : nullptr);
}

void put_record(Worksheet& w, lxw_row_t row, const Record& record, bool heading = false) {
    for (std::size_t col = 0; col < record.size(); ++col)
        put_field(w, row, static_cast<lxw_col_t>(col), record[col], heading);
}

// A little room beside the widest text, as a spreadsheet's own fit leaves.
void fit_columns(const Worksheet& w) {
    for (std::size_t col = 0; col < w.widths.size(); ++col) {
        auto column = static_cast<lxw_col_t>(col);
        worksheet_set_column(w.cells, column, column, std::max(w.widths[col] + 1, 4.0), nullptr);
    }
}

void write_grades(Worksheet& w, const ExportOptions& options) {
    SheetRecords records = sheet_records();
    lxw_row_t row = 0;
    put_record(w, row++, records.keys, true);
    if (options.descriptions) {
        for (std::size_t col = records.first_graded; col < records.first_graded + records.graded; ++col)
            put_field(w, row, static_cast<lxw_col_t>(col), records.descriptions[col], true);
        ++row;
    }
    for (const Record& student : records.students) put_record(w, row++, student);
    if (options.statistics)
        for (const Record& line : records.statistics) put_record(w, row++, line);
    worksheet_freeze_panes(w.cells, options.descriptions ? 2 : 1, static_cast<lxw_col_t>(records.first_graded));
    fit_columns(w);
}

void write_categories(Worksheet& w) {
    std::vector<Record> records = category_records();
    for (std::size_t row = 0; row < records.size(); ++row)
        put_record(w, static_cast<lxw_row_t>(row), records[row], row == 0);
    worksheet_freeze_panes(w.cells, 1, 0);
    fit_columns(w);
}

bool is_forbidden_in_name(char ch) {
    return std::string_view("[]:*?/\\").find(ch) != std::string_view::npos || ch < ' ';
}

// The library reports its failures on standard error in its own words;
// while it works, standard error goes nowhere, and the command says why
// in one line of its own.
struct QuietStandardError {
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

    int saved_ = -1;
};

// The reason the system gave while the library wrote, else the library's.
std::string failure_reason(int system_reason, lxw_error error) {
    if (system_reason != 0) return std::strerror(system_reason);
    return lxw_strerror(error);
}

}  // namespace

std::string worksheet_name_for(std::string_view path) {
    std::string_view base = path.substr(text::name_part_start(path));
    if (text::ends_with_ignoring_case(base, GRADESHEET_EXTENSION)) base.remove_suffix(GRADESHEET_EXTENSION.size());
    std::string name;
    for (char ch : base.substr(0, WORKSHEET_NAME_MAX)) name += is_forbidden_in_name(ch) ? '_' : ch;
    // A worksheet name may neither begin nor end with an apostrophe.
    if (!name.empty() && name.front() == '\'') name.front() = '_';
    if (!name.empty() && name.back() == '\'') name.back() = '_';
    if (name.empty() || text::equal_ignoring_case(name, CATEGORIES)) return "Grades";
    return name;
}

int workbook_worksheet_count() { return WORKSHEETS; }

std::string write_workbook(const std::string& path, const std::string& temporaries,
                           const std::string& worksheet_name, const ExportOptions& options) {
    QuietStandardError quiet;
    std::string folder = temporaries;
    lxw_workbook_options book_options{.constant_memory = LXW_FALSE, .tmpdir = folder.data(), .use_zip64 = LXW_FALSE};
    errno = 0;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &book_options);
    if (book == nullptr) return std::strerror(errno != 0 ? errno : ENOMEM);
    lxw_format* heading = workbook_add_format(book);
    format_set_bold(heading);
    // One decimal at least, as the grid shows Totals, and every decimal
    // of a saved entry (9.25), so the cell shows the grid's value.
    lxw_format* number = workbook_add_format(book);
    format_set_num_format(number, "0.0####");
    Worksheet grades{workbook_add_worksheet(book, worksheet_name.c_str()), heading, number, {}};
    // The key prefix fields shown as typed on the edit-keys screen.
    Worksheet categories{workbook_add_worksheet(book, std::string(CATEGORIES).c_str()), heading, nullptr, {}};
    if (grades.cells != nullptr) write_grades(grades, options);
    if (categories.cells != nullptr) write_categories(categories);
    errno = 0;
    lxw_error error = workbook_close(book);
    int system_reason = errno;
    if (grades.cells == nullptr || categories.cells == nullptr) return "worksheet refused";
    return error == LXW_NO_ERROR ? "" : failure_reason(system_reason, error);
}

}  // namespace exporter
