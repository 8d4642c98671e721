#include "files/save.h"

#include <ctime>
#include <filesystem>
#include <optional>

#include "files/file_access.h"
#include "files/file_version.h"
#include "files/gradesheet_file.h"
#include "files/history_log.h"
#include "files/recovery.h"
#include "model/gradesheet.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "prompt/questions.h"
#include "screen/screen.h"
#include "text/text.h"
#include "undo/history.h"

using model::GRADESHEET_EXTENSION;
using prompt::ACCEPTED;
using prompt::INPUT_LIMIT;
using prompt::MSG_CANNOT_OPEN;
using prompt::MSG_DISK_WRITE;
using prompt::MSG_NAME_FORM;
using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::SCREEN_COLS;

namespace files {

namespace {

constexpr int NAME_PROPER_MAX = 8;
// After the file's name; with the longest name (8 + ".QSH") and the
// answer it still fits the message line.
constexpr char CHANGED_QUESTION_END[] = " was changed by another program; replace it (y or n)";

bool name_character_allowed(std::string_view typed, std::size_t i, std::size_t name_start) {
    char ch = typed[i];
    if (text::is_letter_or_digit(ch) || text::is_path_separator(ch)) return true;
    if (ch == '-' || ch == '_') return i != 0 && i + 1 != typed.size();
    return ch == '.' && i < name_start;
}

// The backup is made like the save itself, a new file renamed into place,
// so a link planted under the backup name is replaced, not written
// through. As with the copy command it stands for, its outcome does not
// stop the save. The backup's name when it was made, else nothing.
std::string make_backup(const std::string& name) {
    std::string backup = backup_file_name(name);
    screen::put_string(2, 0, "Making backup file: ", ATTR_NORMAL);
    screen::put_string(2, 20, backup, ATTR_NORMAL);
    screen::set_cursor(3, 0);
    screen::flush_screen();
    return copy_file_replacing(name, backup) == WriteOutcome::SAVED ? backup : std::string();
}

// The changes since the gradesheet was last saved or retrieved go to the
// history beside the file; nothing there ever stops the save. The empty
// text when written, else why not.
std::string write_history(const std::string& name, const model::Gradesheet& before) {
    return append_to_log(log_file_name(name), sheet_changes(before, model::sheet), std::time(nullptr)).reason;
}

// NAME.LOG follows NAME.QSH: a save over a file other than the one last
// saved or retrieved (another class's, or this one after the entire
// gradesheet was cleared), or over one another program replaced since,
// logs the changes from that file as it stands.
std::optional<model::Gradesheet> replaced_file_sheet(const std::string& name, bool changed_elsewhere) {
    const std::string& last = undo::saved_sheet().file_name;
    if (!changed_elsewhere && !last.empty() && resolved_file_name(name_in_any_case(last)) == resolved_file_name(name))
        return std::nullopt;
    model::Gradesheet replaced;
    if (read_other_gradesheet(name, replaced) != ReadOutcome::READ) return std::nullopt;
    return replaced;
}

std::string saved_note(const std::string& name, const std::string& backup, const std::string& history_problem) {
    if (!history_problem.empty()) return "saved as " + name + "; history not written: " + history_problem;
    return "saved as " + name + (backup.empty() ? "" : " (backup " + backup + ")");
}

int check_gradesheet_name(std::string_view typed) { return gradesheet_file_name(typed) ? ACCEPTED : MSG_NAME_FORM; }

// 'y' when the existing file may be replaced.
int confirm_overwrite() {
    return prompt::ask_yes_no_on_row(1, "File already exists, overwrite (y or n)", 40, ATTR_NORMAL);
}

// Asked before the overwrite question when a second grade book (or any
// other program) has replaced the file since this session read or saved
// it; 'y' when its work may be replaced all the same.
int confirm_replacing_changed(const std::string& name) {
    std::string question = std::filesystem::path(name).filename().string() + CHANGED_QUESTION_END;
    int answer = prompt::ask_yes_no_on_row(1, question, static_cast<int>(question.size()) + 1, ATTR_NORMAL);
    if (answer == 'y') screen::put_blanks(1, 0, SCREEN_COLS);  // the overwrite question follows on a clear row
    return answer;
}

}  // namespace

std::optional<std::string> gradesheet_file_name(std::string_view typed) {
    if (typed.empty() || typed.size() > static_cast<std::size_t>(INPUT_LIMIT)) return std::nullopt;
    std::size_t name_start = text::name_part_start(typed);
    std::size_t name_length = typed.size() - name_start;
    if (name_length == 0 || name_length > NAME_PROPER_MAX) return std::nullopt;
    std::string file_name;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (!name_character_allowed(typed, i, name_start)) return std::nullopt;
        char ch = typed[i];
        file_name += text::is_path_separator(ch) ? '/' : i >= name_start ? text::upper_ascii(ch) : ch;
    }
    return file_name + std::string(GRADESHEET_EXTENSION);
}

