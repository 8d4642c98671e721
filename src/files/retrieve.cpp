#include <algorithm>
#include <filesystem>

#include "editor/prompt.h"
#include "files/gradesheet_file.h"
#include "files/save.h"
#include "grading/recalc.h"
#include "grading/statistics.h"
#include "model/gradesheet.h"
#include "screen/screen.h"

namespace {

constexpr int LISTING_FIRST_ROW = 5;
constexpr int LISTING_COLUMN_WIDTH = 15;
constexpr int LISTING_PER_ROW = 5;
constexpr int ERROR_ERASE_COL = 30;

bool has_gradesheet_extension(const std::string& file) {
    if (file.size() <= 4) return false;
    std::string tail = file.substr(file.size() - 4);
    for (char& ch : tail)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return tail == ".QSH";
}

// Five names a row from row 5; names that would not fit above row 25 are
// left out, and a long name is cut so it does not run into the next one.
void show_listing(std::string_view heading) {
    clear_screen();
    put_string(3, 0, "Listing of Gradesheet", ATTR_NORMAL);
    std::vector<std::string> names = list_gradesheet_files();
    for (std::size_t i = 0; i < names.size(); ++i) {
        int row = LISTING_FIRST_ROW + static_cast<int>(i) / LISTING_PER_ROW;
        if (row >= SCREEN_ROWS) break;
        int col = LISTING_COLUMN_WIDTH * (static_cast<int>(i) % LISTING_PER_ROW);
        put_string(row, col, std::string_view(names[i]).substr(0, LISTING_COLUMN_WIDTH - 1), ATTR_NORMAL);
    }
    put_string(0, 60, heading, ATTR_HIGHLIGHT);
}

}  // namespace

std::vector<std::string> list_gradesheet_files() {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(".", error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kind_error;
        if (!it->is_regular_file(kind_error)) continue;
        std::string file = it->path().filename().string();
        if (has_gradesheet_extension(file)) names.push_back(file.substr(0, file.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

int retrieve_gradesheet() {
    if (save_gradesheet(true) == CODE_ESC) return CODE_ESC;
    init_gradesheet();
    show_listing("Retrieve gradesheet");
    if (ask_gradesheet_name() == CODE_ESC) return 0;
    bool statistics_added = false;
    if (!read_gradesheet_file(sheet.file_name, &statistics_added)) {
        show_error(10, ERROR_ERASE_COL);
        return 0;
    }
    rebuild_calculated_lists();
    if (statistics_added) recalculate_columns();
    return 0;
}

int get_configuration() {
    std::string remembered = sheet.file_name;
    show_listing("Get configuration");
    if (ask_gradesheet_name() == CODE_ESC) {
        sheet.file_name = remembered;
        return CODE_ESC;
    }
    Configuration config;
    if (read_configuration_file(sheet.file_name, config)) sheet.config = std::move(config);
    else show_error(10, ERROR_ERASE_COL);
    sheet.file_name = remembered;
    return 0;
}
