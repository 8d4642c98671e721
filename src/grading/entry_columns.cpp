/*
 * Turns a student's graded cells into numbers, with NO_ENTRY for a missing one. A plain row read
 * parses every cell; within a full recalculation the cell's six characters are looked up in the
 * caller's table and parsed only on a miss. begin_entry_reading has to run before the first such
 * row, since it empties the table when the letter values have changed and zeroes the column counts
 * that later rows append to.
 */
#include "grading/entry_columns.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "grading/entry_read.h"

using model::MAX_GRADED_COLUMNS;

namespace grading {

namespace {

constexpr std::uint64_t SIX_CHARACTERS = 0x0000FFFFFFFFFFFFULL;
constexpr int PLACES_SHIFT = 56;

double read_cell(const char* cell, signed char& places) {
    places = NO_PLACES;
    return model::cell_missing(cell) ? NO_ENTRY : read_entry(cell, places);
}

// Eight characters are read at once and the two of the next cell (every
// graded cell has one) masked off.
double remembered_entry(RememberedText* remembered, const char* cell, signed char& places) {
    std::uint64_t text;
    std::memcpy(&text, cell, sizeof text);
    if constexpr (std::endian::native == std::endian::little) text &= SIX_CHARACTERS;
    else text >>= 16;
    // The product's top 14 bits pick one of 16384 slots. Texts that share a slot replace each
    // other, and comparing all six characters keeps one from taking the other's value.
    RememberedText& slot = remembered[(text * 0x9E3779B97F4A7C15ULL) >> (64 - REMEMBERED_BITS)];
    if ((slot.text & SIX_CHARACTERS) != text) {
        double value = read_cell(cell, places);
        // Adding one stores NO_PLACES (-1) as 0, so no sign bits spread over the text; one place
        // is stored as 2.
        slot = {text | static_cast<std::uint64_t>(places + 1) << PLACES_SHIFT, value};
        return value;
    }
    places = static_cast<signed char>(static_cast<int>(slot.text >> PLACES_SHIFT) - 1);
    return slot.value;
}

int graded_columns() { return std::min(model::graded_count(), MAX_GRADED_COLUMNS); }

const char* first_cell(int student) { return model::cells_start(model::student_line(student)); }

}  // namespace

void read_entry_row(int student, double* row, signed char* places) {
    const char* cell = first_cell(student);
    signed char unused;
    for (int c = 0, n = graded_columns(); c < n; ++c, cell = model::next_cell(cell))
        row[c] = read_cell(cell, places != nullptr ? places[c] : unused);
}

void begin_entry_reading(RememberedTexts& remembered, EntryColumns* columns) {
    const auto& letters = model::sheet.letters.threshold[0];
    if (remembered.letters != letters) {
        remembered.slot.fill(RememberedText{0, 0.0});
        remembered.letters = letters;
    }
    if (columns != nullptr) std::fill(columns->count.begin(), columns->count.end(), 0);
}

void read_recalculated_row(RememberedTexts& remembered, int student, double* row, signed char* places,
                           EntryColumns* columns) {
    const char* cell = first_cell(student);
    int n = graded_columns();
    RememberedText* slots = remembered.slot.data();
    if (columns == nullptr) {
        for (int c = 0; c < n; ++c, cell = model::next_cell(cell)) row[c] = remembered_entry(slots, cell, places[c]);
        return;
    }
    // Written always, kept only for an entry: no branch to mispredict.
    for (int c = 0; c < n; ++c, cell = model::next_cell(cell)) {
        double value = remembered_entry(slots, cell, places[c]);
        row[c] = value;
        int& count = columns->count[c];
        // A missing entry is written too but leaves count alone, so the next row overwrites it;
        // count must be below MAX_STUDENTS even then.
        columns->value[c][count] = value;
        count += is_entry(value);
    }
}

}  // namespace grading
