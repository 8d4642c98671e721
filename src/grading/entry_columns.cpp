/*
 * Reads student lines into rows of doubles, either directly or through a table of texts already
 * read. The table route serves a full recalculation: it is cleared once, then each row is read
 * once, which also appends the entries to their columns. Reading a student twice in one pass would
 * add the entries twice.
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

// Eight characters are read at once and the two of the next cell (every
// graded cell has one) masked off.
double remembered_entry(RememberedText* remembered, const char* cell) {
    std::uint64_t text;
    std::memcpy(&text, cell, sizeof text);
    if constexpr (std::endian::native == std::endian::little) text &= 0x0000FFFFFFFFFFFFULL;
    else text >>= 16;
    // The top 12 bits of the product pick one of 4096 slots. Two texts sharing a slot merely
    // replace each other and are read again, with the same result.
    RememberedText& slot = remembered[(text * 0x9E3779B97F4A7C15ULL) >> (64 - REMEMBERED_BITS)];
    if (slot.text != text) slot = {text, model::cell_missing(cell) ? NO_ENTRY : read_entry(cell)};
    return slot.value;
}

int graded_columns() { return std::min(model::graded_count(), MAX_GRADED_COLUMNS); }

const char* first_cell(int student) { return model::cells_start(model::student_line(student)); }

}  // namespace

void read_entry_row(int student, double* row) {
    const char* cell = first_cell(student);
    for (int c = 0, n = graded_columns(); c < n; ++c, cell = model::next_cell(cell))
        row[c] = model::cell_missing(cell) ? NO_ENTRY : read_entry(cell);
}

void begin_entry_reading(RememberedText* remembered, EntryColumns* columns) {
    std::fill(remembered, remembered + (1 << REMEMBERED_BITS), RememberedText{0, 0.0});
    if (columns != nullptr) std::fill(columns->count.begin(), columns->count.end(), 0);
}

void read_recalculated_row(RememberedText* remembered, int student, double* row, EntryColumns* columns) {
    const char* cell = first_cell(student);
    int n = graded_columns();
    for (int c = 0; c < n; ++c, cell = model::next_cell(cell)) row[c] = remembered_entry(remembered, cell);
    if (columns == nullptr) return;
    // Written always, kept only for an entry: no branch to mispredict.
    for (int c = 0; c < n; ++c) {
        // A missing entry is written but not counted, so the next student's value overwrites it:
        // 80, missing, 90 leaves 80, 90 and a count of 2.
        columns->value[c][columns->count[c]] = row[c];
        columns->count[c] += is_entry(row[c]);
    }
}

}  // namespace grading
