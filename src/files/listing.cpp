#include "files/listing.h"

#include <algorithm>
#include <filesystem>

#include "model/gradesheet.h"
#include "screen/screen.h"
#include "text/text.h"

using model::GRADESHEET_EXTENSION;
using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::SCREEN_ROWS;

namespace files {

namespace {

constexpr int LISTING_FIRST_ROW = 5;
constexpr int LISTING_COLUMN_WIDTH = 15;
constexpr int LISTING_PER_ROW = 5;

// Some name before the extension, which may be in any case.
bool has_gradesheet_extension(const std::string& file) {
    return file.size() > GRADESHEET_EXTENSION.size() && text::ends_with_ignoring_case(file, GRADESHEET_EXTENSION);
}

}  // namespace

// Five names a row from row 5; names that would not fit above row 25 are
// left out, and a long name is cut so it does not run into the next one.
void show_gradesheet_listing(std::string_view heading) {
    screen::clear_screen();
    screen::put_string(3, 0, "Listing of Gradesheet", ATTR_NORMAL);
    std::vector<std::string> names = list_gradesheet_files();
    for (std::size_t i = 0; i < names.size(); ++i) {
        int row = LISTING_FIRST_ROW + static_cast<int>(i) / LISTING_PER_ROW;
        if (row >= SCREEN_ROWS) break;
        int col = LISTING_COLUMN_WIDTH * (static_cast<int>(i) % LISTING_PER_ROW);
        screen::put_string(row, col, std::string_view(names[i]).substr(0, LISTING_COLUMN_WIDTH - 1), ATTR_NORMAL);
    }
    screen::put_string(0, 60, heading, ATTR_HIGHLIGHT);
}

std::vector<std::string> list_gradesheet_files() {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(".", error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kind_error;
        if (!it->is_regular_file(kind_error)) continue;
        std::string file = it->path().filename().string();
        if (has_gradesheet_extension(file)) names.push_back(model::name_without_extension(file));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace files
