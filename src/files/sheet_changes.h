// What changed between two gradesheets, as a teacher would tell it: the
// entries of each student and column, students and columns added, removed
// or renamed, the Max-score and Scale lines and the key prefixes. Students
// are followed by I.D. and name and columns by key (or by description when
// the key changed), so a sort or a recalculation alone is no change.
#pragma once

#include <string>
#include <vector>

#include "model/gradesheet.h"

namespace files {

// One change: for an entry the student's I.D. and name, the column's key
// and description, the old and new text. A student's own fields have the
// column "Name" or "I.D."; a column's header lines have no student and the
// line ("Key", "Max-score", "Scale", "Description") as the name; a key
// prefix has the name "Key prefix", the prefix as column and its whole
// line as the texts. An added thing has an empty old text, a removed one
// an empty new text. Texts are trimmed.
struct SheetChange {
    std::string id;
    std::string name;
    std::string column;
    std::string description;
    std::string old_text;
    std::string new_text;
    bool operator==(const SheetChange&) const = default;
};

inline constexpr char CHANGE_NAME_COLUMN[] = "Name";
inline constexpr char CHANGE_ID_COLUMN[] = "I.D.";
inline constexpr char CHANGE_KEY_LINE[] = "Key";
inline constexpr char CHANGE_MAX_LINE[] = "Max-score";
inline constexpr char CHANGE_SCALE_LINE[] = "Scale";
inline constexpr char CHANGE_DESCRIPTION_LINE[] = "Description";
inline constexpr char CHANGE_KEY_PREFIX[] = "Key prefix";

// The changes that make before into after: key prefixes, then columns
// removed, added and changed, then students in the order of after (with
// the removed ones first).
std::vector<SheetChange> sheet_changes(const model::Gradesheet& before, const model::Gradesheet& after);

}  // namespace files
