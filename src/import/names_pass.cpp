#include <algorithm>
#include <cstdio>
#include <vector>

#include "editor/entry.h"
#include "editor/navigation.h"
#include "import/check_pass.h"
#include "import/import.h"
#include "import/matching.h"
#include "import/start.h"
#include "keytable/follow.h"
#include "model/gradesheet.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "screen/screen.h"

using editor::ENTRY_STORED;
using editor::EntryOutcome;
using model::MAX_STUDENTS;
using screen::ATTR_NORMAL;
using screen::SCREEN_COLS;

namespace importer {

namespace {

constexpr int IMPORTING_ROW = 12;
constexpr int SHOWN_LINE_ROW = 14;
constexpr int SHOWN_LINE_ROWS = 4;  // the first four rows of a long line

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
    screen::put_string(SHOWN_LINE_ROW, 0, printable_text(text.substr(0, SHOWN_LINE_ROWS * SCREEN_COLS)), ATTR_NORMAL);
}

// A store's recalculation at once: the import has no loop to do it.
EntryOutcome followed(grading::GradingStorage& storage, EntryOutcome outcome) {
    keytable::carry_out(storage, outcome.follow);
    return outcome;
}

// A new student after the last, as typed on the new-student line: the name,
// then the I.D. on that student's line. Without a name the I.D. alone adds
// the student, as typing it there does.
void add_student(grading::GradingStorage& storage, const LineCheck& check, bool with_id) {
    if (check.first.empty()) {
        if (with_id) followed(storage, editor::store_cell_text(model::new_student_row(), -2, check.second));
        return;
    }
    if (followed(storage, editor::append_student(check.first)).result == ENTRY_STORED && with_id &&
        !check.second.empty())
        followed(storage, editor::store_cell_text(model::student_count() - 1, -2, check.second));
}

// What the names import does with each line, and its counts.
struct NamesPlan {
    std::vector<std::size_t> added;  // the lines that add a student
    int on_sheet = 0;                // students already on the gradesheet
    int twice = 0;                   // students earlier in the file
    int shortened = 0;
};

// A line names a student by I.D. when it has one, else by name.
bool same_student(const LineCheck& a, const LineCheck& b, bool by_id) {
    return by_id ? same_id(a.second, b.second) : same_name(a.first, b.first);
}

bool on_the_sheet(const LineCheck& check, bool by_id) {
    return matching_student(by_id ? check.second : check.first, by_id) != -1;
}

NamesPlan plan_names(const ImportRun& run) {
    NamesPlan plan;
    bool with_ids = run.rules.form == ImportForm::NAMES_AND_IDS;
    for (std::size_t i = 0; i < run.checks.size(); ++i) {
        const LineCheck& check = run.checks[i];
        if (!is_taken(check)) continue;
        bool by_id = with_ids && !check.second.empty();
        if (on_the_sheet(check, by_id)) {
            ++plan.on_sheet;
            continue;
        }
        bool earlier = std::any_of(plan.added.begin(), plan.added.end(), [&](std::size_t k) {
            const LineCheck& other = run.checks[k];
            return by_id == (with_ids && !other.second.empty()) && same_student(check, other, by_id);
        });
        if (earlier) {
            ++plan.twice;
            continue;
        }
        plan.added.push_back(i);
        plan.shortened += check.shortened;
    }
    return plan;
}

std::string names_summary(const ImportRun& run, const NamesPlan& plan, int added) {
    std::string summary = std::to_string(added) + (added == 1 ? " student" : " students") + " imported";
    if (plan.on_sheet > 0) summary += ", " + std::to_string(plan.on_sheet) + " already on the sheet";
    if (plan.twice > 0) summary += ", " + std::to_string(plan.twice) + " twice in the file";
    if (plan.shortened > 0)
        summary += ", " + std::to_string(plan.shortened) + (plan.shortened == 1 ? " name" : " names") + " shortened";
    return summary + skipped_summary(run) + ".";
}

void import_students(grading::GradingStorage& storage, const ImportRun& run, const NamesPlan& plan) {
    screen::put_string(IMPORTING_ROW, 0, "Importing", ATTR_NORMAL);
    screen::flush_screen();
    int before = model::student_count();
    for (std::size_t i : plan.added) {
        show_imported_line(run.lines[i].text);
        add_student(storage, run.checks[i], run.rules.form == ImportForm::NAMES_AND_IDS);
    }
    // The cursor on the last student, the new ones in view.
    editor::go_home();
    if (model::student_count() > 0) editor::place_cursor_on_row(model::student_count() - 1);
    post_summary_text(names_summary(run, plan, model::student_count() - before));
}

}  // namespace

void import_names(grading::GradingStorage& storage) {
    int option = choose_import_option(ImportMode::NAMES);
    if (option == 0) return;
    screen::clear_screen();
    if (option == 2 && refuse_missing_id_field(ImportMode::NAMES) != prompt::ACCEPTED) return;
    std::optional<TypedFile> file = ask_import_file();
    if (!file) return;
    ImportRun run;
    run.rules = {option == 1 ? ImportForm::NAMES_ONLY : ImportForm::NAMES_AND_IDS, model::field_width(-2), false, {}};
    run.file_name = file->name;
    if (prepare_import(run, std::move(file->lines), {}) != prompt::ACCEPTED || run_check_pass(run) != prompt::ACCEPTED) return;
    NamesPlan plan = plan_names(run);
    if (refuse_over_limit(plan.added.size())) return;
    import_students(storage, run, plan);
}

}  // namespace importer
