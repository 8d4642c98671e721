#include "files/retrieve.h"

#include "files/file_access.h"
#include "files/file_version.h"
#include "files/gradesheet_file.h"
#include "files/listing.h"
#include "files/recovery.h"
#include "files/save.h"
#include "grading/recalc.h"
#include "grading/statistics.h"
#include "model/gradesheet.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "screen/screen.h"
#include "text/text.h"
#include "undo/history.h"

using model::Configuration;
using model::GRADESHEET_EXTENSION;
using prompt::INPUT_LIMIT;
using prompt::MSG_CANNOT_OPEN;
using prompt::MSG_NAME_FORM;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;

namespace files {

namespace {

constexpr const char* RETRIEVE_HEADING = "Retrieve gradesheet";

// The gradesheet, its name included, stays as it was until a file has
// been read whole: a refused file changes nothing.
void read_named_file(grading::GradingStorage& storage, const std::string& kept_name) {
    bool statistics_added = false;
    FileVersion read;
    const std::string path = name_in_any_case(model::sheet.file_name);
    if (!read_gradesheet_file(path, &statistics_added, &read)) {
        model::sheet.file_name = kept_name;
        prompt::show_error(MSG_CANNOT_OPEN, FILE_ERROR_ERASE_COL);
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

}  // namespace

int retrieve_gradesheet(grading::GradingStorage& storage) {
    if (save_gradesheet(true) == CODE_ESC) return CODE_ESC;
    const std::string kept_name = model::sheet.file_name;
    show_gradesheet_listing(RETRIEVE_HEADING);
    if (ask_gradesheet_name() == CODE_ESC) return 0;
    read_named_file(storage, kept_name);
    return 0;
}

void retrieve_named_gradesheet(grading::GradingStorage& storage, std::string_view typed) {
    if (text::ends_with_ignoring_case(typed, GRADESHEET_EXTENSION)) typed.remove_suffix(GRADESHEET_EXTENSION.size());
    show_gradesheet_listing(RETRIEVE_HEADING);
    screen::put_string(0, 0, "gradesheet name: " + std::string(typed.substr(0, INPUT_LIMIT)), ATTR_NORMAL);
    std::optional<std::string> name = gradesheet_file_name(typed);
    if (!name) {
        prompt::show_error(MSG_NAME_FORM, FILE_ERROR_ERASE_COL);
        return;
    }
    const std::string kept_name = model::sheet.file_name;
    model::sheet.file_name = *name;
    read_named_file(storage, kept_name);
}

int get_configuration() {
    std::string remembered = model::sheet.file_name;
    show_gradesheet_listing("Get configuration");
    if (ask_gradesheet_name() == CODE_ESC) {
        model::sheet.file_name = remembered;
        return CODE_ESC;
    }
    Configuration config;
    if (read_configuration_file(name_in_any_case(model::sheet.file_name), config))
        model::sheet.config = std::move(config);
    else prompt::show_error(MSG_CANNOT_OPEN, FILE_ERROR_ERASE_COL);
    model::sheet.file_name = remembered;
    return 0;
}

}  // namespace files
