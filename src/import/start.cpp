/*
 * Holds the dialogues that come before an import: choosing the kind, insisting on an I.D. field,
 * reading the named file, picking the column of scores and confirming where it goes. Those that
 * can turn the user away return ACCEPTED to go on or TOLD when the user has already been informed
 * or has declined, so a caller such as import_scores just returns. They share the screen, each
 * drawing at fixed rows, and the column dialogues blank their rows before the next step draws
 * there.
 */
#include "import/start.h"

#include <algorithm>
#include <cstdio>

#include "text/text.h"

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

// OPTION_COL and NAME_COL are the lengths of the prompts drawn at column 0, "Enter option (0, 1 or
// 2) " with 25 characters and "File name to import: " with 21, so they change with those texts.
constexpr int OPTION_COL = 25;
constexpr int IMPORT_ERROR_ERASE_COL = 30;
constexpr int NAME_COL = 21;
// Rows 8 to 11 lie between REFUSAL_ROW and WAIT_ROW, which gives a refusal four wrapped lines
// before the wait text would cover a fifth.
constexpr int REFUSAL_ROW = 8;
constexpr int WAIT_ROW = 12;
constexpr int PAIRS_LAST_ROW = 20;  // the list of column pairs ends above it
constexpr int CHOICE_ROW = 6;
constexpr int CHOICE_ROWS = 14;
constexpr int CHOICE_WIDTH = 20;
// Four blocks of 14 rows make 56 choices, each block CHOICE_WIDTH columns wide.
constexpr std::size_t CHOICES_SHOWN = 4 * CHOICE_ROWS;
constexpr int CHOICE_DIGITS = 3;
constexpr double MEGABYTE = 1024.0 * 1024.0;

// The options start at row 19 here and at row 21 in SCORES_EXPLANATION; choose_import_option
// passes these rows on as numbers, so moving the lines means changing them there too.
constexpr ScreenText NAMES_EXPLANATION[] = {
    {0, 0, "Enter option (0, 1 or 2) "},
    {5, 0, "This option allows you to import student names and I.D. numbers from a text"},
    {6, 0, "file (CSV) as spreadsheets and school systems save it.  For example to import"},
    {7, 0, "two names or two name/I.D. numbers:"},
    {9, 0, "     --name only--             ----name & I.D.#----"},
    {10, 0, "     \"SMITH, JOHN\"             \"SMITH, JOHN\",\"34562\""},
    {11, 0, "     \"JONES, MARY\"             \"JONES, MARY\",\"76832\""},
    {13, 0, "Fields are separated by commas, semicolons or tabs; a name with a comma must"},
    {14, 0, "be in double quotes.  A header row (Name, Last Name, Student ID ...) may name"},
    {15, 0, "the columns.  Names over 20 characters are shortened; a line whose I.D. is on"},
    {16, 0, "the gradesheet already or too long for the I.D. field is skipped and counted."},
    {18, 0, "Options:"},
    {19, 0, "   0    Return to main menu"},
    {20, 0, "   1    Import names only"},
    {21, 0, "   2    Import I.D.# and names"},
};

constexpr ScreenText SCORES_EXPLANATION[] = {
    {0, 0, "Enter option (0, 1 or 2) "},
    {5, 0, "This option allows you to import scores/grades from a text file (CSV) and"},
    {6, 0, "assign them to selective names or I.D. numbers, as spreadsheets save them."},
    {7, 0, "For example to import scores for two students:"},
    {9, 0, "    --name & scores--                  -I.D.# & scores-"},
    {10, 0, "    \"SMITH, JOHN\",\"89\"                 \"34256\",\"89\""},
    {11, 0, "    \"JONES, MARY\",\"75\"                 \"3452\",\"75\""},
    {13, 0, "Fields are separated by commas, semicolons or tabs; a name with a comma must"},
    {14, 0, "be in double quotes.  A header row may name the columns (ID, Name, Quiz 1 ...)."},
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

// The typed name without its directories, cut to fit a screen line.
std::string shown_file_name(std::string_view typed) {
    // name_part_start gives the offset at which the name proper begins. The cut to 40 affects only
    // what is shown, as the file is opened by the full typed name.
    return std::string(typed.substr(text::name_part_start(typed)).substr(0, 40));
}

// Rounds to one decimal: 1572864 bytes give "1.5 MB".
std::string megabytes(std::int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / MEGABYTE);
    return text;
}

}  // namespace

