/*
 * Shows eight boxed fields and lets the user walk through them, editing model::sheet.config in
 * place. A field number ties everything together: it selects the layout, the configuration member
 * and the next field to visit. configuration_screen loads a field's text, edit_field runs the line
 * editor on it, and the result is stored at once for strings or after a range check for the two
 * page sizes. There is no common commit at the end, so fields already left stay changed when Esc
 * ends the screen.
 */
#include "settings/configuration.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/gradesheet.h"
#include "prompt/line_editor.h"
#include "screen/screen.h"
#include "text/text.h"

using model::COURSE_MAX;
using model::Configuration;
using model::PAGE_SIZE_MAX;
using model::PAGE_SIZE_MIN;
using model::RESET_MAX;
using model::SEMESTER_MAX;
using model::SETUP_MAX;
using prompt::KEYS_END_INPUT;
using screen::ATTR_HIGHLIGHT;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::SCAN_DOWN;
using screen::SCAN_UP;
using screen::SCREEN_COLS;

namespace settings {

namespace {

// Double-line box characters of the PC character set.
constexpr char TOP_LEFT = static_cast<char>(201);
constexpr char TOP_RIGHT = static_cast<char>(187);
constexpr char BOTTOM_LEFT = static_cast<char>(200);
constexpr char BOTTOM_RIGHT = static_cast<char>(188);
constexpr char SIDE = static_cast<char>(186);
constexpr char EDGE = static_cast<char>(205);

constexpr int FIELD_COUNT = 8;
constexpr int PAGE_WIDTH_FIELD = 4;
constexpr int PAGE_LENGTH_FIELD = 5;

// Position of a field on the screen. The label stands on row and the box takes the three rows
// below it, so Course, with row 1, has its box on rows 2 to 4 and its text on row 3, starting at
// column 1.
struct FieldLayout {
    const char* label;
    int row;
    int col;
    int most;  // most characters
};

// The order is both the visiting order and the numbering used by field_text and the two page field
// constants, so moving an entry means changing those as well.
constexpr std::array<FieldLayout, FIELD_COUNT> FIELDS = {{
    {"Course", 1, 0, COURSE_MAX},
    {"Semester", 1, 48, SEMESTER_MAX},
    {"Set up string", 11, 0, SETUP_MAX},
    {"Reset string", 11, 48, RESET_MAX},
    {"Maximum number of columns", 15, 0, 3},
    {"Maximum number of rows", 15, 48, 3},
    {"Set up string", 21, 0, SETUP_MAX},
    {"Reset string", 21, 48, RESET_MAX},
}};

bool is_page_field(int field) { return field == PAGE_WIDTH_FIELD || field == PAGE_LENGTH_FIELD; }

// Gives the live configuration string, so assigning to the result changes the sheet. Call it only
// for text fields: 4 and 5 would fall into the default and reach graph_reset.
std::string& field_text(int field) {
    Configuration& c = model::sheet.config;
    switch (field) {
        case 0: return c.course;
        case 1: return c.semester;
        case 2: return c.sheet_setup;
        case 3: return c.sheet_reset;
        case 6: return c.graph_setup;
        default: return c.graph_reset;
    }
}

// Anything but the width field gives the length, so callers test is_page_field first.
int& page_size(int field) {
    return field == PAGE_WIDTH_FIELD ? model::sheet.config.page_width : model::sheet.config.page_length;
}

std::string field_value(int field) {
    if (!is_page_field(field)) return field_text(field);
    int value = page_size(field);
    char text[16];
    std::snprintf(text, sizeof text, value > 99 ? "%3d" : "%2d", value);
    return text;
}

// One column more than the longest text leaves room for the cursor behind it, and a longer label
// widens the box: the page width field needs 4 columns for its digits but gets 25 for its label.
int inner_width(const FieldLayout& layout) {
    return std::max(layout.most + 1, static_cast<int>(std::strlen(layout.label)));
}

// The text is passed in and not read from the sheet, so a page size can be shown while it is still
// unchecked. Padding to the full width wipes what an earlier, longer text left behind.
void draw_field(int field, bool editing, std::string_view value) {
    const FieldLayout& layout = FIELDS[field];
    int width = inner_width(layout);
    screen::put_string(layout.row, layout.col + 1, layout.label, editing ? ATTR_HIGHLIGHT : ATTR_NORMAL);
    screen::put_string(layout.row + 1, layout.col, TOP_LEFT + std::string(width, EDGE) + TOP_RIGHT, ATTR_NORMAL);
    screen::put_string(layout.row + 2, layout.col, SIDE + text::pad_right(value, width) + SIDE, ATTR_NORMAL);
    screen::put_string(layout.row + 3, layout.col, BOTTOM_LEFT + std::string(width, EDGE) + BOTTOM_RIGHT, ATTR_NORMAL);
}

void draw_configuration() {
    screen::clear_screen();
    const std::string dashes(SCREEN_COLS, '-');
    screen::put_string(9, 0, dashes, ATTR_NORMAL);
    screen::put_string(19, 0, dashes, ATTR_NORMAL);
    screen::put_string(10, 26, "Printer Setup - Grade sheet", ATTR_NORMAL);
    screen::put_string(20, 27, "Printer Setup - Bar graph", ATTR_NORMAL);
    for (int field = 0; field < FIELD_COUNT; ++field) draw_field(field, false, field_value(field));
}

// Edits one field from the text it is given; only Enter,
// Esc, Up and Down end it. A text field takes the typed text whatever
// ended the editing.
int edit_field(int field, std::string& text) {
    const FieldLayout& layout = FIELDS[field];
    draw_field(field, true, text);
    int key;
    // Any other key that ends the line editor starts it again on the same text, so what was typed
    // so far is kept.
    do {
        key =
            prompt::edit_line(text, layout.most, layout.row + 2, layout.col + 1, KEYS_END_INPUT, is_page_field(field));
    } while (key != 0 && key != CODE_ESC && key != SCAN_UP && key != SCAN_DOWN);
    // A page size is not stored here; the caller checks it first, and drops it when the key was
    // Esc.
    if (!is_page_field(field)) field_text(field) = text;
    draw_field(field, false, text);
    return key;
}

// Stores and redraws the number only after it has passed, so a refused entry leaves the old page
// size in the sheet. Empty text counts as -1 and is refused like text that is no number.
bool page_size_accepted(int field, const std::string& text) {
    double value = text.empty() ? -1.0 : text::parse_number(text);
    int whole = static_cast<int>(value);
    if (value == -1.0 || whole < PAGE_SIZE_MIN || whole > PAGE_SIZE_MAX) return false;
    page_size(field) = whole;
    draw_field(field, false, field_value(field));
    return true;
}

void show_range_message() {
    screen::put_string(19, 16, "Valid range 50-255, press any key to continue", ATTR_HIGHLIGHT);
    prompt::read_plain_key();
    screen::put_blanks(19, 0, SCREEN_COLS);
}

}  // namespace

int configuration_screen() {
    draw_configuration();
    int field = 0;
    std::string text = field_value(field);
    for (;;) {
        int key = edit_field(field, text);
        if (key == CODE_ESC) return CODE_ESC;
        // A refused page size keeps the user in the field whichever of Enter, Up or Down was
        // pressed, and the next attempt starts from an empty box.
        if (is_page_field(field) && !page_size_accepted(field, text)) {
            show_range_message();
            text.clear();
            draw_field(field, false, "");
            continue;
        }
        if (key == SCAN_UP) {
            // Up from Course goes to Semester, the box beside it, and does not wrap round to the
            // last field.
            field = field == 0 ? 1 : field - 1;
        } else {
            // Enter or Down in the last field finishes the screen, and that key is the result.
            if (field == FIELD_COUNT - 1) return key;
            ++field;
        }
        text = field_value(field);
    }
}

}  // namespace settings
