/*
 * Builds a workbook with a grades and a categories worksheet through libxlsxwriter and puts it in
 * OUT's place. xlsx_command loads the gradesheet, checks the target, begins a replacement, lets
 * write_workbook fill the temporary file and then finishes the replacement, with true to keep the
 * result or false to drop it. put_field records column widths while it writes cells, so
 * fit_columns has to follow the last row. write_workbook reports failure as text, and an empty
 * string means success.
 */
#include "export/xlsx.h"

#include <sys/stat.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "export/command.h"
#include "files/file_access.h"
#include "model/gradesheet.h"
#include "text/text.h"

using files::Replacement;
using files::WriteOutcome;
using model::GRADESHEET_EXTENSION;

namespace exporter {

namespace {

// The two operands are FILE and then OUT; xlsx_command indexes them in that order and relies on
// read_command_line having checked the count.
constexpr CommandText XLSX_COMMAND = {
    .name = "gradebook-xlsx",
    .synopsis = "Usage: gradebook-xlsx [--descriptions] [--statistics] FILE OUT.xlsx\n"
                "       gradebook-xlsx --help | --version\n",
    .help = "\n"
            "Writes the gradesheet file FILE as the workbook OUT.xlsx. Its first worksheet,\n"
            "named after FILE, has a bold header row (ID when the sheet has an I.D.\n"
            "field, Name, the key of every graded column, Total, Est., Letter), frozen\n"
            "with the I.D. and name columns, then one row per student in gradesheet\n"
            "order. Scores, Totals, Est. and statistics values are number cells shown\n"
            "with at least one decimal; I.D.s (leading zeros kept), names, letter\n"
            "grades and headings are text cells, never formulas; a missing entry is an\n"
            "empty cell. The worksheet \"Categories\" lists each key prefix with its\n"
            "description, Max Grade, # to drop and % of Total Grade.\n"
            "\n"
            "FILE is found as gradebook-csv and the grade book's retrieve find it. OUT\n"
            "is written under a temporary name beside it and renamed into place, so a\n"
            "failure leaves no partial workbook and an existing OUT as it was.\n"
            "\n"
            "  --descriptions  a second header row with the graded columns' descriptions\n"
            "  --statistics    add the four statistics lines after the students\n"
            "  --help          show this text\n"
            "  --version       show the program's version\n"
            "\n"
            "Nothing is computed: the cells are exported as they were saved.\n"
            "\n"
            "Exit status: 0 on success, 1 on any error, 2 for a command line it does\n"
            "not take.\n",
    .operands = 2,
};

// The longest worksheet name Excel accepts, applied here to a count of bytes.
constexpr std::size_t WORKSHEET_NAME_MAX = 31;
constexpr std::string_view CATEGORIES = "Categories";

// One worksheet while it is being filled. The pointers belong to the workbook and die with it in
// workbook_close. A null number format means that numbers are written without one, as on the
// categories worksheet.
struct Worksheet {
    lxw_worksheet* cells;
    lxw_format* heading;  // bold
    lxw_format* number;   // the format of number cells
    std::vector<double> widths;  // widest text of each column so far
};

// The characters the cell shows: in the number format a whole number gets ".0".
std::size_t shown_length(const Worksheet& w, const Field& field) {
    // A score of 95 is shown as 95.0 and so counts four characters; without a number format it
    // counts two.
    bool whole = field.kind == FieldKind::NUMBER && w.number != nullptr && field.text.find('.') == std::string::npos;
    return field.text.size() + (whole ? 2 : 0);
}

void put_field(Worksheet& w, lxw_row_t row, lxw_col_t col, const Field& field, bool heading) {
    // The list grows as columns are met, and an EMPTY field also makes its column known, with
    // width 0 until something longer comes.
    if (w.widths.size() <= col) w.widths.resize(col + 1, 0.0);
    // A heading counts one character more, since bold text runs wider.
    w.widths[col] = std::max(w.widths[col], static_cast<double>(shown_length(w, field)) + (heading ? 1 : 0));
    // A NUMBER field holds just digits, at most one point and perhaps a minus, so strtod's end
    // pointer is not needed. Text goes through the string call, which keeps "=1+1" a text. An
    // EMPTY field writes no cell.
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
        // The widest text of 10 characters gives a width of 11; a column with nothing in it still
        // gets 4.
        worksheet_set_column(w.cells, column, column, std::max(w.widths[col] + 1, 4.0), nullptr);
    }
}

void write_grades(Worksheet& w, const ExportOptions& options) {
    SheetRecords records = sheet_records();
    lxw_row_t row = 0;
    put_record(w, row++, records.keys, true);
    if (options.descriptions) {
        // The second header row covers the graded columns alone, since the other headings would
        // merely be repeated. With first_graded 2 and three graded columns it fills columns 2 to
        // 4.
        for (std::size_t col = records.first_graded; col < records.first_graded + records.graded; ++col)
            put_field(w, row, static_cast<lxw_col_t>(col), records.descriptions[col], true);
        ++row;
    }
    for (const Record& student : records.students) put_record(w, row++, student);
    if (options.statistics)
        for (const Record& line : records.statistics) put_record(w, row++, line);
    // The split lies above this row and left of this column, so the row count has to match the
    // header rows written above. With first_graded 2, the I.D. and name columns stay in view.
    worksheet_freeze_panes(w.cells, options.descriptions ? 2 : 1, static_cast<lxw_col_t>(records.first_graded));
    fit_columns(w);
}

void write_categories(Worksheet& w) {
    std::vector<Record> records = category_records();
    // Row 0 is the heading record that category_records puts first, even when there are no key
    // prefixes.
    for (std::size_t row = 0; row < records.size(); ++row)
        put_record(w, static_cast<lxw_row_t>(row), records[row], row == 0);
    worksheet_freeze_panes(w.cells, 1, 0);
    fit_columns(w);
}

bool is_forbidden_in_name(char ch) {
    return std::string_view("[]:*?/\\").find(ch) != std::string_view::npos || ch < ' ';
}

// Why OUT cannot be replaced: errno from the attempt, made plainer for a
// directory or a special file in OUT's place.
std::string replacement_failure(const std::string& target) {
    // Saved at once, because the stat below may change errno.
    int reason = errno;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
        if (!S_ISREG(st.st_mode)) return "not a regular file";
    }
    return std::strerror(reason);
}