// Breaks text at spaces into lines of at most SCREEN_COLS characters. The lines are views into
// text, so the caller must keep the underlying string alive and unchanged while using them. Empty
// text gives one empty line.
std::vector<std::string_view> wrapped(std::string_view text) {
    std::vector<std::string_view> lines;
    while (text.size() > static_cast<std::size_t>(SCREEN_COLS)) {
        // The search starts at index SCREEN_COLS, one past the last column, so a word that ends
        // exactly at the screen's edge stays on its line; the space after it is dropped with the
        // prefix.
        std::size_t cut = text.rfind(' ', SCREEN_COLS);
        if (cut == std::string_view::npos || cut == 0) cut = SCREEN_COLS;
        lines.push_back(text.substr(0, cut));
        text.remove_prefix(std::min(text.size(), cut + 1));
    }
    lines.push_back(text);
    return lines;
}

int choose_import_option(ImportMode mode) {
    screen::clear_screen();
    if (mode == ImportMode::NAMES) screen::put_texts(NAMES_EXPLANATION);
    else screen::put_texts(SCORES_EXPLANATION);
    screen::set_cursor_or_focus(0, OPTION_COL, mode == ImportMode::NAMES ? 19 : 21, 3);
    int key = prompt::ask_one_of({'0', '1', '2', CODE_ESC});
    // Esc and 0 both give 0, on which import_scores leaves without doing anything.
    return key == '1' || key == '2' ? key - '0' : 0;
}

// An id_width of 0 means that the gradesheet has no I.D. field. The explanation is drawn without
// clearing the screen, which import_scores does beforehand.
int refuse_missing_id_field(ImportMode mode) {
    if (model::sheet.id_width != 0) return prompt::ACCEPTED;
    if (mode == ImportMode::NAMES) screen::put_texts(NAMES_NEED_ID_FIELD);
    else screen::put_texts(SCORES_NEED_ID_FIELD);
    prompt::read_plain_key();
    return prompt::TOLD;
}

void show_import_error(std::string_view text) {
    prompt::clear_message_line();
    screen::put_string(1, 0, "Error, ", ATTR_HIGHLIGHT);
    screen::put_string(1, 7, text, ATTR_HIGHLIGHT);
    // Drawn last, at column 67, so the message has 60 columns after "Error, " and anything longer
    // is covered from there on.
    screen::put_string(1, 67, "Press any key", ATTR_HIGHLIGHT);
    prompt::read_plain_key();
    prompt::clear_message_line();
    screen::put_blanks(0, IMPORT_ERROR_ERASE_COL, SCREEN_COLS - IMPORT_ERROR_ERASE_COL);
}

// Returns nothing both when the user pressed Esc and when the file was refused. In the second case
// the reason has already been shown and a key awaited or an error displayed, so the caller need
// not add a message.
std::optional<TypedFile> ask_import_file() {
    std::string typed;
    screen::put_string(0, 0, "File name to import: ", ATTR_NORMAL);
    for (;;) {
        // typed keeps its content from one pass to the next, so after an error the user corrects
        // the name instead of typing it again.
        if (prompt::edit_line(typed, IMPORT_NAME_MAX, 0, NAME_COL, KEYS_IGNORED, false) == CODE_ESC)
            return std::nullopt;
        if (import_name_valid(typed)) break;
        if (typed.empty()) continue;
        // The name starts at column 21 and show_import_error blanks row 0 from column 30, which
        // leaves only its first nine characters on screen.
        show_import_error("a file name may not hold control characters.");
        // The message erased part of the name; show it whole again.
        screen::put_string(0, NAME_COL, printable_text(typed), ATTR_NORMAL);
    }
    ImportFile file = read_import_file(typed);
    std::string name = shown_file_name(typed);
    switch (file.result.outcome) {
        case FileRead::READ: return TypedFile{name, std::move(file.lines)};
        case FileRead::CANNOT_OPEN: prompt::show_error(MSG_CANNOT_OPEN, IMPORT_ERROR_ERASE_COL); break;
        case FileRead::TOO_LARGE:
            refuse_file(name + " is " + megabytes(file.size) + ": an import file holds at most " +
                        megabytes(IMPORT_FILE_MAX) + " (200 students).");
            break;
        case FileRead::NOT_A_WORKBOOK: show_import_error(file.result.reason); break;
        case FileRead::NOT_TEXT:
            refuse_file(name + " is not a text file: save it as CSV (comma-separated values).");
            break;
    }
    return std::nullopt;
}

