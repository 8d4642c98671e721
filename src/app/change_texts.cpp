#include "app/change_texts.h"

#include <string_view>

#include "model/text.h"
#include "screen/screen.h"

namespace {

std::string key_of(const Gradesheet& g, int column) {
    return std::string(trim_blanks(cell_text(g.key_line, column, g.id_width)));
}

std::string name_of(const Gradesheet& g, int row) {
    return std::string(trim_blanks(name_area(g.rows[row], g.id_width)));
}

// The student's name, or the row's number when the name is blank.
std::string student_of(const Gradesheet& g, int row) {
    std::string name = name_of(g, row);
    return name.empty() ? "row " + std::to_string(row + 1) : name;
}

int cursor_row_of(const Gradesheet& g) { return g.view.first_row + g.view.cursor_row; }
int cursor_column_of(const Gradesheet& g) { return g.view.first_col + g.view.cursor_col; }

}  // namespace

std::string entry_change(const Gradesheet& before, int row, int column) {
    if (row == -2) return "Max-score of " + key_of(before, column);
    if (row == -1) return "scale of " + key_of(before, column);
    // The new-student line of before: the typing added the student.
    if (row == static_cast<int>(before.rows.size()) - 5) {
        std::string name = name_of(sheet, row);
        return name.empty() ? "new student" : "new student " + name;
    }
    std::string field = column == -2 ? "I.D." : column == -1 ? "name" : key_of(before, column);
    return "entry " + field + " of " + student_of(sheet, row);
}

bool grid_command_edits(int scan) {
    return scan == SCAN_INS || scan == SCAN_DEL || scan == SCAN_UP || scan == SCAN_ALT_S;
}

std::string command_change(const Gradesheet& before, int scan) {
    int row = cursor_row_of(before);
    int column = cursor_column_of(before);
    bool on_student = before.view.cursor_col < 0;
    switch (scan) {
        case SCAN_INS: return on_student ? "insert student" : "insert column " + key_of(sheet, column);
        case SCAN_DEL: return on_student ? "delete student " + student_of(before, row) : "delete column " + key_of(before, column);
        case SCAN_UP: return "description of " + key_of(before, column);
        case SCAN_ALT_S: return "sort";
        default: return {};
    }
}

std::string graph_change(int column) { return "bar graph of " + key_of(sheet, column); }

std::string import_change(int column) { return "import into " + key_of(sheet, column); }
