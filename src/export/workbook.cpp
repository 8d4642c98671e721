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

#include "export/workbook_cells.h"
#include "export/workbook_pages.h"
#include "model/gradesheet.h"
#include "text/charset.h"
#include "text/text.h"

using model::GRADESHEET_EXTENSION;

namespace exporter {

namespace {

constexpr std::size_t WORKSHEET_NAME_MAX = 31;  // UTF-16 units, as spreadsheets count them
constexpr int WORKSHEETS = 3;
constexpr std::string_view FOOTER = "&L&D&RPage &P of &N";

// Where each kind of record stands on the grades worksheet.
struct GradeRows {
    lxw_row_t first_student;
    lxw_row_t first_statistic;
};

bool is_graded(const SheetRecords& records, std::size_t col) {
    return col >= records.first_graded && col < records.first_graded + records.graded;
}

// A student's cell: a letter or other text centred, a missing entry of a
// graded column shaded, a scaled entry in its own colour.
int student_style(const SheetRecords& records, std::size_t col, const Field& field) {
    bool letter_column = col == records.first_graded + records.graded + 2;
    if (field.kind == FieldKind::TEXT && (is_graded(records, col) || letter_column)) return STYLE_CENTRED;
    if (field.kind == FieldKind::EMPTY && is_graded(records, col)) return STYLE_SHADED;
    return field.typed.empty() ? STYLE_PLAIN : STYLE_SCALED;
}

void put_student(Worksheet& w, const SheetRecords& records, lxw_row_t row, const Record& student) {
    for (std::size_t col = 0; col < student.size(); ++col)
        put_field(w, row, static_cast<lxw_col_t>(col), student[col], student_style(records, col, student[col]));
}

GradeRows write_grade_records(Worksheet& w, const SheetRecords& records, const ExportOptions& options) {
    lxw_row_t row = 0;
    put_record(w, row++, records.keys, STYLE_BOLD);
    if (options.descriptions) {
        for (std::size_t col = records.first_graded; col < records.first_graded + records.graded; ++col)
            put_field(w, row, static_cast<lxw_col_t>(col), records.descriptions[col], STYLE_BOLD);
        ++row;
    }
    put_record(w, row++, records.max_scores, STYLE_ITALIC);
    if (records.scaled) put_record(w, row++, records.scales, STYLE_ITALIC);
    GradeRows rows{row, 0};
    for (const Record& student : records.students) put_student(w, records, row++, student);
    rows.first_statistic = row;
    if (options.statistics)
        for (std::size_t i = 0; i < records.statistics.size(); ++i)
            put_record(w, row++, records.statistics[i], STYLE_ITALIC | (i == 0 ? STYLE_RULE : 0));
    return rows;
}

// An '&' in a page header's text is doubled, so that it is no code.
std::string header_text(std::string_view text) {
    std::string out;
    for (char ch : text::trim_blanks(text)) {
        if (ch == '&') out += '&';
        out += ch;
    }
    return out;
}

// Landscape, one page wide, the heading rows and the I.D. and name columns
// on every page, course and semester above, date and page number below.
void set_up_pages(Worksheet& w, const SheetRecords& records, GradeRows rows) {
    worksheet_set_landscape(w.cells);
    worksheet_fit_to_pages(w.cells, 1, 0);
    worksheet_repeat_rows(w.cells, 0, rows.first_student - 1);
    worksheet_repeat_columns(w.cells, 0, static_cast<lxw_col_t>(records.first_graded - 1));
    std::string header =
        "&L" + header_text(model::sheet.config.course) + "&R" + header_text(model::sheet.config.semester);
    worksheet_set_header(w.cells, header.c_str());
    worksheet_set_footer(w.cells, std::string(FOOTER).c_str());
    worksheet_gridlines(w.cells, LXW_SHOW_PRINT_GRIDLINES);
}

void write_grades(Worksheet& w, const ExportOptions& options) {
    SheetRecords records = sheet_records(options);
    GradeRows rows = write_grade_records(w, records, options);
    worksheet_freeze_panes(w.cells, rows.first_student, static_cast<lxw_col_t>(records.first_graded));
    set_up_pages(w, records, rows);
    fit_columns(w);
}

bool is_forbidden_in_name(char ch) {
    return std::string_view("[]:*?/\\").find(ch) != std::string_view::npos || static_cast<unsigned char>(ch) < ' ' ||
           ch == '\x7f';
}

// The library reports its failures on standard error in its own words;
// while it works, standard error goes nowhere, and the command says why
// in one line of its own.
struct QuietStandardError {
    QuietStandardError() {
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved < 0) return;
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

