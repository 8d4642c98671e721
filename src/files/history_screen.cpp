/*
 * Shows, page by page, the changes that concern one student, one graded column or one entry. The
 * position given is first turned into a filter with a title. Unsaved changes, found by comparing
 * the saved sheet with the present one, and then the log's lines pass through that filter into one
 * list of finished text lines. The list is built once, before the key loop, so paging only moves
 * the index of the first line shown.
 */
#include "files/history_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "files/history_log.h"
#include "files/save.h"
#include "files/sheet_changes.h"
#include "model/gradesheet.h"
#include "prompt/questions.h"
#include "screen/screen.h"
#include "text/text.h"
#include "undo/history.h"

using prompt::EXTENDED_KEY;
using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::SCAN_PGDN;
using screen::SCAN_PGUP;
using screen::SCREEN_COLS;

namespace files {

namespace {

constexpr int FIRST_LINE_ROW = 3;
constexpr int LINES_PER_PAGE = 20;
constexpr int KEYS_ROW = 24;
constexpr char NOT_SAVED[] = "not saved";

// What the history is of: a student (id, name), a column (key), or both.
struct HistoryOf {
    std::string title;
    // Compared only when not empty; otherwise the name identifies the student.
    std::string id;
    std::string name;
    std::string column;
    bool student = false;
};

using text::trimmed;

// A row below 0 with a graded column gives the column's history; a student's row gives the
// student's, narrowed to one entry when the column is graded too.
HistoryOf history_of(int row, int column) {
    HistoryOf of;
    bool graded = column >= 0 && column < model::graded_count();
    if (graded) {
        of.column = trimmed(model::column_key(column));
        std::string description = trimmed(model::column_description(column));
        of.title = of.column + (description.empty() ? "" : " \"" + description + "\"");
    }
    if (row >= 0 && row < model::student_count()) {
        const std::string& line = model::sheet.rows[row];
        of.student = true;
        of.id = trimmed(model::id_text(line));
        of.name = trimmed(model::name_area(line));
        if (!graded) of.column.clear();
        // The right side still holds the column's title from above, so an entry's title is the
        // name, two spaces, then the key and description.
        of.title = of.name + (of.column.empty() ? "" : "  " + of.title);
    } else if (row >= 0 || !graded) {
        of.title.clear();  // the new-student line or a statistics line: nothing to tell
    }
    return of;
}

// A student is known by the I.D. where there is one, else by name.
bool belongs(const HistoryOf& of, const SheetChange& c) {
    // An empty title marks a position without a history, so nothing matches.
    if (of.title.empty()) return false;
    if (!of.column.empty() && c.column != of.column) return false;
    if (!of.student) return true;
    return of.id.empty() ? c.name == of.name : c.id == of.id;
}

// "2027-01-05 14:03  T-1   ADAMS, ANN            72 -> 78", cut to the screen.
std::string shown_line(const std::string& time, const SheetChange& c) {
    std::string who = c.name.empty() ? c.id : c.name;
    // The fields start at 0, 18, 25 and 46 (16 + 2, + 6 + 1, + 20 + 1), under the headings in
    // draw_page; change both together.
    std::string text = text::pad_right(time, 16) + "  " + text::pad_right(c.column, 6) + " " +
                       text::pad_right(who, 20) + " " + c.old_text + " -> " + c.new_text;
    return text.substr(0, SCREEN_COLS);
}

// Newest first: the changes not saved, then the log from its end.
std::vector<std::string> history_lines(const HistoryOf& of, std::string& problem) {
    std::vector<std::string> shown;
    std::vector<SheetChange> unsaved = sheet_changes(undo::saved_sheet(), model::sheet);
    for (auto it = unsaved.rbegin(); it != unsaved.rend(); ++it)
        if (belongs(of, *it)) shown.push_back(shown_line(NOT_SAVED, *it));
    // Without a file name there is no log to look for, so the unsaved changes are all there is.
    if (model::sheet.file_name.empty()) return shown;
    std::vector<std::string> lines;
    FileResult<ReadOutcome> read = read_log(log_file_name(model::sheet.file_name), lines);
    if (read != ReadOutcome::READ) {
        // The unsaved changes are still shown, with the reason above them.
        problem = read.reason;
        return shown;
    }
    // Lines that do not parse are skipped; the hash chain is not checked here.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (std::optional<LogLine> line = parse_log_line(*it); line && belongs(of, line->change))
            shown.push_back(shown_line(line->time, line->change));
    return shown;
}

void draw_page(const HistoryOf& of, const std::vector<std::string>& lines, const std::string& problem, int first) {
    screen::clear_screen();
    screen::put_string(0, 0, "History of " + of.title, ATTR_NORMAL);
    screen::put_string(0, 70, "History", ATTR_HIGHLIGHT);
    if (!problem.empty()) screen::put_string(1, 0, "history not readable: " + problem, ATTR_NORMAL);
    screen::put_string(2, 0, "Date       Time   Key    Student or line      Old -> new", ATTR_NORMAL);
    if (lines.empty()) screen::put_string(FIRST_LINE_ROW, 0, "no changes recorded", ATTR_NORMAL);
    int last = std::min(static_cast<int>(lines.size()), first + LINES_PER_PAGE);
    for (int i = first; i < last; ++i) screen::put_string(FIRST_LINE_ROW + i - first, 0, lines[i], ATTR_NORMAL);
    std::string keys = "Esc back";
    if (static_cast<int>(lines.size()) > LINES_PER_PAGE)
        keys = "PgUp/PgDn more   " + keys + "   lines " + std::to_string(first + 1) + "-" + std::to_string(last) +
               " of " + std::to_string(lines.size());
    screen::put_string(KEYS_ROW, 0, keys, ATTR_NORMAL);
    screen::set_cursor(KEYS_ROW, 0);
}

}  // namespace

void show_history(int row, int column) {
    HistoryOf of = history_of(row, column);
    std::string problem;
    std::vector<std::string> lines = history_lines(of, problem);
    int first = 0;
    for (;;) {
        draw_page(of, lines, problem, first);
        int key = prompt::ask_one_of({CODE_ESC, EXTENDED_KEY + SCAN_PGUP, EXTENDED_KEY + SCAN_PGDN});
        if (key == CODE_ESC) break;
        // first moves in whole pages and stays below the number of lines: with 45 lines it goes 0,
        // 20, 40 and PgDn then does nothing. With no lines it stays 0.
        if (key == EXTENDED_KEY + SCAN_PGUP) first = std::max(0, first - LINES_PER_PAGE);
        else if (first + LINES_PER_PAGE < static_cast<int>(lines.size())) first += LINES_PER_PAGE;
    }
    screen::clear_screen();
}

}  // namespace files
