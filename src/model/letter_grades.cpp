/*
 * Turns a letter grade such as B+ into its threshold from the gradesheet's letter table, and uses
 * that same lookup, tested against its -1.0 failure value, to tell whether a cell or a column's
 * maximum holds a letter grade.
 */
#include "model/letter_grades.h"

#include "model/gradesheet.h"

namespace model {

double letter_to_percent(std::string_view text, int table_column) {
    if (text.empty()) return -1.0;
    int index;
    // Plain letters lie three apart to leave room for the signs: B+ is 3, B is 4, B- is 5.
    switch (text[0]) {
        case 'A': index = 1; break;
        case 'B': index = 4; break;
        case 'C': index = 7; break;
        case 'D': index = 10; break;
        case 'F': index = 13; break;
        default: return -1.0;
    }
    if (text.size() > 1 && text[1] != ' ') {
        if (text[1] == '+') {
            --index;
        } else if (text[1] == '-' && text[0] != 'F') {
            ++index;
        } else {
            return -1.0;
        }
    }
    return sheet.letters.threshold[table_column][index];
}

bool is_letter_grade_cell(std::string_view cell) { return letter_to_percent(cell_letter(cell), 0) != -1.0; }

bool column_letter_graded(int column) { return is_letter_grade_cell(column_max(column)); }

}  // namespace model
