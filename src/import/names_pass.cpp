#include <cstdio>

#include "editor/entry.h"
#include "editor/navigation.h"
#include "import/check_pass.h"
#include "import/import.h"
#include "import/start.h"
#include "model/gradesheet.h"
#include "prompt/line_editor.h"
#include "prompt/notes.h"
#include "screen/screen.h"

using editor::ENTRY_STORED;
using model::MAX_STUDENTS;
using screen::ATTR_NORMAL;
using screen::SCREEN_COLS;

namespace importer {

namespace {

constexpr int IMPORTING_ROW = 12;
constexpr int SHOWN_LINE_ROW = 14;
constexpr int SHOWN_LINE_ROWS = 4;  // a line of 254 characters runs over four rows

// More students than the gradesheet holds: told, and nothing is imported.
bool refuse_over_limit(std::size_t lines) {
    int excess = model::student_count() + static_cast<int>(lines) - MAX_STUDENTS;
    if (excess <= 0) return false;
    screen::put_string(8, 0, "The current number of students plus the import file exceed the 200", ATTR_NORMAL);
    screen::put_string(9, 0, "student limit by     students.  Please fix and try again.", ATTR_NORMAL);
    char count[16];
    std::snprintf(count, sizeof count, "%3d", excess);
    screen::put_string(9, 17, count, ATTR_NORMAL);
    screen::put_string(12, 0, "Press any key to continue", ATTR_NORMAL);
    screen::set_cursor(12, 26);
    prompt::read_plain_key();
    return true;
}

void show_imported_line(const std::string& text) {
    screen::put_blanks(SHOWN_LINE_ROW, 0, SHOWN_LINE_ROWS * SCREEN_COLS);
    screen::put_string(SHOWN_LINE_ROW, 0, printable_text(text), ATTR_NORMAL);
}

// A new student after the last, as typed on the new-student line: the name,
// then the I.D. on that student's line. Without a name the I.D. alone adds
// the student, as typing it there does.
void add_student(grading::GradingStorage& storage, const LineCheck& check, bool with_id) {
    if (check.first.empty()) {
        if (with_id) editor::store_cell_text(storage, model::new_student_row(), -2, check.second);
        return;
    }
    if (editor::append_student(storage, check.first).result == ENTRY_STORED && with_id)
        editor::store_cell_text(storage, model::student_count() - 1, -2, check.second);
}

void import_students(grading::GradingStorage& storage, const ImportRun& run) {
    screen::put_string(IMPORTING_ROW, 0, "Importing", ATTR_NORMAL);
    screen::flush_screen();
    int before = model::student_count();
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        show_imported_line(run.lines[i].text);
        add_student(storage, run.checks[i], run.rules.form == ImportForm::NAMES_AND_IDS);
    }
    // The cursor on the last student, the new ones in view.
    editor::go_home();
    if (model::student_count() > 0) editor::place_cursor_on_row(model::student_count() - 1);
    int added = model::student_count() - before;
    char note[48];
    std::snprintf(note, sizeof note, "%d student%s imported.", added, added == 1 ? "" : "s");
    prompt::post_note(note);
}

}  // namespace

void import_names(grading::GradingStorage& storage) {
    int option = choose_import_option(ImportMode::NAMES);
    if (option == 0) return;
    screen::clear_screen();
    if (option == 2 && refuse_missing_id_field(ImportMode::NAMES)) return;
    std::optional<std::vector<ImportLine>> lines = ask_import_file();
    if (!lines) return;
    ImportRun run;
    run.rules = {option == 1 ? ImportForm::NAMES_ONLY : ImportForm::NAMES_AND_IDS, model::field_width(-2), false, {}};
    if (!prepare_import(run, std::move(*lines), {}) || !run_check_pass(run) || refuse_over_limit(run.lines.size())) return;
    import_students(storage, run);
}

}  // namespace importer
