// The gradesheet: one global document held as fixed-width text lines, laid
// out exactly as the screen, the printer and the file show them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace model {

constexpr int MAX_STUDENTS = 200;
constexpr int MAX_ROW_LINES = MAX_STUDENTS + 5;
constexpr int MAX_GRADED_COLUMNS = 200;
constexpr int MAX_KEY_PREFIXES = 18;
constexpr int MAX_KEY_LINES = MAX_KEY_PREFIXES + 1;
constexpr int CELL_WIDTH = 6;
constexpr int NAME_WIDTH = 20;
constexpr int TRAILING_WIDTH = 42;
constexpr int KEY_LINE_WIDTH = 80;
constexpr int DESCRIPTION_WIDTH = 20;
constexpr int BUFFER_SIZE = 1300;
constexpr int GRADE_COUNT = 15;
constexpr std::string_view LETTER_NAMES = "A+A A-B+B B-C+C C-D+D D-F+F F-";

// Most characters of each configuration text.
constexpr int COURSE_MAX = 30;
constexpr int SEMESTER_MAX = 29;
constexpr int SETUP_MAX = 44;
constexpr int RESET_MAX = 29;
constexpr int PAGE_SIZE_MIN = 50;
constexpr int PAGE_SIZE_MAX = 255;

// Labels of the four statistics lines, in order.
constexpr std::array<std::string_view, 4> STATISTICS_LABELS = {
    "# of missing grades", "Average", "Median", "Standard Deviation"};

// One 80-character key prefix line; fields at fixed positions.
using KeyPrefix = std::string;

// Letter-conversion table: [0] All Entries, [1] Total Grade (or Total
// Points in points mode); -1.0 is a blank entry, allowed in column 1 only.
struct LetterTable {
    std::array<std::array<double, GRADE_COUNT>, 2> threshold{};
    bool operator==(const LetterTable&) const = default;
};
// Both columns of a new gradesheet, A+ to F-.
constexpr std::array<double, GRADE_COUNT> DEFAULT_THRESHOLDS = {
    103, 100, 97, 93, 90, 87, 83, 80, 77, 73, 70, 67, 63, 60, 57};

struct Configuration {
    std::string course;
    std::string semester;
    std::string sheet_setup;  // gradesheet print-out set-up string
    std::string sheet_reset;
    std::string graph_setup;  // bar-graph set-up string
    std::string graph_reset;
    int page_width = 80;
    int page_length = 60;
    bool operator==(const Configuration&) const = default;
};

constexpr int LAST_KEYS_FIELD = 10;  // the edit-keys screen's last field

// Saved with the gradesheet so a retrieved sheet reopens where it was left.
struct ViewState {
    int first_col = 0;   // leftmost graded or computed column on screen
    int first_row = 0;   // topmost row line on screen
    int cursor_col = -1; // relative to first_col; -1 name, -2 I.D.
    int cursor_row = 0;  // relative to first_row; -1 Scale line, -2 Max-score line
    int keys_field = 0;  // edit-keys screen field 0..LAST_KEYS_FIELD
    int keys_row = 0;    // edit-keys screen row; -1 the keys header line
    int reserved = 0;
    bool operator==(const ViewState&) const = default;
};

struct Gradesheet {
    int id_width = 0;                       // 0, 6 or 12
    std::string key_line;                   // the three header lines
    std::string max_line;
    std::string scale_line;
    std::vector<std::string> rows;          // students, new-student line, 4 statistics lines
    std::vector<std::string> descriptions;  // one 20-character text per graded column
    std::vector<KeyPrefix> keys;            // key prefix lines, the new-key line last
    std::string keys_header;                // 80 characters
    LetterTable letters;
    Configuration config;
    double total_percent = 0.0;             // 0.0 means points mode
    ViewState view;
    std::string file_name;                  // empty while unnamed
    bool operator==(const Gradesheet&) const = default;
};

extern Gradesheet sheet;

// Run-time switches; none is saved and the reset leaves them alone.
struct RunFlags {
    bool menu_first = true;
    bool display_one = false;
    bool calculation_on = true;
    bool stats_panel = false;
    bool show_free_memory = false;
    bool keys_changed = false;
};

