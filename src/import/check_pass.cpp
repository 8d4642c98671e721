/*
 * Prepares the lines of an import file and checks them on the screen before anything is stored.
 * prepare_import must run first: it finds the separator, removes lines without data and takes the
 * header row out, leaving the rules and data lines in the ImportRun. run_check_pass then walks
 * those lines, shows each one with its messages, and collects the results in the same order. The
 * conversion base in the ImportRun also serves as the memory that the question about mixed entries
 * has been answered.
 */
#include "import/check_pass.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "import/csv.h"
#include "import/start.h"
#include "model/gradesheet.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/questions.h"
#include "screen/screen.h"
#include "text/text.h"

using prompt::KEYS_IGNORED;
using prompt::MSG_BASE_VALUE;
using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::SCREEN_COLS;

namespace importer {

namespace {

constexpr int LINE_ROW = 6;
constexpr int LINE_SHOWN = 50;  // "Line n:  " and the line, cut to this
constexpr int WAIT_ROW = 12;
constexpr int BASE_INPUT_COL = 61;
constexpr int BASE_INPUT_MAX = 5;
constexpr double BASE_MIN = 1.0;
constexpr double BASE_MAX = 999.0;
constexpr int PROBLEM_ROW = 8;

void show_line(int number, const std::string& text) {
    char label[24];
    std::snprintf(label, sizeof label, "Line %d:  ", number);
    std::string shown = text::pad_right(label + printable_text(text), LINE_SHOWN);
    screen::put_string(LINE_ROW, 0, shown, ATTR_NORMAL);
}

// The base for numbers into a letter column; -1 when the user pressed Esc.
double ask_base() {
    for (;;) {
        prompt::clear_message_line();
        screen::put_string(1, 0, "Enter base value (max grade) for converting to letter grade: ", ATTR_HIGHLIGHT);
        std::string typed;
        if (prompt::edit_line(typed, BASE_INPUT_MAX, 1, BASE_INPUT_COL, KEYS_IGNORED, false) == CODE_ESC) return -1.0;
        double base = text::parse_number(typed);
        // The limits keep a typed base apart from the two special values, -1 for none and 0 for
        // letters into numbers.
        if (!typed.empty() && base >= BASE_MIN && base <= BASE_MAX) {
            prompt::clear_message_line();
            return base;
        }
        prompt::show_error(MSG_BASE_VALUE, 0);
    }
}

// The first mixed entry of a run asks once; false when the user declined.
bool confirm_mixed(MixedEntry mixed, double& base) {
    // Any base other than -1 means that the question was answered on an earlier line, so later
    // mixed entries pass without asking.
    if (mixed == MixedEntry::NONE || base != -1.0) return true;
    if (mixed == MixedEntry::NUMBER_INTO_LETTERS) {
        if (prompt::confirm_on_message_line("Importing number values into a letter grade column, continue (y or n)", 71,
                                    true) != 'y')
            return false;
        // Esc in ask_base gives -1 again, so the base stays unset and the import is declined.
        base = ask_base();
        return base != -1.0;
    }
    if (prompt::confirm_on_message_line("Importing letter grades into number graded column, continue (y or n).", 70,
                                true) != 'y')
        return false;
    base = 0.0;
    return true;
}

// After a line with errors; false on Esc.
bool continue_checking() {
    screen::put_string(WAIT_ROW, 0, "Press any key to continue checking, ESC to stop:", ATTR_NORMAL);
    screen::set_cursor(WAIT_ROW, 48);
    if (prompt::read_plain_key() == CODE_ESC) return false;
    // The next line may have its messages on other rows, so the old ones are blanked here;
    // otherwise they would seem to belong to it.
    screen::put_blanks(LINE_ROW, 0, SCREEN_COLS);
    for (int row = 8; row <= WAIT_ROW; ++row) screen::put_blanks(row, 0, SCREEN_COLS);
    return true;
}

void report_errors() {
    screen::put_string(WAIT_ROW, 0, "Error found in import file, please fix and try again.", ATTR_NORMAL);
    screen::put_string(WAIT_ROW + 1, 0, "Press any key to continue", ATTR_NORMAL);
    screen::set_cursor(WAIT_ROW + 1, 25);
    prompt::read_plain_key();
}

bool only_separators(const ImportLine& line, char separator) {
    return std::all_of(line.text.begin(), line.text.end(), [separator](char ch) { return ch == ' ' || ch == separator; });
}

// A header row the import cannot take its columns from, with the headers
// it holds.
void report_header_problem(const ImportLine& header, const LayoutOutcome& outcome) {
    screen::put_string(3, 0, "Checking import file for correct format.", ATTR_NORMAL);
    show_line(header.number, header.text);
    screen::put_string(PROBLEM_ROW, 0, outcome.problem, ATTR_NORMAL);
    std::string found = "Headers found:";
    for (std::size_t i = 0; i < outcome.layout.headers.size(); ++i)
        found += (i == 0 ? " " : ", ") + outcome.layout.headers[i];
    // The list is cut to two screen widths, so that a table with many columns does not run down
    // into the prompt on row 12.
    screen::put_string(PROBLEM_ROW + 1, 0, found.substr(0, 2 * SCREEN_COLS), ATTR_NORMAL);
    report_errors();
}

}  // namespace

bool prepare_import(ImportRun& run, std::vector<ImportLine> lines, const ColumnNames& column) {
    // The separator comes from the first line even if that line is dropped just below, because the
    // dropping itself needs to know the separator.
    char separator = lines.empty() ? ',' : find_separator(lines.front().text);
    // With ';' as separator a line ";; ;" goes, while ",,," stays as data. The remaining lines
    // keep their file numbers, so messages still point to the right place.
    std::erase_if(lines, [separator](const ImportLine& line) { return only_separators(line, separator); });
    if (lines.empty()) {
        show_import_error("nothing to import: the file holds no data.");
        return false;
    }
    LayoutOutcome outcome = read_layout(lines.front().text, separator, run.rules.form, column);
    // This test comes before the one for header problems, so a lone header row is reported as
    // having no data even when its columns would not do either.
    if (outcome.layout.table && lines.size() == 1) {
        show_import_error("nothing to import: the file holds only a header row.");
        return false;
    }
    if (!outcome.problem.empty()) {
        report_header_problem(lines.front(), outcome);
        return false;
    }
    // run is first changed here, after the last refusal; a failed call leaves it as it was.
    if (outcome.layout.table) lines.erase(lines.begin());
    run.rules.layout = std::move(outcome.layout);
    run.lines = std::move(lines);
    return true;
}

bool run_check_pass(ImportRun& run) {
    screen::put_string(3, 0, "Checking import file for correct format.", ATTR_NORMAL);
    screen::flush_screen();
    bool errors = false;
    run.checks.clear();
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        show_line(run.lines[i].number, run.lines[i].text);
        LineCheck check = check_import_line(run.lines[i], run.rules);
        for (const CheckMessage& message : check.messages)
            screen::put_string(message.row, 0, message.text, ATTR_NORMAL);
        // check_import_line marks an entry as mixed only when the line has no messages, so one
        // line never brings both this question and the wait below.
        if (!confirm_mixed(check.mixed, run.base)) return false;
        if (!check.messages.empty()) {
            if (!continue_checking()) return false;
            errors = true;
        }
        // Lines with errors are stored as well, which keeps checks[i] the result of lines[i].
        // After an early return the list is shorter than the lines.
        run.checks.push_back(std::move(check));
    }
    screen::put_blanks(LINE_ROW, 0, SCREEN_COLS);
    if (errors) report_errors();
    return !errors;
}

}  // namespace importer
