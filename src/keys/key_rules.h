// The rules of the key prefix fields: checking a typed value, storing it
// with its effects on the gradesheet's header lines, and the key totals.
#pragma once

#include <string>

#include "model/gradesheet.h"
#include "prompt/messages.h"

namespace keys {

// Fields of a key prefix line as the edit-keys screen numbers them.
constexpr int FIELD_PREFIX = 0;
constexpr int FIELD_DESCRIPTION = 1;
constexpr int FIELD_MAX_GRADE = 2;
constexpr int FIELD_DROP = 3;
constexpr int FIELD_WEIGHT = 4;
constexpr int FIELD_FLAG = 5;
constexpr int FIELD_THRESHOLD_A = 6;
constexpr int FIELD_THRESHOLD_F = model::LAST_KEYS_FIELD;

// The keys-screen row that stands for the keys header line.
constexpr int KEYS_HEADER_ROW = -1;

struct KeyField {
    int start;            // first stored position
    int width;            // stored positions
    bool left_aligned;
    int highlight_start;  // what the screen shows in reverse video
    int highlight_width;
    int most_typed;       // longest accepted text
};

const KeyField& key_field(int field);

// Checks text (at least one character) typed into field of keys-screen row
// (KEYS_HEADER_ROW or a key list index). Returns ACCEPTED, with text
// turned into its stored form, or the number of the message to show.
int check_key_value(int row, int field, std::string& text);

// Stores a checked value. just_added: the line was created for this value,
// so there are no columns to rename.
void store_key_value(int row, int field, const std::string& text, bool just_added);

// Rewrites the totals text of the new-key line, Total % and the Point/Grade
// headings of the Total and Est. columns.
void recompute_key_totals();

// Index of the first key prefix without a Max Grade, -1 when all have one.
int first_missing_max_grade();

// Releases key prefix line row (no column may use it) and updates the
// totals; a changed Total % sets the keys-changed flag.
void remove_key_prefix(int row);

}  // namespace keys