std::string backup_file_name(const std::string& file_name) {
    return file_name.substr(0, file_name.size() - 3) + "BAK";
}

int ask_gradesheet_name() {
    std::string typed = model::name_without_extension(model::sheet.file_name);
    if (typed.size() > static_cast<std::size_t>(INPUT_LIMIT)) typed.resize(INPUT_LIMIT);
    int answer =
        prompt::ask_checked_line("gradesheet name: ", INPUT_LIMIT, typed, check_gradesheet_name, FILE_ERROR_ERASE_COL);
    if (answer == CODE_ESC) return CODE_ESC;
    model::sheet.file_name = *gradesheet_file_name(typed);
    return 0;
}

int save_gradesheet(bool ask_first) {
    if (ask_first) {
        // Only a gradesheet with something to lose is offered: asked right
        // after a save, or after changes undone back to it, the question
        // would teach the answer n.
        if (!undo::sheet_differs_from_saved()) return 0;
        screen::clear_screen();
        int answer = prompt::ask_yes_no_on_row(0, "Save current gradesheet (y or n)", 33, ATTR_NORMAL);
        if (answer == CODE_ESC) return CODE_ESC;
        // n: the copy goes once the next gradesheet counts as saved (the
        // next wait for a key), or with the quit.
        if (answer == 'n') return 0;
    }
    screen::clear_screen();
    screen::put_string(0, 60, "Save Gradesheet", ATTR_HIGHLIGHT);
    if (ask_gradesheet_name() == CODE_ESC) return CODE_ESC;
    // A listed name in other letter cases is the file retrieve opened: the
    // save replaces it rather than writing a second file beside it.
    const std::string name = name_in_any_case(model::sheet.file_name);
    // Only a regular file is ever replaced; anything else is refused
    // before the overwrite question and the backup.
    FileKind kind = file_kind(name);
    if (kind == FileKind::DIRECTORY || kind == FileKind::OTHER) {
        prompt::show_error(MSG_CANNOT_OPEN, FILE_ERROR_ERASE_COL);
        return CODE_ESC;
    }
    std::string backup;
    std::optional<model::Gradesheet> replaced;
    if (kind == FileKind::REGULAR) {
        bool changed_elsewhere = changed_by_another_program(name);
        if (changed_elsewhere && confirm_replacing_changed(name) != 'y') return CODE_ESC;
        if (confirm_overwrite() != 'y') return CODE_ESC;
        replaced = replaced_file_sheet(name, changed_elsewhere);
        backup = make_backup(name);
    }
    FileVersion written;
    switch (store_gradesheet_file(name, &written).outcome) {
        case WriteOutcome::SAVED: {
            remember_file_version(written);
            std::string history_problem = write_history(name, replaced ? *replaced : undo::saved_sheet());
            undo::mark_sheet_saved();
            remove_own_recovery_copy();
            prompt::post_note(saved_note(name, backup, history_problem));
            return 0;
        }
        case WriteOutcome::CANNOT_CREATE: prompt::show_error(MSG_CANNOT_OPEN, FILE_ERROR_ERASE_COL); break;
        case WriteOutcome::WRITE_FAILED: prompt::show_error(MSG_DISK_WRITE, FILE_ERROR_ERASE_COL); break;
    }
    return CODE_ESC;
}

}  // namespace files
