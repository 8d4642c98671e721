// Which students of the gradesheet a name or an I.D. of an import file
// names: letters in either case, blanks as normal_name writes them, and an
// I.D. of digits as the same number when a spreadsheet dropped its zeros.
#pragma once

#include <string_view>

namespace importer {

// The one student named; -1 for none, MATCHES_SEVERAL when more than one
// student is. By I.D. the exact I.D. first, then the same number.
constexpr int MATCHES_SEVERAL = -2;
int matching_student(std::string_view field, bool by_id);

// The same I.D.: equal in either case, or digits of the same number.
bool same_id(std::string_view a, std::string_view b);

// The same name: equal in either case once both are normal names.
bool same_name(std::string_view a, std::string_view b);

}  // namespace importer