extern RunFlags run_flags;

// The sorted value lists of the Total, Est. and Lettr columns, kept between
// recalculations by the column statistics; working data, never saved, and
// emptied by the reset. Ascending values, their count and running sum.
struct CalculatedList {
    std::array<double, MAX_STUDENTS + 1> values{};
    int count = 0;
    double sum = 0.0;
};

constexpr int LIST_TOTAL = 0;
constexpr int LIST_ESTIMATE = 1;
constexpr int LIST_LETTER = 2;
extern std::array<CalculatedList, 3> calculated_lists;

// Builds the empty gradesheet with every default.
void init_gradesheet();
bool gradesheet_is_empty();

// Counts and geometry.
inline int line_width() { return static_cast<int>(sheet.key_line.size()); }
inline int graded_count() { return static_cast<int>(sheet.descriptions.size()); }
inline int row_count() { return static_cast<int>(sheet.rows.size()); }
inline int student_count() { return row_count() - 5; }
inline int new_student_row() { return row_count() - 5; }
inline int missing_row() { return row_count() - 4; }
inline int average_row() { return row_count() - 3; }
inline int median_row() { return row_count() - 2; }
inline int deviation_row() { return row_count() - 1; }
inline int first_cell_offset() { return sheet.id_width + NAME_WIDTH; }
// The width of every grid line of a gradesheet with this I.D. width and
// this many graded columns.
constexpr int line_width_for(int id_width, int graded) {
    return id_width + NAME_WIDTH + CELL_WIDTH * (graded + 3) + TRAILING_WIDTH;
}
// A printed line of this many cells after the I.D. and name areas: its
// width, and the most cells a width holds.
inline int areas_and_cells_width(int cells) { return first_cell_offset() + CELL_WIDTH * cells; }
inline int cells_within(int width) { return (width - first_cell_offset()) / CELL_WIDTH; }
inline int cell_position(int column) { return first_cell_offset() + CELL_WIDTH * column; }
inline int key_line_count() { return static_cast<int>(sheet.keys.size()); }
inline int key_prefix_count() { return key_line_count() - 1; }
inline bool percentage_mode() { return sheet.total_percent != 0.0; }

// Column G is Total, G+1 Est., G+2 Lettr.
inline int total_column() { return graded_count(); }
inline int estimate_column() { return graded_count() + 1; }
inline int letter_column() { return graded_count() + 2; }
// The cursor of the gradesheet screen. Current column: -2 I.D., -1 name,
// 0..G-1 graded, G Total, G+1 Est., G+2 Lettr.
inline int current_column() { return sheet.view.first_col + sheet.view.cursor_col; }
// Current row: -2 Max-score line, -1 Scale line, 0.. row lines.
inline int current_row() { return sheet.view.first_row + sheet.view.cursor_row; }

// Position of the differs marker in every line.
inline int differs_position() { return cell_position(graded_count() + 3) + 2; }

std::string& student_line(int student);

// The view of a row or header line: its areas and cells. Only these know
// where the parts of a line stand; the lines stay as the file holds them.
// The I.D. area (empty without an I.D. field), the I.D. proper (the area
// without its always blank last position), the name area, and both areas;
// a line of another gradesheet than the open one gives its own I.D. width.
inline std::string_view id_area(std::string_view line, int id_width = sheet.id_width) {
    return line.substr(0, static_cast<std::size_t>(id_width));
}
inline std::string_view id_text(std::string_view line) {
    return line.substr(0, static_cast<std::size_t>(sheet.id_width > 0 ? sheet.id_width - 1 : 0));
}
inline std::string_view name_area(std::string_view line, int id_width = sheet.id_width) {
    return line.substr(static_cast<std::size_t>(id_width), NAME_WIDTH);
}
inline std::string_view id_and_name_area(std::string_view line) {
    return line.substr(0, static_cast<std::size_t>(first_cell_offset()));
}
// The line from its name area on.
inline std::string_view from_name_area(std::string_view line) { return line.substr(static_cast<std::size_t>(sheet.id_width)); }

