#include "app/change_texts.h"

#include <algorithm>
#include <string_view>

#include "text/text.h"

using model::Gradesheet;

namespace app {

namespace {

std::string key_of(const Gradesheet& g, int column) {
    return std::string(text::trim_blanks(model::cell_text(g.key_line, column, g.id_width)));
}

// The row indexes rows unchecked, so entry_change has to answer its negative rows before it asks
// for a name.
std::string name_of(const Gradesheet& g, int row) {
    return std::string(text::trim_blanks(model::name_area(g.rows[row], g.id_width)));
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
        // With 25 rows before, this is row 20. A score typed there while the name is still blank
        // gives just "new student".
        std::string name = name_of(model::sheet, row);
        return name.empty() ? "new student" : "new student " + name;
    }
    std::string field = column == -2 ? "I.D." : column == -1 ? "name" : key_of(before, column);
    return "entry " + field + " of " + student_of(model::sheet, row);
}

std::string insert_student_change(const Gradesheet&) { return "insert student"; }

// The key of the column the insertion made, at the cursor's column.
std::string insert_column_change(const Gradesheet& before) {
    return "insert column " + key_of(model::sheet, cursor_column_of(before));
}

std::string delete_student_change(const Gradesheet& before) {
    return "delete student " + student_of(before, cursor_row_of(before));
}

std::string delete_column_change(const Gradesheet& before) {
    return "delete column " + key_of(before, cursor_column_of(before));
}

std::string description_change(const Gradesheet& before) {
    return "description of " + key_of(before, cursor_column_of(before));
}

std::string sort_change(const Gradesheet&) { return "sort"; }

std::string graph_change(const Gradesheet& before) {
    return "bar graph of " + key_of(model::sheet, cursor_column_of(before));
}

// The keys of the graded columns whose entries the import changed: the
// cursor's, or every one an import of several columns filled.
std::string import_change(const Gradesheet& before) {
    const Gradesheet& after = model::sheet;
    int students = static_cast<int>(std::min(before.rows.size(), after.rows.size())) - 5;
    std::string keys;
    for (int column = 0; column < static_cast<int>(before.descriptions.size()); ++column) {
        bool changed = false;
        for (int row = 0; row < students && !changed; ++row)
            changed = model::cell_text(before.rows[row], column, before.id_width) !=
                      model::cell_text(after.rows[row], column, after.id_width);
        if (changed) keys += (keys.empty() ? "" : ", ") + key_of(before, column);
    }
    return "import into " + (keys.empty() ? key_of(after, cursor_column_of(before)) : keys);
}

}  // namespace app
