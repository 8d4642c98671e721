#include <string>

#include "editor/entry.h"
#include "editor/grid.h"
#include "editor/navigation.h"
#include "import/check_pass.h"
#include "import/import.h"
#include "import/start.h"
#include "model/gradesheet.h"
#include "model/text.h"
#include "prompt/messages.h"
#include "prompt/questions.h"
#include "screen/screen.h"

namespace {

constexpr int IMPORTING_ROW = 12;
constexpr int SHOWN_FIELD_COL = 35;

// What STUDENT NOT FOUND leads to.
constexpr int SKIP_LINE = -1;
constexpr int ABORT_IMPORT = -2;

// The first student whose name (by name) or I.D. (by I.D.) is the field,
// letters in either case; -1 when there is none.
int find_student_for(std::string_view field, ImportForm form) {
    bool by_id = form == ImportForm::SCORES_BY_ID;
    std::string wanted = by_id ? align_right(field, sheet.id_width - 1) : pad_right(field, NAME_WIDTH);
    int start = by_id ? 0 : sheet.id_width;
    for (int student = 0; student < student_count(); ++student)
        if (equal_ignoring_case(std::string_view(sheet.rows[student]).substr(start, wanted.size()), wanted))
            return student;
    return -1;
}

void show_importing(const LineCheck& check) {
    put_blanks(0, 0, 2 * SCREEN_COLS);
    put_string(0, 24, "Importing:", ATTR_NORMAL);
    put_string(0, SHOWN_FIELD_COL, check.first, ATTR_HIGHLIGHT);
    put_string(0, SHOWN_FIELD_COL + static_cast<int>(check.first.size()) + 1, check.second, ATTR_HIGHLIGHT);
}

// Up and Down over the student lines until Enter (that student) or Esc.
int select_student() {
    put_blanks(0, 0, 23);
    put_string(1, 0, "Use UP and DOWN arrows to select student, then press RETURN (ESC to abort)", ATTR_HIGHLIGHT);
    for (;;) {
        int key = read_key();
        int row = current_row();
        if (key == CODE_ESC) return SKIP_LINE;
        if (key == CODE_ENTER && row >= 0 && row < student_count()) {
            // The replace question may follow on this line: nothing of the
            // selection's own text (its Esc) may show behind it.
            clear_message_line();
            return row;
        }
        if (key != 0) continue;
        int scan = read_key();
        // The cursor stays on the student lines.
        if (scan == SCAN_UP && row > 0) move_up();
        else if (scan == SCAN_DOWN && row + 1 < student_count()) move_down();
        else continue;
        draw_grid();
    }
}

// The cursor is back at the last stored entry; the user selects a student,
// bypasses the line or aborts.
int student_not_found() {
    draw_grid();
    put_string(0, 63, "STUDENT NOT FOUND", ATTR_HIGHLIGHT);
    put_string(1, 0, "Options: 1)select student for grade/score  2)bypass this entry  3)abort", ATTR_HIGHLIGHT);
    put_string(0, 0, "Enter option (1,2,3): ", ATTR_HIGHLIGHT);
    set_cursor(0, 21);
    switch (ask_one_of({'1', '2', '3'})) {
        case '1': return select_student();
        case '2': return SKIP_LINE;
        default: return ABORT_IMPORT;
    }
}

void import_column(const ImportRun& run) {
    put_string(IMPORTING_ROW, 0, "Importing", ATTR_NORMAL);
    flush_screen();
    bool letter_column = run.rules.letter_column;
    double max_grade = parse_number(column_max(run.column));
    place_cursor_on_row(0);
    ViewState last_stored = sheet.view;
    for (const LineCheck& check : run.checks) {
        place_cursor_on_row(0);
        show_importing(check);
        int row = find_student_for(check.first, run.rules.form);
        if (row < 0) {
            sheet.view = last_stored;
            row = student_not_found();
            if (row == ABORT_IMPORT) return;
            if (row == SKIP_LINE) continue;
        }
        place_cursor_on_row(row);
        draw_grid();
        std::string entry = entry_for_score(check.second, letter_column, run.base, max_grade);
        EntryOutcome outcome = store_cell_text(row, run.column, entry);
        if (outcome.result == ENTRY_REFUSED) show_error(outcome.message, 0);
        draw_grid();
        last_stored = sheet.view;
    }
}

}  // namespace

void import_scores(int column) {
    int option = choose_import_option(ImportMode::SCORES);
    if (option == 0) return;
    clear_screen();
    if (option == 2 && refuse_missing_id_field(ImportMode::SCORES)) return;
    std::optional<std::vector<ImportLine>> lines = ask_import_file();
    if (!lines || !confirm_import_column(column)) return;
    ImportRun run;
    ImportForm form = option == 1 ? ImportForm::SCORES_BY_NAME : ImportForm::SCORES_BY_ID;
    run.rules = {form, sheet.id_width - 1, column_letter_graded(column)};
    run.column = column;
    run.lines = std::move(*lines);
    if (!run_check_pass(run)) return;
    import_column(run);
}
