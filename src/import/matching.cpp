/*
 * Finds the gradesheet row that a name or I.D. refers to by scanning the student rows with a
 * comparison suited to the field, and keeps no match and an ambiguous match apart as two negative
 * results.
 */
#include "import/matching.h"

#include <string>

#include "import/csv.h"
#include "import/line_check.h"
#include "model/gradesheet.h"
#include "model/letter_grades.h"
#include "text/text.h"

using model::NAME_WIDTH;

namespace importer {

namespace {

// Digits without their leading zeros ("00123" and "123" are one number).
std::string_view without_leading_zeros(std::string_view digits) {
    std::size_t first = digits.find_first_not_of('0');
    // All zeros leave one "0", so "000" equals "0"; comparing digits as text means a long I.D.
    // cannot overflow.
    return first == std::string_view::npos ? "0" : digits.substr(first);
}

std::string_view id_of(int student) { return text::trim_blanks(model::id_text(model::sheet.rows[student])); }

std::string_view name_of(int student) { return text::trim_blanks(model::name_area(model::sheet.rows[student])); }

// The one student that passes same; -1 for none, MATCHES_SEVERAL for more.
template <typename Same>
int the_one(Same same) {
    int found = -1;
    for (int student = 0; student < model::student_count(); ++student) {
        if (!same(student)) continue;
        if (found >= 0) return MATCHES_SEVERAL;
        found = student;
    }
    return found;
}

}  // namespace

bool same_id(std::string_view a, std::string_view b) {
    a = text::trim_blanks(a), b = text::trim_blanks(b);
    if (text::equal_ignoring_case(a, b)) return true;
    return all_digits(a) && all_digits(b) && without_leading_zeros(a) == without_leading_zeros(b);
}

bool same_name(std::string_view a, std::string_view b) {
    return text::equal_ignoring_case(normal_name(a), normal_name(b));
}

int matching_student(std::string_view field, bool by_id) {
    field = text::trim_blanks(field);
    // A blank field would otherwise match students whose own name or I.D. is blank.
    if (field.empty()) return -1;
    if (!by_id) return the_one([&](int student) { return same_name(name_of(student), field); });
    int exact = the_one([&](int student) { return text::equal_ignoring_case(id_of(student), field); });
    // MATCHES_SEVERAL returns here too, so the looser pass runs only when no I.D. is exactly
    // equal: with 123 and 00123 on the sheet, 123 finds its own student, but 0123 fits both below
    // and gives MATCHES_SEVERAL.
    if (exact != -1 || !all_digits(field)) return exact;
    return the_one([&](int student) { return all_digits(id_of(student)) && same_id(id_of(student), field); });
}

}  // namespace importer