void refuse_file(std::string_view text) {
    for (int row = REFUSAL_ROW; std::string_view line : wrapped(text)) screen::put_string(row++, 0, line, ATTR_NORMAL);
    screen::put_string(WAIT_ROW, 0, "Press any key to continue", ATTR_NORMAL);
    screen::set_cursor(WAIT_ROW, 26);
    prompt::read_plain_key();
}

// Uses rows 12 and 13 and leaves the rest of the screen alone, so what stands above remains
// readable until a key is pressed.
void report_file_errors() {
    screen::put_string(WAIT_ROW, 0, "Error found in import file, please fix and try again.", ATTR_NORMAL);
    screen::put_string(WAIT_ROW + 1, 0, "Press any key to continue", ATTR_NORMAL);
    screen::set_cursor(WAIT_ROW + 1, 25);
    prompt::read_plain_key();
}

// Sets layout.score to the header index behind the number typed; Esc leaves layout untouched.
// score_choices must not be empty, as import_scores makes sure, because no number would be
// accepted then and only Esc would end the loop.
int choose_score_column(ImportLayout& layout, const std::string& file_name, std::string_view key) {
    const std::vector<int>& choices = layout.score_choices;
    std::string heading = "Several columns of " + file_name + " could hold the scores for " + std::string(key) + ":";
    screen::put_string(CHOICE_ROW, 0, heading.substr(0, SCREEN_COLS), ATTR_NORMAL);
    for (std::size_t i = 0; i < choices.size() && i < CHOICES_SHOWN; ++i) {
        char item[CHOICE_WIDTH + 8];
        // Three digits, a space and 15 characters of the header make 19, which leaves one blank
        // column between blocks.
        std::snprintf(item, sizeof item, "%3zu %-*.*s", i + 1, CHOICE_WIDTH - 5, CHOICE_WIDTH - 5,
                      layout.headers[choices[i]].c_str());
        // Choices run down each block before going on to the next: the first stands at row 8,
        // column 0, the fifteenth at row 8, column 20, and the fifty-sixth at row 21, column 60.
        int row = CHOICE_ROW + 2 + static_cast<int>(i % CHOICE_ROWS);
        screen::put_string(row, static_cast<int>(i / CHOICE_ROWS) * CHOICE_WIDTH, item, ATTR_NORMAL);
    }
    if (choices.size() > CHOICES_SHOWN)
        screen::put_string(CHOICE_ROW + 3 + CHOICE_ROWS, 0,
                           "and " + std::to_string(choices.size() - CHOICES_SHOWN) + " more, numbered on", ATTR_NORMAL);
    std::string label = "Column of scores (1 to " + std::to_string(choices.size()) + ", Esc to stop): ";
    std::string typed;
    for (;;) {
        screen::put_blanks(0, 0, SCREEN_COLS);
        screen::put_string(0, 0, label, ATTR_NORMAL);
        int col = static_cast<int>(label.size());
        if (prompt::edit_line(typed, CHOICE_DIGITS, 0, col, KEYS_IGNORED, true) == CODE_ESC) return prompt::TOLD;
        double chosen = text::parse_number(typed);
        // The range is tested before the conversion to int, and the last comparison rejects
        // fractions such as 2.5. Choices beyond the 56 listed are accepted too. Other input is
        // cleared and asked for again.
        if (chosen >= 1 && chosen <= static_cast<double>(choices.size()) && chosen == static_cast<int>(chosen)) {
            layout.score = choices[static_cast<std::size_t>(chosen) - 1];
            // Takes away the list and the rows below it, since confirm_import_column draws on row
            // 6 next.
            for (int row = CHOICE_ROW; row < screen::SCREEN_ROWS; ++row) screen::put_blanks(row, 0, SCREEN_COLS);
            return prompt::ACCEPTED;
        }
        typed.clear();
    }
}

