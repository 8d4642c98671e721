#include "files/retrieve.h"

#include "files/file_access.h"
#include "files/file_version.h"
#include "files/gradesheet_file.h"
#include "files/listing.h"
#include "files/save.h"
#include "grading/recalc.h"
#include "grading/statistics.h"
#include "model/gradesheet.h"
#include "prompt/messages.h"
#include "screen/screen.h"
#include "undo/history.h"

// The gradesheet, its name included, stays as it was until a file has
// been read whole: a cancelled prompt or a refused file changes nothing.
int retrieve_gradesheet() {
    if (save_gradesheet(true) == CODE_ESC) return CODE_ESC;
    const std::string kept_name = sheet.file_name;
    show_gradesheet_listing("Retrieve gradesheet");
    if (ask_gradesheet_name() == CODE_ESC) return 0;
    bool statistics_added = false;
    FileVersion read;
    if (!read_gradesheet_file(name_in_any_case(sheet.file_name), &statistics_added, &read)) {
        sheet.file_name = kept_name;
        show_error(MSG_CANNOT_OPEN, FILE_ERROR_ERASE_COL);
        return 0;
    }
    remember_file_version(read);
    rebuild_calculated_lists();
    if (statistics_added) recalculate_columns();
    forget_history();
    mark_sheet_saved();
    return 0;
}

int get_configuration() {
    std::string remembered = sheet.file_name;
    show_gradesheet_listing("Get configuration");
    if (ask_gradesheet_name() == CODE_ESC) {
        sheet.file_name = remembered;
        return CODE_ESC;
    }
    Configuration config;
    if (read_configuration_file(name_in_any_case(sheet.file_name), config)) sheet.config = std::move(config);
    else show_error(MSG_CANNOT_OPEN, FILE_ERROR_ERASE_COL);
    sheet.file_name = remembered;
    return 0;
}