// Compares device and inode rather than spelling, so another path or a hard link to the same file
// is recognised. A file that does not exist yet gives false.
bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

std::string worksheet_name_for(std::string_view path) {
    // Directories are cut off first and the extension next: "dir/GRADES.QSH" gives "GRADES".
    std::string_view base = path.substr(text::name_part_start(path));
    if (text::ends_with_ignoring_case(base, GRADESHEET_EXTENSION)) base.remove_suffix(GRADESHEET_EXTENSION.size());
    std::string name;
    // Each forbidden character becomes one underscore, so the length limit still holds afterwards:
    // "a:b" gives "a_b".
    for (char ch : base.substr(0, WORKSHEET_NAME_MAX)) name += is_forbidden_in_name(ch) ? '_' : ch;
    // A worksheet name may neither begin nor end with an apostrophe.
    if (!name.empty() && name.front() == '\'') name.front() = '_';
    if (!name.empty() && name.back() == '\'') name.back() = '_';
    // Worksheet names in a workbook must differ by more than letter case, so a file called
    // categories.qsh may not lend its name to the first worksheet.
    if (name.empty() || text::equal_ignoring_case(name, CATEGORIES)) return "Grades";
    return name;
}

std::string write_workbook(const std::string& path, const std::string& worksheet_name, const ExportOptions& options) {
    lxw_workbook* book = workbook_new(path.c_str());
    if (book == nullptr) return std::strerror(ENOMEM);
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
    // Closing writes the file and frees the workbook with its worksheets and formats, so it runs
    // even when a worksheet was refused. Afterwards the cells pointers may be compared with null
    // but not followed.
    lxw_error error = workbook_close(book);
    if (grades.cells == nullptr || categories.cells == nullptr) return "worksheet refused";
    return error == LXW_NO_ERROR ? "" : lxw_strerror(error);
}

int xlsx_command(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err) {
    Invocation call = read_command_line(XLSX_COMMAND, args, out, err);
    if (call.status >= 0) return call.status;
    std::string path;
    if (!read_export_gradesheet(XLSX_COMMAND.name, call.operands[0], err, path)) return 1;
    std::string_view out_name = call.operands[1];
    // As a save does, a link at OUT stays a link and the file it names is replaced.
    std::string target = files::link_target(std::string(out_name));
    // Has to come before the replacement begins, or the workbook would take the place of the
    // gradesheet it was made from.
    if (same_file(path, target))
        return report_failure(XLSX_COMMAND.name, err, out_name, "is the gradesheet file itself");
    Replacement r;
    // replacement_failure reads errno, so nothing that could change it may come between the failed
    // attempt and that call.
    if (files::begin_replacement(target, target, r) != WriteOutcome::SAVED)
        return report_failure(XLSX_COMMAND.name, err, out_name, replacement_failure(target));
    // The worksheet is named after the file actually read, which can differ from the typed name in
    // letter case or extension.
    std::string failure = write_workbook(r.temporary, worksheet_name_for(path), call.options);
    if (!failure.empty()) {
        // Gives up the temporary file and leaves OUT as it was. The reason is already held as
        // text, so this call cannot disturb it.
        files::finish_replacement(r, false);
        return report_failure(XLSX_COMMAND.name, err, out_name, failure);
    }
    // OUT changes at this step and not before, once the workbook has been written and closed
    // without an error.
    if (files::finish_replacement(r, true) != WriteOutcome::SAVED)
        return report_failure(XLSX_COMMAND.name, err, out_name, std::strerror(errno));
    return 0;
}

}  // namespace exporter
