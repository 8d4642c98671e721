#include "import/start.h"

#include "model/gradesheet.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/questions.h"
#include "screen/screen.h"
#include "screen/screen_reader.h"

using prompt::KEYS_IGNORED;
using prompt::MSG_CANNOT_OPEN;
using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::SCREEN_COLS;
using screen::ScreenText;

namespace importer {

namespace {

constexpr int OPTION_COL = 25;
constexpr int IMPORT_ERROR_ERASE_COL = 30;
constexpr int NAME_COL = 21;

constexpr ScreenText NAMES_EXPLANATION[] = {
    {0, 0, "Enter option (0, 1 or 2) "},
    {5, 0, "This option allows you to import student names and I.D. numbers from a DOS text"},
    {6, 0, "file.  The text file must be in SDF file format.  For example to import two"},
    {7, 0, "names or two name/I.D. numbers:"},
    {9, 0, "     --name only--             ----name & I.D.#----"},
    {10, 0, "     \"SMITH, JOHN\"             \"SMITH, JOHN\",\"34562\""},
    {11, 0, "     \"JONES, MARY\"             \"JONES, MARY\",\"76832\""},
    {13, 0, "Each field must have double quotes around it and the name & I.D. field must"},
    {14, 0, "be separated by a comma."},
    {15, 0, "The name may not exceed 20 characters and the I.D. number may not exceed the"},
    {16, 0, "field width selected from the I.D. field option of the main menu."},
    {18, 0, "Options:"},
    {19, 0, "   0    Return to main menu"},
    {20, 0, "   1    Import names only"},
    {21, 0, "   2    Import I.D.# and names"},
};

constexpr ScreenText SCORES_EXPLANATION[] = {
    {0, 0, "Enter option (0, 1 or 2) "},
    {5, 0, "This option allows you to import scores/grades from a DOS text file and assign"},
    {6, 0, "them to selective names or I.D. numbers.  The file must be in SDF file format."},
    {7, 0, "For example to import scores for two students:"},
    {9, 0, "    --name & scores--                  -I.D.# & scores-"},
    {10, 0, "    \"SMITH, JOHN\",\"89\"                 \"34256\",\"89\""},
    {11, 0, "    \"JONES, MARY\",\"75\"                 \"3452\",\"75\""},
    {13, 0, "Each field must have double quotes around it.  The name or & I.D. field must"},
    {14, 0, "be first followed by a comma and then the score."},
    {15, 0, "The name or I.D.# must match those in the gradesheet.  However they do not"},
    {16, 0, "have to be in the same order.  If a name/I.D. # is not found in the grade-"},
    {17, 0, "sheet you will be given the option to (1)select a student for the score,"},
    {18, 0, "(2)bypass the score, or (3)abort the remaining import operation."},
    {20, 0, "Options:"},
    {21, 0, "   0    Return to main menu"},
    {22, 0, "   1    Import scores/grades by name"},
    {23, 0, "   2    Import scores/grades by I.D. number"},
};

constexpr ScreenText NAMES_NEED_ID_FIELD[] = {
    {3, 0, "Before you can import I.D. numbers you must first return to the main menu,"},
    {4, 0, "select (I).D.-field, and then pick field size you desire."},
    {6, 0, "Press any key to return to the main menu."},
};

constexpr ScreenText SCORES_NEED_ID_FIELD[] = {
    {3, 0, "You do not have an I.D. field.  Before you can import using I.D. numbers you"},
    {4, 0, "must first return to the main menu, select (I).D.-field, and then enter the"},
    {5, 0, "I.D. numbers.  Press any key to return to the gradesheet."},
};

}  // namespace

int choose_import_option(ImportMode mode) {
    screen::clear_screen();
    if (mode == ImportMode::NAMES) screen::put_texts(NAMES_EXPLANATION);
    else screen::put_texts(SCORES_EXPLANATION);
    screen::set_cursor_or_focus(0, OPTION_COL, mode == ImportMode::NAMES ? 19 : 21, 3);
    int key = prompt::ask_one_of({'0', '1', '2', CODE_ESC});
    return key == '1' || key == '2' ? key - '0' : 0;
}

bool refuse_missing_id_field(ImportMode mode) {
    if (model::sheet.id_width != 0) return false;
    if (mode == ImportMode::NAMES) screen::put_texts(NAMES_NEED_ID_FIELD);
    else screen::put_texts(SCORES_NEED_ID_FIELD);
    prompt::read_plain_key();
    return true;
}

void show_import_error(std::string_view text) {
    prompt::clear_message_line();
    screen::put_string(1, 0, "Error, ", ATTR_HIGHLIGHT);
    screen::put_string(1, 7, text, ATTR_HIGHLIGHT);
    screen::put_string(1, 67, "Press any key", ATTR_HIGHLIGHT);
    prompt::read_plain_key();
    prompt::clear_message_line();
    screen::put_blanks(0, IMPORT_ERROR_ERASE_COL, SCREEN_COLS - IMPORT_ERROR_ERASE_COL);
}

std::optional<std::vector<ImportLine>> ask_import_file() {
    std::string typed;
    screen::put_string(0, 0, "File name to import: ", ATTR_NORMAL);
    for (;;) {
        if (prompt::edit_line(typed, IMPORT_NAME_MAX, 0, NAME_COL, KEYS_IGNORED, false) == CODE_ESC)
            return std::nullopt;
        if (import_name_valid(typed)) break;
        if (typed.empty()) continue;
        show_import_error("a file name may not hold control characters.");
        // The message erased part of the name; show it whole again.
        screen::put_string(0, NAME_COL, printable_text(typed), ATTR_NORMAL);
    }
    std::string problem;  // a workbook that cannot be read says why
    std::optional<std::vector<ImportLine>> lines = read_import_file(typed, problem);
    if (!lines && problem.empty()) prompt::show_error(MSG_CANNOT_OPEN, IMPORT_ERROR_ERASE_COL);
    else if (!lines) show_import_error(problem);
    return lines;
}

bool confirm_import_column(int column) {
    screen::put_string(3, 0, "Importing into: key:", ATTR_NORMAL);
    screen::put_string(3, 29, model::column_key(column), ATTR_NORMAL);
    screen::put_string(4, 16, "Description:", ATTR_NORMAL);
    screen::put_string(4, 31, model::column_description(column), ATTR_NORMAL);
    if (prompt::ask_yes_no_on_row(6, "Is this correct (y or n): ", 26, ATTR_NORMAL) != 'y') return false;
    for (int row : {3, 4, 6}) screen::put_blanks(row, 0, SCREEN_COLS);
    return true;
}

}  // namespace importer
