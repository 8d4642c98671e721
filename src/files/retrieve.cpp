#include "files/retrieve.h"

#include <filesystem>
#include <system_error>

#include "files/file_access.h"
#include "files/file_version.h"
#include "files/gradesheet_file.h"
#include "files/listing.h"
#include "files/recovery.h"
#include "files/save.h"
#include "grading/recalc.h"
#include "grading/statistics.h"
#include "keys/key_rules.h"
#include "model/gradesheet.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "prompt/questions.h"
#include "screen/screen.h"
#include "text/text.h"
#include "undo/history.h"

using model::Configuration;
using model::GRADESHEET_EXTENSION;
using prompt::INPUT_LIMIT;
using prompt::MSG_CANNOT_OPEN;
using prompt::MSG_NAME_FORM;
using prompt::MSG_SET_UP_NEEDS_NO_COLUMNS;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;

namespace files {

namespace {

constexpr const char* RETRIEVE_HEADING = "Retrieve gradesheet";
constexpr std::string_view COPY_QUESTION = "Also copy its key prefixes and letter-conversion table (y or n)";
// What fits of a reason after "Error, unable to open file " on the line.
constexpr std::size_t REASON_ROOM = 53;

// A name that is no file says which file was looked for where ("ALGEBRA.QSH
// not found in /home/ann/gradebook"), a long folder cut at its start; any
// other failure keeps the message alone.
void show_unreadable(const std::string& path) {
    if (file_kind(path) != FileKind::MISSING) {
        prompt::show_error(MSG_CANNOT_OPEN, FILE_ERROR_ERASE_COL);
        return;
    }
    std::error_code failed;
    std::filesystem::path whole = std::filesystem::absolute(path, failed).lexically_normal();
    std::string head = whole.filename().string() + " not found in ";
    std::string folder = whole.parent_path().string();
    if (head.size() + folder.size() > REASON_ROOM && head.size() + 3 < REASON_ROOM)
        folder = "..." + folder.substr(folder.size() - (REASON_ROOM - head.size() - 3));
    prompt::show_error_because(MSG_CANNOT_OPEN, head + folder, FILE_ERROR_ERASE_COL);
}

// The gradesheet, its name included, stays as it was until a file has
// been read whole: a refused file changes nothing.
void read_named_file(grading::GradingStorage& storage, const std::string& kept_name) {
    bool statistics_added = false;
    FileVersion read;
    const std::string path = name_in_any_case(model::sheet.file_name);
    if (!read_gradesheet_file(path, &statistics_added, &read)) {
        model::sheet.file_name = kept_name;
        show_unreadable(path);
        return;
    }
    remember_file_version(read);
    grading::rebuild_calculated_lists();
    if (statistics_added) grading::recalculate_columns(storage);
    undo::forget_history();
    undo::mark_sheet_saved();
    // The recovery copy is the unsaved state of the gradesheet it names.
    if (read.path == resolved_file_name(RECOVERY_FILE)) take_over_recovery_copy();
}

// A second section of a class takes the grading categories and the letter
// table of the first; only onto a gradesheet without graded columns, whose
// columns could not follow other key prefixes.
void offer_set_up_copy(grading::GradingStorage& storage, const std::string& path) {
    if (prompt::confirm_on_message_line(COPY_QUESTION, static_cast<int>(COPY_QUESTION.size()) + 1, true) != 'y')
        return;
    if (model::graded_count() > 0) {
        prompt::show_error(MSG_SET_UP_NEEDS_NO_COLUMNS, FILE_ERROR_ERASE_COL);
        return;
    }
    model::Gradesheet other;
    if (read_other_gradesheet(path, other) != ReadOutcome::READ) {
        show_unreadable(path);
        return;
    }
    model::sheet.keys = std::move(other.keys);
    model::sheet.keys_header = std::move(other.keys_header);
    model::sheet.letters = other.letters;
    model::sheet.view.keys_row = 0;
    model::sheet.view.keys_field = 0;
    keys::recompute_key_totals();
    grading::recalculate_all(storage);
    prompt::post_note("key prefixes and letter-conversion table copied from " +
                      std::filesystem::path(path).filename().string());
}

}  // namespace

int retrieve_gradesheet(grading::GradingStorage& storage) {
    if (save_gradesheet(true) == CODE_ESC) return CODE_ESC;
    // Taken after the save, which may itself have given the gradesheet a new name.
    const std::string kept_name = model::sheet.file_name;
    show_gradesheet_listing(RETRIEVE_HEADING);
    if (ask_gradesheet_name() == CODE_ESC) return 0;
    read_named_file(storage, kept_name);
    return 0;
}

void retrieve_named_gradesheet(grading::GradingStorage& storage, std::string_view typed) {
    // The name check refuses a dot in the name proper and adds the extension itself: "grades.qsh"
    // becomes "grades", then "GRADES.QSH".
    if (text::ends_with_ignoring_case(typed, GRADESHEET_EXTENSION)) typed.remove_suffix(GRADESHEET_EXTENSION.size());
    show_gradesheet_listing(RETRIEVE_HEADING);
    screen::put_string(0, 0, "gradesheet name: " + std::string(typed.substr(0, INPUT_LIMIT)), ATTR_NORMAL);
    // The full text is checked, not the part cut for display, so an overlong name is refused
    // rather than shortened.
    std::optional<std::string> name = gradesheet_file_name(typed);
    if (!name) {
        prompt::show_error(MSG_NAME_FORM, FILE_ERROR_ERASE_COL);
        return;
    }
    const std::string kept_name = model::sheet.file_name;
    model::sheet.file_name = *name;
    read_named_file(storage, kept_name);
}

int get_configuration(grading::GradingStorage& storage) {
    std::string remembered = model::sheet.file_name;
    show_gradesheet_listing("Get configuration");
    int answer = ask_gradesheet_name();
    std::string path = name_in_any_case(model::sheet.file_name);
    model::sheet.file_name = remembered;
    if (answer == CODE_ESC) return CODE_ESC;
    Configuration config;
    if (read_configuration_file(path, config) != ReadOutcome::READ) {
        show_unreadable(path);
        return 0;
    }
    model::sheet.config = std::move(config);
    offer_set_up_copy(storage, path);
    return 0;
}

}  // namespace files