int confirm_import_column(int column, const ImportLayout& layout, const std::string& file_name, bool by_id,
                          std::string_view points) {
    screen::put_string(3, 0, "Importing into: key:", ATTR_NORMAL);
    screen::put_string(3, 29, model::column_key(column), ATTR_NORMAL);
    // Without points the Max-score is left out as well, as the two are shown for comparison.
    if (!points.empty())
        screen::put_string(3, 38, ("Max-score: " + std::string(text::trim_blanks(model::column_max(column))) +
                                   "  Points Possible: " + std::string(points)).substr(0, SCREEN_COLS - 38),
                           ATTR_NORMAL);
    screen::put_string(4, 16, "Description:", ATTR_NORMAL);
    screen::put_string(4, 31, model::column_description(column), ATTR_NORMAL);
    // A negative score means that no column is known by its header, so the source is described by
    // its place after the I.D. or name.
    std::string source = layout.score >= 0 ? "column '" + layout.headers[layout.score] + "'"
                         : by_id           ? "the score after each I.D."
                                           : "the score after each name";
    screen::put_string(5, 0, ("Importing from: " + source + " of " + file_name).substr(0, SCREEN_COLS), ATTR_NORMAL);
    // Any answer but y counts as declined. The rows are blanked only after y, when the check pass
    // follows.
    if (prompt::ask_yes_no_on_row(6, "Is this correct (y or n): ", 26, ATTR_NORMAL) != 'y') return prompt::TOLD;
    for (int row : {3, 4, 5, 6}) screen::put_blanks(row, 0, SCREEN_COLS);
    return prompt::ACCEPTED;
}

// points runs parallel to pairs, one entry for each pair and empty where the file gives none;
// offer_columns builds both in the same order.
int confirm_import_columns(const std::vector<ColumnPair>& pairs, const ImportLayout& layout,
                           const std::vector<std::string>& points, const std::string& file_name, std::string_view key) {
    std::string list;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        int column = pairs[i].sheet_column;
        list += (i == 0 ? "" : ", ") + header_title(layout.headers[pairs[i].file_column]) + " -> " +
                std::string(text::trim_blanks(model::column_key(column)));
        if (!points[i].empty())
            list += " (Points Possible " + points[i] + ", Max-score " +
                    std::string(text::trim_blanks(model::column_max(column))) + ")";
    }
    screen::put_string(3, 0, ("Columns of " + file_name + " with the titles of gradesheet columns:").substr(0, SCREEN_COLS),
                       ATTR_NORMAL);
    int row = 5;
    std::vector<std::string_view> lines = wrapped(list);
    // The list may fill rows 5 to 19; lines beyond that are not shown, though the question still
    // counts every pair.
    for (std::size_t i = 0; i < lines.size() && row < PAIRS_LAST_ROW; ++i)
        screen::put_string(row++, 0, lines[i], ATTR_NORMAL);
    std::string question = "Import all " + std::to_string(pairs.size()) + " columns (y), only " + std::string(key) +
                           " (n), Esc to stop: ";
    // row is now one past the list, so a blank row separates it from the question: three lines
    // fill rows 5 to 7 and the question goes to row 9.
    int answer = prompt::ask_yes_no_on_row(row + 1, question, static_cast<int>(question.size()), ATTR_NORMAL);
    // Blanked whatever the answer, because after n import_scores goes on to the dialogues for a
    // single column, which use the same rows.
    for (int clear = 3; clear <= row + 1; ++clear) screen::put_blanks(clear, 0, SCREEN_COLS);
    return answer;
}

}  // namespace importer
