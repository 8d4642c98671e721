#include <cstdio>
#include <string>

#include "editor/entry.h"
#include "editor/grid.h"
#include "editor/navigation.h"
#include "import/check_pass.h"
#include "import/import.h"
#include "import/start.h"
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
    int not_found = 0;  // lines bypassed when no student matched
    int kept = 0;       // entries kept when the replace question was answered n
    bool stopped = false;
};

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Digits without their leading zeros ("00123" and "123" are one number).
std::string_view without_leading_zeros(std::string_view digits) {
    std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? "0" : digits.substr(first);
}

// The one student whose I.D. is all digits and the same number as the
// digits of field; -1 when none or several are.
int find_student_by_number(std::string_view field) {
    std::string_view wanted = without_leading_zeros(field);
    int found = -1;
    for (int student = 0; student < model::student_count(); ++student) {
        std::string_view id = model::id_text(model::sheet.rows[student]);
        std::size_t start = id.find_first_not_of(' ');
        if (start == std::string_view::npos || !all_digits(id.substr(start))) continue;
        if (without_leading_zeros(id.substr(start)) != wanted) continue;
        if (found >= 0) return -1;
        found = student;
    }
    return found;
}

// The first student whose name (by name) or I.D. (by I.D.) is the field,
// letters in either case; else, by I.D., the one whose I.D. is the same
// number, as a spreadsheet drops an I.D.'s leading zeros; -1 when there is
// none.
int find_student_for(std::string_view field, ImportForm form) {
    bool by_id = form == ImportForm::SCORES_BY_ID;
    std::string wanted = by_id ? text::align_right(field, static_cast<std::size_t>(model::field_width(-2)))
                               : text::pad_right(field, NAME_WIDTH);
    for (int student = 0; student < model::student_count(); ++student)
        if (text::equal_ignoring_case(
                by_id ? model::id_text(model::sheet.rows[student]) : model::name_area(model::sheet.rows[student]),
                wanted))
            return student;
    return by_id && all_digits(field) ? find_student_by_number(field) : -1;
}

// ", 2 fields empty" after what note holds; nothing for a count of 0.
void add_count(std::string& note, int count, const char* one, const char* several) {
    if (count == 0) return;
    char part[48];
    std::snprintf(part, sizeof part, ", %d %s", count, count == 1 ? one : several);
    note += part;
}

// "5 scores imported, 1 field empty, 1 not found." on the grid's message
// line, the counts that are 0 left out.
void post_summary(const ScoreCounts& counts) {
    char imported[40];
    std::snprintf(imported, sizeof imported, "%d score%s imported", counts.imported, counts.imported == 1 ? "" : "s");
    std::string note = imported;
    add_count(note, counts.empty, "field empty", "fields empty");
    add_count(note, counts.not_found, "not found", "not found");
    add_count(note, counts.kept, "entry kept", "entries kept");
    note += counts.stopped ? "; import stopped." : ".";
    prompt::post_note(note);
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
// bypasses the line or aborts.
int student_not_found() {
    editor::draw_grid();
    screen::put_string(0, 63, "STUDENT NOT FOUND", ATTR_HIGHLIGHT);
    screen::put_string(1, 0, "Options: 1)select student for grade/score  2)bypass this entry  3)abort", ATTR_HIGHLIGHT);
    screen::put_string(0, 0, "Enter option (1,2,3): ", ATTR_HIGHLIGHT);
    screen::set_cursor(0, 21);
    switch (prompt::ask_one_of({'1', '2', '3'})) {
        case '1': return select_student();
        case '2': return SKIP_LINE;
        default: return ABORT_IMPORT;
    }
}

void import_column(grading::GradingStorage& storage, const ImportRun& run, ScoreCounts& counts) {
    screen::put_string(IMPORTING_ROW, 0, "Importing", ATTR_NORMAL);
    screen::flush_screen();
    bool letter_column = run.rules.letter_column;
    double max_grade = text::parse_number(model::column_max(run.column));
    editor::place_cursor_on_row(0);
    ViewState last_stored = model::sheet.view;
    for (const LineCheck& check : run.checks) {
        if (text::is_blank(check.second)) {
            ++counts.empty;
            continue;
        }
        editor::place_cursor_on_row(0);
        show_importing(check);
        int row = find_student_for(check.first, run.rules.form);
        if (row < 0) {
            model::sheet.view = last_stored;
            row = student_not_found();
            if (row == ABORT_IMPORT) {
                counts.stopped = true;
                return;
            }
            if (row == SKIP_LINE) {
                ++counts.not_found;
                continue;
            }
        }
        editor::place_cursor_on_row(row);
        editor::draw_grid();
        std::string entry = entry_for_score(check.second, letter_column, run.base, max_grade);
        EntryOutcome outcome = editor::store_cell_text(storage, row, run.column, entry);
        if (outcome.result == ENTRY_REFUSED) prompt::show_error(outcome.message, 0);
        counts.imported += outcome.result == ENTRY_STORED;
        counts.kept += outcome.result == ENTRY_KEPT;
        editor::draw_grid();
        last_stored = model::sheet.view;
    }
}

}  // namespace

void import_scores(grading::GradingStorage& storage, int column) {
    int option = choose_import_option(ImportMode::SCORES);
    if (option == 0) return;
    screen::clear_screen();
    if (option == 2 && refuse_missing_id_field(ImportMode::SCORES)) return;
    std::optional<std::vector<ImportLine>> lines = ask_import_file();
    if (!lines || !confirm_import_column(column)) return;
    ImportRun run;
    ImportForm form = option == 1 ? ImportForm::SCORES_BY_NAME : ImportForm::SCORES_BY_ID;
    run.rules = {form, model::field_width(-2), model::column_letter_graded(column), {}};
    run.column = column;
    ColumnNames names{std::string(model::column_key(column)), std::string(model::column_description(column))};
    if (!prepare_import(run, std::move(*lines), names) || !run_check_pass(run)) return;
    ScoreCounts counts;
    import_column(storage, run, counts);
    post_summary(counts);
}

}  // namespace importer
