/*
 * Holds the open gradesheet and the edits that touch all its lines at once. Cells have no storage
 * of their own: each is six characters at a position worked out from the I.D. width and the column
 * number. Therefore a column or an I.D. field has to be inserted into every header and row line
 * together, with the descriptions or the I.D. width changed to match, or later reads would land in
 * the wrong cells.
 */
#include "model/gradesheet.h"

#include <charconv>
#include <cstdio>

namespace model {

Gradesheet sheet;
RunFlags run_flags;
std::array<CalculatedList, 3> calculated_lists;

namespace {

// The lines of a gradesheet without graded columns or I.D. field.
constexpr int EMPTY_LINE_WIDTH = line_width_for(0, 0);

}  // namespace

std::string missing_count_cell(int count) {
    // "%6d", without printf's cost: it is written for every column of every
    // recalculation.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    std::string text(digits, end);
    // 7 becomes five blanks and "7"; a count of more than six digits would stay longer than a
    // cell.
    if (text.size() < CELL_WIDTH) text.insert(0, CELL_WIDTH - text.size(), ' ');
    return text;
}

std::string statistics_line(std::string_view label, int width, int id_width) {
    return text::pad_right(std::string(id_width, ' ') + std::string(label), width);
}

void init_gradesheet() {
    Gradesheet fresh;
    fresh.key_line = text::pad_right("                 Key Total Est.  Lettr", EMPTY_LINE_WIDTH);
    fresh.max_line = text::pad_right("           Max-score Point Total Grade", EMPTY_LINE_WIDTH);
    fresh.scale_line = text::pad_right("Name       Scale        +0 Point", EMPTY_LINE_WIDTH);
    // The new-student line and the four statistics lines make five rows, which student_count
    // subtracts to give 0.
    fresh.rows.push_back(std::string(EMPTY_LINE_WIDTH, ' '));
    for (std::string_view label : STATISTICS_LABELS)
        fresh.rows.push_back(statistics_line(label, EMPTY_LINE_WIDTH, 0));
    // The new-key line must exist from the start, as key_prefix_count takes one off for it.
    fresh.keys.push_back(std::string(KEY_LINE_WIDTH, ' '));
    std::string tail = "    %    A    B    C    D    F  ";
    fresh.keys_header = "prefix                       grade   drop   Grade" + tail.substr(0, 31);
    fresh.letters.threshold[0] = DEFAULT_THRESHOLDS;
    fresh.letters.threshold[1] = DEFAULT_THRESHOLDS;
    sheet = std::move(fresh);
    for (CalculatedList& list : calculated_lists) {
        // The old values stay in the array; a count of 0 puts them out of use.
        list.count = 0;
        list.sum = 0.0;
    }
}

// Goes by length alone and does not look at the ending: "MATH.QSH" gives "MATH", and ".QSH" gives
// an empty text.
std::string name_without_extension(std::string_view file_name) {
    if (file_name.size() <= GRADESHEET_EXTENSION.size()) return {};
    return std::string(file_name.substr(0, file_name.size() - GRADESHEET_EXTENSION.size()));
}

bool gradesheet_is_empty() {
    return sheet.file_name.empty() && student_count() == 0 && graded_count() == 0 &&
           key_prefix_count() == 0;
}

std::string& student_line(int student) { return sheet.rows[student]; }

// Overwrites in place, so the line keeps its length: "Point" is stored with one blank after it,
// and a seventh character is dropped.
void set_cell(std::string& line, int column, std::string_view six) {
    std::string_view text = six.substr(0, CELL_WIDTH);
    auto at = static_cast<std::size_t>(cell_position(column));
    line.replace(at, text.size(), text);
    line.replace(at + text.size(), CELL_WIDTH - text.size(), CELL_WIDTH - text.size(), ' ');
}

// These are views into the header lines, so they must not be kept across an edit of those lines.
std::string_view column_key(int column) { return cell_text(sheet.key_line, column); }
std::string_view column_max(int column) { return cell_text(sheet.max_line, column); }
std::string_view column_scale(int column) { return cell_text(sheet.scale_line, column); }
const std::string& column_description(int column) { return sheet.descriptions[column]; }

std::string column_label(int column, std::string_view separator) {
    // The computed columns are answered first because they have no entry in the descriptions.
    if (column == total_column()) return "Total";
    if (column == estimate_column()) return "Estimated Total";
    if (column == letter_column()) return "Letter grade";
    std::string label(text::trim_blanks(column_key(column)));
    std::string_view description = text::trim_blanks(column_description(column));
    if (!separator.empty() && !description.empty()) label += std::string(separator) + std::string(description);
    return label;
}

void insert_column_text(int column, std::string_view key6, std::string_view max6,
                        std::string_view description) {
    int at = cell_position(column);
    sheet.key_line.insert(at, text::align_right(key6, CELL_WIDTH));
    sheet.max_line.insert(at, text::align_right(max6, CELL_WIDTH));
    sheet.scale_line.insert(at, "    +0");
    int missing = missing_row();
    // No student has an entry in the new column yet, so its missing count is the number of
    // students; the other rows get a blank cell.
    for (int r = 0; r < row_count(); ++r)
        sheet.rows[r].insert(at, r == missing ? missing_count_cell(student_count()) : std::string(CELL_WIDTH, ' '));
    sheet.descriptions.insert(sheet.descriptions.begin() + column, text::pad_right(description, DESCRIPTION_WIDTH));
}

// The column must be a graded one. Everything to its right, the computed cells included, moves six
// positions left.
void remove_column_text(int column) {
    int at = cell_position(column);
    sheet.key_line.erase(at, CELL_WIDTH);
    sheet.max_line.erase(at, CELL_WIDTH);
    sheet.scale_line.erase(at, CELL_WIDTH);
    for (std::string& row : sheet.rows) row.erase(at, CELL_WIDTH);
    sheet.descriptions.erase(sheet.descriptions.begin() + column);
}

// Meant for a gradesheet without an I.D. field: the width is set, not added to. Every cell moves
// right by width, which cell_position takes into account once id_width is stored.
void add_id_field(int width) {
    std::string blanks(width, ' ');
    sheet.key_line.insert(0, blanks);
    sheet.max_line.insert(0, blanks);
    sheet.scale_line.insert(0, text::pad_right("ID #", width));
    for (std::string& row : sheet.rows) row.insert(0, blanks);
    sheet.id_width = width;
}

}  // namespace model