// The six characters of column k's cell; count cells from first on.
inline std::string_view cell_text(std::string_view line, int column, int id_width = sheet.id_width) {
    return line.substr(static_cast<std::size_t>(id_width + NAME_WIDTH + CELL_WIDTH * column), CELL_WIDTH);
}
inline std::string_view cells_text(std::string_view line, int first, int count) {
    return line.substr(static_cast<std::size_t>(cell_position(first)), static_cast<std::size_t>(CELL_WIDTH * count));
}
// The cell that starts at a line position (a sort key's).
inline std::string_view cell_at_position(std::string_view line, int position) {
    return line.substr(static_cast<std::size_t>(position), CELL_WIDTH);
}
// For the loops over a line's cells, without a bounds check: the first
// cell, the cell after one, column k's cell from the first; and column k's
// six characters to write.
inline const char* cells_start(const std::string& line) { return line.data() + first_cell_offset(); }
inline const char* next_cell(const char* cell) { return cell + CELL_WIDTH; }
inline const char* cell_at(const char* first, int column) { return first + CELL_WIDTH * column; }
inline char* cell_data(std::string& line, int column) { return line.data() + cell_position(column); }

// The field of a cursor column in a row line: -2 the I.D. proper, -1 the
// name area, 0.. the cell of that column.
inline int field_position(int column) {
    return column == -2 ? 0 : column == -1 ? sheet.id_width : cell_position(column);
}
inline int field_width(int column) {
    return column == -2 ? sheet.id_width - 1 : column == -1 ? NAME_WIDTH : CELL_WIDTH;
}

// Within a cell. An entry is missing when characters 4 and 5 are both
// blank; a letter grade stands in those two characters.
inline bool cell_missing(const char* cell) { return cell[4] == ' ' && cell[5] == ' '; }
inline bool cell_missing(std::string_view cell) { return cell_missing(cell.data()); }
inline std::string_view cell_letter(std::string_view cell) { return cell.substr(4, 2); }
// The number the whole cell holds; -1.0 when it holds none.
inline double cell_number(std::string_view cell) { return text::parse_number(cell.substr(0, CELL_WIDTH)); }
// A Scale-line cell that leaves its column unscaled ends in "+0".
inline bool cell_unscaled(std::string_view cell) { return cell[4] == '+' && cell[5] == '0'; }
// The three prefix characters of a key-line cell: characters 2-4 when
// character 4 is '-', otherwise characters 1-3.
inline std::size_t key_cell_prefix_start(std::string_view cell) { return cell[4] == '-' ? 2 : 1; }
inline std::string_view key_cell_prefix(std::string_view cell) { return cell.substr(key_cell_prefix_start(cell), 3); }
// Writes five characters over the last five of column k's cell, where a
// key or a max grade of five characters stands.
inline void set_cell_last_five(std::string& line, int column, std::string_view five) {
    line.replace(static_cast<std::size_t>(cell_position(column) + 1), 5, five);
}
// Writes the two letters into the last two characters of column k's cell.
inline void set_cell_letter(std::string& line, int column, char first, char second) {
    auto at = static_cast<std::size_t>(cell_position(column));
    line[at + 4] = first;
    line[at + 5] = second;
}
// Writes six into the line's cell, cut or blank-padded to the cell's width.
void set_cell(std::string& line, int column, std::string_view six);
std::string_view column_key(int column);
std::string_view column_max(int column);
std::string_view column_scale(int column);
const std::string& column_description(int column);
// A column in words: a graded one by its key and, after separator, its
// description when it has one (none with an empty separator); the computed
// columns by their headings spelt out ("Estimated Total").
std::string column_label(int column, std::string_view separator);

// A "# of missing grades" cell: the count with "%6d".
std::string missing_count_cell(int count);
// A statistics line: label after the I.D. field, blank to width.
std::string statistics_line(std::string_view label, int width, int id_width);

// Line-wide edits shared by the editors.
void insert_column_text(int column, std::string_view key6, std::string_view max6,
                        std::string_view description);
void remove_column_text(int column);
void add_id_field(int width);

// Gradesheet files end in this extension (in any case on the disk).
constexpr std::string_view GRADESHEET_EXTENSION = ".QSH";
// The file name without its extension's characters; empty when it has no
// more characters than the extension.
std::string name_without_extension(std::string_view file_name);

}  // namespace model
