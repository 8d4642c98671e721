// Every student's entries read once for a full recalculation: the student
// computation takes each row as it is read, the column statistics take the
// same values column by column afterwards, so no cell's text is read twice.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/gradesheet.h"

namespace grading {

// A missing entry (characters 4 and 5 of its cell both blank).
constexpr double NO_ENTRY = std::numeric_limits<double>::quiet_NaN();
inline bool is_entry(double value) { return !std::isnan(value); }

// Each graded column's entries in row order (students without an entry
// left out) and their number.
struct EntryColumns {
    std::array<std::array<double, model::MAX_STUDENTS>, model::MAX_GRADED_COLUMNS> value;
    std::array<int, model::MAX_GRADED_COLUMNS> count;
};

// One student line's entries into row, one a graded column: the
// entry_value of every cell with an entry, NO_ENTRY for the others; with
// places also the places of each entry's exact decimal (read_entry).
void read_entry_row(int student, double* row, signed char* places = nullptr);

// A cell's value depends only on its six characters and the All Entries
// letters; a sheet holds few distinct texts, so each text is read once and
// its value (NO_ENTRY for a missing entry) looked up after, from one full
// recalculation to the next while the letters stay as they are.
constexpr int REMEMBERED_BITS = 14;
struct RememberedText {
    std::uint64_t text;  // the six characters, and above them its places + 1; 0 for none
    double value;
};
struct RememberedTexts {
    std::array<RememberedText, 1 << REMEMBERED_BITS> slot;
    std::array<double, model::GRADE_COUNT> letters;  // the All Entries letters they were read with
};

// read_entry_row within a full recalculation, after begin_entry_reading,
// while no cell or letter changes; with columns the entries are also added
// to them.
void begin_entry_reading(RememberedTexts& remembered, EntryColumns* columns);
void read_recalculated_row(RememberedTexts& remembered, int student, double* row, signed char* places,
                           EntryColumns* columns);

}  // namespace grading