    int saved = -1;
};

// The reason the system gave while the library wrote; the library's own
// words are not the teacher's.
std::string failure_reason(int system_reason) {
    if (system_reason != 0) return std::strerror(system_reason);
    return "the workbook could not be written";
}

}  // namespace

std::string worksheet_name_for(std::string_view path) {
    std::string_view base = path.substr(text::name_part_start(path));
    if (text::ends_with_ignoring_case(base, GRADESHEET_EXTENSION)) base.remove_suffix(GRADESHEET_EXTENSION.size());
    std::string name;
    std::size_t units = 0;
    for (std::size_t at = 0; at < base.size() && units < WORKSHEET_NAME_MAX;) {
        char32_t code_point = 0;
        std::size_t length = text::decode_utf8(base, at, code_point);
        if (length == 0 || (length == 1 && is_forbidden_in_name(base[at]))) {
            name += '_';  // a character a worksheet name may not hold, or a byte of no character
            ++at;
            ++units;
            continue;
        }
        std::size_t needed = length == 4 ? 2 : 1;  // beyond U+FFFF: two UTF-16 units
        if (units + needed > WORKSHEET_NAME_MAX) break;
        name.append(base.substr(at, length));
        at += length;
        units += needed;
    }
    // A worksheet name may neither begin nor end with an apostrophe.
    if (!name.empty() && name.front() == '\'') name.front() = '_';
    if (!name.empty() && name.back() == '\'') name.back() = '_';
    if (name.empty() || text::equal_ignoring_case(name, CATEGORIES) || text::equal_ignoring_case(name, DISTRIBUTION))
        return "Grades";
    return name;
}

int workbook_worksheet_count() { return WORKSHEETS; }

files::FileResult<files::WriteOutcome> write_workbook(const std::string& path, const std::string& temporaries,
                                                      const std::string& worksheet_name,
                                                      const ExportOptions& options) {
    using files::WriteOutcome;
    QuietStandardError quiet;
    std::string folder = temporaries;
    lxw_workbook_options book_options{.constant_memory = LXW_FALSE, .tmpdir = folder.data(), .use_zip64 = LXW_FALSE};
    errno = 0;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &book_options);
    if (book == nullptr) return {WriteOutcome::WRITE_FAILED, std::strerror(errno != 0 ? errno : ENOMEM)};
    Book cells{book, {}};
    Worksheet grades{workbook_add_worksheet(book, worksheet_name.c_str()), &cells, {}};
    Worksheet categories{workbook_add_worksheet(book, std::string(CATEGORIES).c_str()), &cells, {}};
    Worksheet distribution{workbook_add_worksheet(book, std::string(DISTRIBUTION).c_str()), &cells, {}};
    bool made = grades.cells != nullptr && categories.cells != nullptr && distribution.cells != nullptr;
    if (made) {
        write_grades(grades, options);
        write_categories(categories);
        write_distribution(distribution);
    }
    errno = 0;
    lxw_error error = workbook_close(book);
    int system_reason = errno;
    if (!made) return {WriteOutcome::WRITE_FAILED, "worksheet refused"};
    if (error != LXW_NO_ERROR) return {WriteOutcome::WRITE_FAILED, failure_reason(system_reason)};
    return {WriteOutcome::SAVED, ""};
}

}  // namespace exporter
