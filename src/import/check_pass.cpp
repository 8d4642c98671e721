/*
 * Turns the raw lines of an import file into a checked run and tells the user what stands in the
 * way. prepare_import finds the layout and moves the data lines into the ImportRun; run_check_pass
 * then adds one LineCheck per line, and skipped_summary reads both lists by the same index.
 * Changing run.lines after the check pass would break that pairing. run.base carries the user's
 * single answer about mixed entries from line to line.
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
#include "prompt/notes.h"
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
// The question in ask_base is 61 characters long from column 0, so the input starts right behind
// its final blank.
constexpr int BASE_INPUT_COL = 61;
constexpr int BASE_INPUT_MAX = 5;
constexpr double BASE_MIN = 1.0;
constexpr double BASE_MAX = 999.0;
constexpr int PROBLEM_ROW = 8;
constexpr std::size_t TITLE_LINES_READ = 3;

void show_line(int number, const std::string& text) {
    // Large enough for any int: 5 characters of "Line ", up to 11 for the number, 3 for the colon
    // and blanks, and the closing zero make 20.
    char label[24];
    std::snprintf(label, sizeof label, "Line %d:  ", number);
    std::string shown = text::pad_right(label + printable_text(text.substr(0, LINE_SHOWN)), LINE_SHOWN);
    screen::put_string(LINE_ROW, 0, shown, ATTR_NORMAL);
}

// The base for numbers into a letter column; -1 when the user pressed Esc.
double ask_base() {
    // Asks again until the value is in range or Esc is pressed: 0.5 and 1000 bring the error, 999
    // is accepted. The -1.0 that stands for Esc lies below BASE_MIN, so it cannot be confused with
    // a typed base.
    for (;;) {
        prompt::clear_message_line();
        screen::put_string(1, 0, "Enter base value (max grade) for converting to letter grade: ", ATTR_HIGHLIGHT);
        std::string typed;
        if (prompt::edit_line(typed, BASE_INPUT_MAX, 1, BASE_INPUT_COL, KEYS_IGNORED, false) == CODE_ESC) return -1.0;
        double base = text::parse_number(typed);
        if (!typed.empty() && base >= BASE_MIN && base <= BASE_MAX) {
            prompt::clear_message_line();
            return base;
        }
        prompt::show_error(MSG_BASE_VALUE, 0);
    }
}

// The first mixed entry of a run asks once; false when the user declined.
bool confirm_mixed(MixedEntry mixed, double& base) {
    // base doubles as the memory of the answer: -1.0 means not asked yet, and any other value lets
    // later mixed entries through without a question.
    if (mixed == MixedEntry::NONE || base != -1.0) return true;
    if (mixed == MixedEntry::NUMBER_INTO_LETTERS) {
        if (prompt::confirm_on_message_line("Importing number values into a letter grade column, continue (y or n)", 71,
                                            true) != 'y')
            return false;
        // base refers to the run's own field, so Esc leaves it at -1.0 and the caller ends the
        // check pass.
        base = ask_base();
        return base != -1.0;
    }
    if (prompt::confirm_on_message_line("Importing letter grades into number graded column, continue (y or n).", 70,
                                        true) != 'y')
        return false;
    // 0.0 marks the question as answered; it differs from -1.0 and from every base ask_base can
    // return.
    base = 0.0;
    return true;
}

bool only_separators(const ImportLine& line, char separator) {
    return std::all_of(line.text.begin(), line.text.end(), [separator](char ch) { return ch == ' ' || ch == separator; });
}

// A header row the import cannot take its columns from, with the headers
// it holds.
void report_header_problem(const ImportLine& header, const LayoutOutcome& outcome) {
    screen::put_string(3, 0, "Checking import file for correct format.", ATTR_NORMAL);
    show_line(header.number, header.text);
    int row = PROBLEM_ROW;
    // At most two wrapped lines of the reason are drawn, on rows 8 and 9, because row 10 belongs
    // to the headers found.
    for (std::string_view line : wrapped(outcome.result.reason))
        if (row < PROBLEM_ROW + 2) screen::put_string(row++, 0, line, ATTR_NORMAL);
    std::string found = "Headers found:";
    for (std::size_t i = 0; i < outcome.layout.headers.size(); ++i)
        found += (i == 0 ? " " : ", ") + outcome.layout.headers[i];
    screen::put_string(PROBLEM_ROW + 2, 0, found.substr(0, 2 * SCREEN_COLS), ATTR_NORMAL);
    report_file_errors();
}

}  // namespace

FileLayout read_file_layout(std::vector<ImportLine> lines, ImportForm form, const ColumnNames& column) {
    FileLayout file;
    std::vector<std::string_view> texts;
    for (const ImportLine& line : lines) texts.push_back(line.text);
    // The separator is needed first, since it decides which lines count as empty: with a
    // semicolon, "; ; ;" is dropped by the next step.
    char separator = find_separator(texts);
    std::erase_if(lines, [separator](const ImportLine& line) { return only_separators(line, separator); });
    if (lines.empty()) {
        file.result = {LayoutRead::NOTHING_TO_IMPORT, "nothing to import: the file holds no data."};
        return file;
    }
    // The views are rebuilt because erasing moved or destroyed the strings they pointed into.
    texts.clear();
    for (std::size_t i = 0; i < lines.size() && i < TITLE_LINES_READ; ++i) texts.push_back(lines[i].text);
    LayoutOutcome outcome = read_layout(texts, separator, form, column);
    file.layout = std::move(outcome.layout);
    file.result = std::move(outcome.result);
    if (file.layout.table) {
        file.header = lines[file.layout.header_line];
        lines.erase(lines.begin(), lines.begin() + file.layout.header_line + 1);
        if (lines.empty())
            file.result = {LayoutRead::NOTHING_TO_IMPORT, "nothing to import: the file holds only a header row."};
    }
    file.lines = std::move(lines);
    return file;
}

bool report_layout_problem(const FileLayout& file) {
    switch (file.result.outcome) {
        case LayoutRead::READ: return false;
        case LayoutRead::NOTHING_TO_IMPORT: show_import_error(file.result.reason); return true;
        case LayoutRead::HEADER_REFUSED: report_header_problem(file.header, {file.layout, file.result}); return true;
    }
    return false;
}

// run.rules.form is read here, so it has to be set beforehand. On TOLD the run's layout and lines
// stay as they were.
int prepare_import(ImportRun& run, std::vector<ImportLine> lines, const ColumnNames& column) {
    FileLayout file = read_file_layout(std::move(lines), run.rules.form, column);
    if (report_layout_problem(file)) return prompt::TOLD;
    run.rules.layout = std::move(file.layout);
    run.lines = std::move(file.lines);
    return prompt::ACCEPTED;
}

std::vector<std::string> points_possible(const ImportRun& run) {
    if (!run.rules.layout.table) return {};
    for (const ImportLine& line : run.lines) {
        // Only a line that starts with those words, quoted or not, is parsed.
        std::string_view start = text::trim_blanks(line.text);
        if (start.starts_with('"')) start = text::trim_blanks(start.substr(1));
        // 15 is the length of "Points Possible". This cheap test lets through a line such as
        // "Points Possible total,10"; the comparison of the whole first field below then turns it
        // away.
        if (!text::equal_ignoring_case(start.substr(0, 15), "Points Possible")) continue;
        std::optional<std::vector<std::string>> fields = csv_fields(line.text, run.rules.layout.separator);
        if (!fields || fields->empty() || !text::equal_ignoring_case(text::trim_blanks((*fields)[0]), "Points Possible"))
            continue;
        for (std::string& field : *fields) field = std::string(text::trim_blanks(field));
        return *fields;
    }
    return {};
}

int run_check_pass(ImportRun& run) {
    screen::put_string(3, 0, "Checking import file for correct format.", ATTR_NORMAL);
    // Flushed before the loop so that the message is visible while a long file is being checked.
    screen::flush_screen();
    run.checks.clear();
    for (const ImportLine& line : run.lines) {
        LineCheck check = check_import_line(line, run.rules);
        if (check.result == LineRead::TAKEN && !confirm_mixed(check.mixed, run.base)) return prompt::TOLD;
        // Skipped lines are stored too, which keeps checks[i] the check of lines[i]. After a
        // declined question the list stops short of the declined line.
        run.checks.push_back(std::move(check));
    }
    return prompt::ACCEPTED;
}

// skipped_summary looks at result alone, so a statistics line that was read is neither imported
// nor counted as skipped.
bool is_taken(const LineCheck& check) { return check.result == LineRead::TAKEN && !check.statistics; }

std::string skipped_summary(const ImportRun& run) {
    int skipped = 0;
    std::string first;
    for (std::size_t i = 0; i < run.checks.size(); ++i) {
        if (run.checks[i].result == LineRead::TAKEN) continue;
        // Only the first skipped line gives its reason; the later ones just raise the count.
        if (skipped++ == 0) first = "line " + std::to_string(run.lines[i].number) + ": " + run.checks[i].result.reason;
    }
    if (skipped == 0) return "";
    return "; " + std::to_string(skipped) + (skipped == 1 ? " line" : " lines") + " skipped; " + first;
}

void post_summary_text(const std::string& summary) {
    if (summary.size() <= static_cast<std::size_t>(SCREEN_COLS)) {
        prompt::post_note(summary);
        return;
    }
    const std::string press = "  Press any key";
    // Two rows are the limit, so a very long summary loses its end and with it the key prompt.
    std::string shown = (summary + press).substr(0, 2 * SCREEN_COLS);
    screen::put_blanks(0, 0, 2 * SCREEN_COLS);
    screen::put_string(0, 0, shown.substr(0, SCREEN_COLS), ATTR_HIGHLIGHT);
    if (shown.size() > static_cast<std::size_t>(SCREEN_COLS))
        screen::put_string(1, 0, shown.substr(SCREEN_COLS), ATTR_HIGHLIGHT);
    prompt::read_plain_key();
    std::string first_part = summary.substr(0, summary.find(';'));
    if (first_part.ends_with('.')) first_part.pop_back();
    prompt::post_note(first_part.substr(0, SCREEN_COLS - 1) + ".");
}

}  // namespace importer
