#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/entry.h"
#include "editor/grid.h"
#include "editor/navigation.h"
#include "import/check_pass.h"
#include "import/import.h"
#include "import/matching.h"
#include "import/start.h"
#include "keytable/follow.h"
#include "model/gradesheet.h"
#include "model/letter_grades.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "prompt/questions.h"
#include "screen/screen.h"

using editor::ENTRY_KEPT;
using editor::ENTRY_REFUSED;
using editor::ENTRY_STORED;
using editor::EntryOutcome;
using model::NAME_WIDTH;
using model::ViewState;
using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::CODE_ENTER;
using screen::CODE_ESC;
using screen::SCAN_DOWN;
using screen::SCAN_UP;
using screen::SCREEN_COLS;

namespace importer {

namespace {

constexpr int IMPORTING_ROW = 12;
constexpr int SHOWN_FIELD_COL = 35;

// What STUDENT NOT FOUND leads to.
constexpr int SKIP_LINE = -1;
constexpr int ABORT_IMPORT = -2;

// What the import did, for the note at its end.
struct ScoreCounts {
    int imported = 0;
    int empty = 0;      // empty score fields: nothing imported
    int marked = 0;     // EX, ABS and the other codes: nothing imported
    int not_found = 0;  // lines bypassed when no student matched
    int kept = 0;       // entries kept when the replace question was answered n
    int same = 0;       // entries that already held the value
    int above_max = 0;  // imported above the column's Max-score
    std::vector<std::string> twice;  // students with two lines: neither imported
    bool stopped = false;
};

void add_count(std::string& note, int count, const std::string& one, const std::string& several) {
    if (count > 0) note += ", " + std::to_string(count) + " " + (count == 1 ? one : several);
}

// "5 scores imported, 1 field empty, 1 not found." on the grid's message
// line, the counts that are 0 left out, then what was not imported.
std::string scores_summary(const ImportRun& run, const ScoreCounts& counts) {
    std::string note = std::to_string(counts.imported) + (counts.imported == 1 ? " score" : " scores") + " imported";
    add_count(note, counts.empty, "field empty", "fields empty");
    add_count(note, counts.marked, "marked EX/ABS left empty", "marked EX/ABS left empty");
    add_count(note, counts.not_found, "not found", "not found");
    add_count(note, counts.kept, "entry kept", "entries kept");
    add_count(note, counts.same, "unchanged", "unchanged");
    std::string max(text::trim_blanks(model::column_max(run.column)));
    add_count(note, counts.above_max, "above the maximum of " + max, "above the maximum of " + max);
    if (counts.twice.size() == 1) note += "; " + counts.twice.front() + " is in the file twice: not imported";
    if (counts.twice.size() > 1) {
        note += "; " + std::to_string(counts.twice.size()) + " students in the file twice, not imported:";
        for (std::size_t i = 0; i < counts.twice.size(); ++i) note += (i == 0 ? " " : ", ") + counts.twice[i];
    }
    note += skipped_summary(run);
    return note + (counts.stopped ? "; import stopped." : ".");
}

void show_importing(const LineCheck& check) {
    screen::put_blanks(0, 0, 2 * SCREEN_COLS);
    screen::put_string(0, 24, "Importing:", ATTR_NORMAL);
    screen::put_string(0, SHOWN_FIELD_COL, check.first, ATTR_HIGHLIGHT);
    screen::put_string(0, SHOWN_FIELD_COL + static_cast<int>(check.first.size()) + 1, check.second, ATTR_HIGHLIGHT);
}

// Up and Down over the student lines until Enter (that student) or Esc.
int select_student() {
    screen::put_blanks(0, 0, 23);
    screen::put_string(1, 0, "Use UP and DOWN arrows to select student, then press RETURN (ESC to abort)",
                       ATTR_HIGHLIGHT);
    for (;;) {
        int key = screen::read_key();
        int row = model::current_row();
        if (key == CODE_ESC) return SKIP_LINE;
        if (key == CODE_ENTER && row >= 0 && row < model::student_count()) {
            // The replace question may follow on this line: nothing of the
            // selection's own text (its Esc) may show behind it.
            prompt::clear_message_line();
            return row;
        }
        if (key != 0) continue;
        int scan = screen::read_key();
        // The cursor stays on the student lines.
        if (scan == SCAN_UP && row > 0) editor::move_up();
        else if (scan == SCAN_DOWN && row + 1 < model::student_count()) editor::move_down();
        else continue;
        editor::draw_grid();
    }
}

// The cursor is back at the last stored entry; the user selects a student,
// bypasses the line or aborts. several: more than one student matched.
int student_not_found(bool several, bool by_id) {
    editor::draw_grid();
    std::string_view label = !several ? "STUDENT NOT FOUND" : by_id ? "I.D. NOT UNIQUE  " : "NAME NOT UNIQUE  ";
    screen::put_string(0, 63, label, ATTR_HIGHLIGHT);
    screen::put_string(1, 0, "Options: 1)select student for grade/score  2)bypass this entry  3)abort", ATTR_HIGHLIGHT);
    screen::put_string(0, 0, "Enter option (1,2,3): ", ATTR_HIGHLIGHT);
    screen::set_cursor(0, 21);
    switch (prompt::ask_one_of({'1', '2', '3'})) {
        case '1': return select_student();
        case '2': return SKIP_LINE;
        default: return ABORT_IMPORT;
    }
}

// The student each line matches by itself (-1 none, MATCHES_SEVERAL), with
// the lines of a student named twice set to TWICE and the student named
// in counts.
constexpr int TWICE = -3;
std::vector<int> match_lines(const ImportRun& run, ScoreCounts& counts) {
    bool by_id = run.rules.form == ImportForm::SCORES_BY_ID;
    std::vector<int> rows(run.checks.size(), -1);
    std::map<int, int> lines_of;
    for (std::size_t i = 0; i < run.checks.size(); ++i) {
        const LineCheck& check = run.checks[i];
        if (!is_taken(check) || check.marked || check.second.empty()) continue;
        rows[i] = matching_student(check.first, by_id);
        if (rows[i] >= 0) ++lines_of[rows[i]];
    }
    for (const auto& [row, lines] : lines_of)
        if (lines > 1) counts.twice.emplace_back(text::trim_blanks(model::name_area(model::sheet.rows[row])));
    for (int& row : rows)
        if (row >= 0 && lines_of[row] > 1) row = TWICE;
    return rows;
}

bool same_entry(std::string_view old_content, std::string_view entry) {
    std::string_view old_text = text::trim_blanks(old_content), fresh = text::trim_blanks(entry);
    if (text::equal_ignoring_case(old_text, fresh)) return true;
    double old_value = text::parse_number(old_text), value = text::parse_number(fresh);
    return old_value != -1.0 && old_value == value;
}

// Replace an existing entry of a named student: 'y', 'n' or Esc.
int ask_replace(int row, std::string_view old_content, std::string_view entry) {
    std::string name(text::trim_blanks(model::name_area(model::sheet.rows[row])));
    std::string question = "Replace '" + std::string(old_content) + "' with '" +
                           text::align_right(entry, model::CELL_WIDTH) + "' for " + name + " (y or n, Esc stops)";
    prompt::clear_message_line();
    screen::put_string(1, 0, question.substr(0, SCREEN_COLS), ATTR_HIGHLIGHT);
    int answer = prompt::ask_one_of({'y', 'n', CODE_ESC});
    prompt::clear_message_line();
    return answer;
}

// The entry into row; false when the user stopped the import.
bool store_score(grading::GradingStorage& storage, const ImportRun& run, int row, const std::string& entry,
                 ScoreCounts& counts) {
    std::string_view old_content = model::cell_text(model::sheet.rows[row], run.column);
    if (!text::is_blank(old_content)) {
        if (same_entry(old_content, entry)) {
            ++counts.same;
            return true;
        }
        int answer = ask_replace(row, old_content, entry);
        if (answer == CODE_ESC) return false;
        if (answer == 'n') {
            ++counts.kept;
            return true;
        }
    }
    EntryOutcome outcome = editor::store_cell_text(row, run.column, entry, false);
    keytable::carry_out(storage, outcome.follow);  // the import has no loop to do it
    if (outcome.result == ENTRY_REFUSED) prompt::show_error(outcome.message, 0);
    if (outcome.result != ENTRY_STORED) return true;
    ++counts.imported;
    double max_grade = text::parse_number(model::column_max(run.column));
    double value = text::parse_number(text::trim_blanks(entry));
    counts.above_max += !run.rules.letter_column && max_grade > 0.0 && value > max_grade;
    return true;
}

// The student of a line that matched none (or several) by itself: chosen,
// SKIP_LINE or ABORT_IMPORT.
int ask_for_student(int matched, ViewState last_stored, bool by_id) {
    model::sheet.view = last_stored;
    return student_not_found(matched == MATCHES_SEVERAL, by_id);
}

void import_column(grading::GradingStorage& storage, const ImportRun& run, ScoreCounts& counts) {
    screen::put_string(IMPORTING_ROW, 0, "Importing", ATTR_NORMAL);
    screen::flush_screen();
    double max_grade = text::parse_number(model::column_max(run.column));
    std::vector<int> rows = match_lines(run, counts);
    editor::place_cursor_on_row(0);
    ViewState last_stored = model::sheet.view;
    for (std::size_t i = 0; i < run.checks.size(); ++i) {
        const LineCheck& check = run.checks[i];
        if (!is_taken(check) || rows[i] == TWICE) continue;
        if (check.marked || check.second.empty()) {
            ++(check.marked ? counts.marked : counts.empty);
            continue;
        }
        editor::place_cursor_on_row(0);
        show_importing(check);
        bool by_id = run.rules.form == ImportForm::SCORES_BY_ID;
        int row = rows[i] >= 0 ? rows[i] : ask_for_student(rows[i], last_stored, by_id);
        if (row == ABORT_IMPORT) {
            counts.stopped = true;
            return;
        }
        if (row == SKIP_LINE) {
            ++counts.not_found;
            continue;
        }
        editor::place_cursor_on_row(row);
        editor::draw_grid();
        std::string entry = entry_for_score(check.second, run.rules.letter_column, run.base, max_grade);
        if (!store_score(storage, run, row, entry, counts)) {
            counts.stopped = true;
            return;
        }
        editor::draw_grid();
        last_stored = model::sheet.view;
    }
}

std::string field_of(const std::vector<std::string>& fields, int column) {
    return column >= 0 && static_cast<std::size_t>(column) < fields.size() ? fields[static_cast<std::size_t>(column)] : "";
}

// The key and description of every graded column, in order.
std::vector<std::pair<std::string, std::string>> graded_columns() {
    std::vector<std::pair<std::string, std::string>> columns;
    for (int column = 0; column < model::graded_count(); ++column)
        columns.emplace_back(text::trim_blanks(model::column_key(column)),
                             text::trim_blanks(model::column_description(column)));
    return columns;
}

// What the check pass found for one pair: the run's lines are shared.
struct ColumnCheck {
    ColumnPair pair;
    bool letter_column = false;
    double base = -1.0;
    std::vector<LineCheck> checks;
};

// run set to import pair as its check found it.
void set_column(ImportRun& run, const ColumnCheck& check) {
    run.column = check.pair.sheet_column;
    run.rules.letter_column = check.letter_column;
    run.rules.layout.score = check.pair.file_column;
    run.rules.layout.score_choices.clear();
    run.base = check.base;
}

// Each pair checked before anything is imported; nothing when the user
// stopped a check.
std::optional<std::vector<ColumnCheck>> check_columns(ImportRun& run, const std::vector<ColumnPair>& pairs) {
    std::vector<ColumnCheck> found;
    for (const ColumnPair& pair : pairs) {
        ColumnCheck& check = found.emplace_back(ColumnCheck{pair, model::column_letter_graded(pair.sheet_column), -1.0, {}});
        set_column(run, check);
        if (run_check_pass(run) != prompt::ACCEPTED) return std::nullopt;
        check.base = run.base;
        check.checks = std::move(run.checks);
    }
    return found;
}

// Every column of the file that names a graded column into it; one summary
// for all of them.
void import_columns(grading::GradingStorage& storage, ImportRun& run, std::vector<ColumnCheck>& found) {
    std::string summary;
    for (ColumnCheck& check : found) {
        set_column(run, check);
        run.checks = std::move(check.checks);
        ScoreCounts counts;
        import_column(storage, run, counts);
        std::string part = scores_summary(run, counts);
        part.pop_back();
        summary += (summary.empty() ? "" : "; ") + std::string(text::trim_blanks(model::column_key(run.column))) +
                   ": " + part;
        if (counts.stopped) break;
    }
    post_summary_text(summary + ".");
}

// The file names more graded columns than one: all of them are offered.
// 'y' when they were imported, 'n' to import into column alone, Esc to stop.
int offer_columns(grading::GradingStorage& storage, ImportRun& run) {
    const ImportLayout& layout = run.rules.layout;
    bool matched_by = run.rules.form == ImportForm::SCORES_BY_ID ? layout.id >= 0 : layout.name >= 0 || layout.last >= 0;
    if (!layout.table || !matched_by || run.lines.empty()) return 'n';
    std::vector<ColumnPair> pairs = matching_columns(run.rules.layout, graded_columns());
    if (pairs.size() < 2) return 'n';
    std::vector<std::string> line = points_possible(run), points;
    for (const ColumnPair& pair : pairs) points.push_back(field_of(line, pair.file_column));
    std::string key(text::trim_blanks(model::column_key(run.column)));
    int answer = confirm_import_columns(pairs, run.rules.layout, points, run.file_name, key);
    if (answer != 'y') return answer;
    std::optional<std::vector<ColumnCheck>> found = check_columns(run, pairs);
    if (!found) return CODE_ESC;
    import_columns(storage, run, *found);
    return 'y';
}

// The key and description of every graded column but column.
ColumnNames names_of_columns(int column) {
    ColumnNames names{std::string(text::trim_blanks(model::column_key(column))),
                      std::string(text::trim_blanks(model::column_description(column)))};
    for (int other = 0; other < model::graded_count(); ++other)
        if (other != column)
            names.others.emplace_back(text::trim_blanks(model::column_key(other)),
                                      text::trim_blanks(model::column_description(other)));
    return names;
}

}  // namespace

void import_scores(grading::GradingStorage& storage, int column) {
    int option = choose_import_option(ImportMode::SCORES);
    if (option == 0) return;
    screen::clear_screen();
    if (option == 2 && refuse_missing_id_field(ImportMode::SCORES) != prompt::ACCEPTED) return;
    std::optional<TypedFile> file = ask_import_file();
    if (!file) return;
    ImportRun run;
    ImportForm form = option == 1 ? ImportForm::SCORES_BY_NAME : ImportForm::SCORES_BY_ID;
    run.rules = {form, model::field_width(-2), model::column_letter_graded(column), {}};
    run.column = column;
    run.file_name = file->name;
    // Columns that the file names are offered before the column under the
    // cursor is looked for: the file need not hold that one.
    FileLayout read = read_file_layout(std::move(file->lines), form, names_of_columns(column));
    run.rules.layout = read.layout;
    run.lines = read.lines;
    if (offer_columns(storage, run) != 'n' || report_layout_problem(read)) return;
    ImportLayout& layout = run.rules.layout;
    std::string key(text::trim_blanks(model::column_key(column)));
    if (!layout.score_choices.empty() && choose_score_column(layout, run.file_name, key) != prompt::ACCEPTED) return;
    if (confirm_import_column(column, layout, run.file_name, form == ImportForm::SCORES_BY_ID,
                              field_of(points_possible(run), layout.score)) != prompt::ACCEPTED)
        return;
    if (run_check_pass(run) != prompt::ACCEPTED) return;
    ScoreCounts counts;
    import_column(storage, run, counts);
    post_summary_text(scores_summary(run, counts));
}

}  // namespace importer
