/*
 * Decides whether text typed into one field of a key prefix line, or of the keys header line, may
 * be stored, and then stores it. check_key_value picks the rules by row and field and may rewrite
 * the text into its stored form; store_key_value expects exactly that text, so a check must come
 * first. Checks read the open gradesheet, and storing changes it: key lines, column prefixes, the
 * Max-score line and the keys-changed flag. Storing a description or weight, and removing a line,
 * go on to recompute_key_totals, which keeps the new-key line's text, Total % and the headings in
 * step.
 */
#include "keys/key_rules.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "model/letter_grades.h"
#include "prompt/messages.h"

using model::DESCRIPTION_WIDTH;
using model::KP_DESCRIPTION;
using model::KP_DROP;
using model::KP_FLAG;
using model::KP_MAX_GRADE;
using model::KP_PREFIX;
using model::KP_THRESHOLDS;
using model::KP_THRESHOLD_WIDTH;
using model::KP_WEIGHT;
using model::KeyPrefix;
using prompt::ACCEPTED;
using prompt::MSG_DESCRIPTION_LENGTH;
using prompt::MSG_DROP;
using prompt::MSG_FLAG;
using prompt::MSG_LETTER;
using prompt::MSG_MAX_GRADE;
using prompt::MSG_NO_CREDIT;
using prompt::MSG_NO_OPTIONAL;
using prompt::MSG_ONE_ENTRY;
using prompt::MSG_PERCENT;
using prompt::MSG_PREFIX_EXISTS;
using prompt::MSG_PREFIX_FORM;
using prompt::MSG_RANGE_9999;
using prompt::MSG_TOO_LONG;
using prompt::MSG_VARIABLE;

namespace keys {

namespace {

// A threshold is stored in the last four positions of its cell; the whole
// cell is highlighted.
constexpr KeyField threshold_field(int n) {
    int cell = KP_THRESHOLDS + KP_THRESHOLD_WIDTH * n;
    return {cell + 1, 4, false, cell, KP_THRESHOLD_WIDTH, 4};
}

// Indexed by the FIELD_ constants, so the order must match theirs. The prefix takes 3 typed
// characters but owns 7 positions, so storing it also blanks the 4 positions after it. The longest
// typed text never exceeds the stored width, which lets write_field keep the line's length.
constexpr std::array<KeyField, 11> FIELDS = {{
    {KP_PREFIX, 7, true, KP_PREFIX, 3, 3},
    {KP_DESCRIPTION, DESCRIPTION_WIDTH, true, KP_DESCRIPTION, DESCRIPTION_WIDTH, DESCRIPTION_WIDTH},
    {KP_MAX_GRADE, 5, false, KP_MAX_GRADE, 5, 5},
    {KP_DROP, 4, false, KP_DROP, 4, 1},
    {KP_WEIGHT, 4, false, KP_WEIGHT, 4, 4},
    {KP_FLAG, 1, false, KP_FLAG, 1, 1},
    threshold_field(0),
    threshold_field(1),
    threshold_field(2),
    threshold_field(3),
    threshold_field(4),
}};

bool is_upper(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// Holds because the five thresholds are the last fields.
bool is_threshold(int field) { return field >= FIELD_THRESHOLD_A; }

// Brings the text to three characters: "t-" gets a leading blank and becomes " T-", while "ab-"
// becomes "AB-". A duplicate is looked for before the form is checked. The text may already be
// altered when a message is returned, so it is usable only after ACCEPTED.
int check_prefix(std::string& text) {
    if (text.size() > 3) return MSG_PREFIX_FORM;
    if (text.size() == 2) text.insert(text.begin(), ' ');
    for (std::size_t i = 0; i < 2 && i < text.size(); ++i) text[i] = text::upper_ascii(text[i]);
    // A one-character text has no second and third character; NULs stand
    // in for them so that it matches no prefix and fails the form check.
    std::string three = text;
    three.resize(3, '\0');
    // The new-key line belongs to the list too: three blanks already exist.
    if (model::find_key_prefix(three) >= 0 || std::string_view(model::sheet.keys.back()).substr(0, 3) == three)
        return MSG_PREFIX_EXISTS;
    // The form is a blank or capital, then a capital, then '-': "A1-" fails on its second
    // character.
    if (!(three[0] == ' ' || is_upper(three[0])) || !is_upper(three[1]) || three[2] != '-')
        return MSG_PREFIX_FORM;
    text = three;
    return ACCEPTED;
}

// The credit-kind rules come first, so a no-credit or extra-credit key
// prefix is refused for what it is before any form check.
int check_credit_kind(const KeyPrefix& key, int field, char first) {
    // A description starting with '#' is refused while the line has a weight, and one starting
    // with '*' or '#' while anything stands from the thresholds on. Those fields must be blanked
    // first.
    bool starred = first == '*' || first == '#';
    if (field == FIELD_DESCRIPTION && first == '#' && !text::is_blank(std::string_view(key).substr(KP_WEIGHT, 4)))
        return MSG_NO_CREDIT;
    // From # to Drop on, a no-credit line refuses even a blank, since this runs before
    // check_field_value accepts one.
    if (field >= FIELD_DROP && model::is_no_credit(key)) return MSG_NO_CREDIT;
    if (field == FIELD_DESCRIPTION && starred && !text::is_blank(std::string_view(key).substr(KP_THRESHOLDS)))
        return MSG_NO_OPTIONAL;
    if (field >= FIELD_FLAG && (model::is_extra_credit(key) || model::is_no_credit(key))) return MSG_NO_OPTIONAL;
    return ACCEPTED;
}

int check_description(const KeyPrefix& key, const std::string& text) {
    if (model::is_variable_max(key) && text[0] == '*') return MSG_VARIABLE;
    if (static_cast<int>(text.size()) > DESCRIPTION_WIDTH) return MSG_DESCRIPTION_LENGTH;
    // A '*' description is allowed only while at most one graded column uses the prefix.
    if (text[0] == '*' && model::count_prefix_columns(std::string_view(key).substr(0, 3)) > 1) return MSG_ONE_ENTRY;
    return ACCEPTED;
}

// Keeps a variable Max Grade and a drop count above 3 from meeting on one line, whichever is typed
// second: with 4 stored in # to Drop, 'V' is refused, and with 'V' stored, a drop of 4 is refused.
// An extra-credit line refuses 'V' as well.
int check_variable_rules(const KeyPrefix& key, int field, std::string& text) {
    if (text[0] == 'v') text[0] = 'V';
    char drop = key[KP_DROP + 3];  // the # to Drop's last digit
    if (field == FIELD_MAX_GRADE && text[0] == 'V' && ((is_digit(drop) && drop > '3') || model::is_extra_credit(key)))
        return MSG_VARIABLE;
    if (field == FIELD_DROP && model::is_variable_max(key) && !(text[0] == ' ' || (text[0] >= '0' && text[0] <= '3')))
        return MSG_VARIABLE;
    return ACCEPTED;
}

// A letter grade, or 'V' for a Max Grade. Returns ACCEPTED, the letter
// message, or -2 when the text is no letter form and goes on to the number check.
constexpr int NOT_A_LETTER = -2;

// A first character outside ABCDFV, as in "95", goes on to the number check. Once the first letter
// fits, the answer is final: "A" is stored as "A ", and "ABC" gets the letter message.
int check_letter_form(std::string& text, bool variable_allowed) {
    text::upcase_grade_letter(text);
    if (std::string_view("ABCDFV").find(text[0]) == std::string_view::npos) return NOT_A_LETTER;
    if (text.size() == 1) text += ' ';
    if (text.size() != 2) return MSG_LETTER;
    if (model::letter_to_percent(text, 0) != -1.0) return ACCEPTED;
    if (variable_allowed && text[0] == 'V') return ACCEPTED;
    return MSG_LETTER;
}

int number_message(int field, bool header) {
    switch (field) {
        case FIELD_MAX_GRADE: return MSG_MAX_GRADE;
        case FIELD_DROP: return MSG_DROP;
        case FIELD_WEIGHT: return MSG_PERCENT;
        default: return header ? MSG_PERCENT : MSG_RANGE_9999;
    }
}

// No lower bound is tested for a sign, because check_number has already refused every character
// but digits and points. Only the Max Grade refuses zero. The default case is the thresholds: up
// to 100 on the header line, up to 9999 on a key line.
bool number_in_range(int field, bool header, double value, int points) {
    switch (field) {
        case FIELD_MAX_GRADE: return value != 0.0 && value <= 9999;
        case FIELD_DROP: return value <= 9 && points == 0;
        case FIELD_WEIGHT: return value <= 100;
        default: return value <= (header ? 100 : 9999);
    }
}

// "12.5" passes as a weight; "1.2.3" fails on its second point, and a blank among the digits fails
// as a non-digit.
int check_number(int field, bool header, const std::string& text) {
    int points = 0;
    for (char ch : text) {
        if (ch == '.') ++points;
        else if (!is_digit(ch)) return number_message(field, header);
    }
    if (points > 1) return number_message(field, header);
    if (!number_in_range(field, header, text::parse_number(text), points)) return number_message(field, header);
    return ACCEPTED;
}

// Fields 2-10; key is null on the keys header line, where only the length,
// blank, letter and number rules apply.
int check_field_value(const KeyPrefix* key, int field, std::string& text) {
    if (static_cast<int>(text.size()) > FIELDS[field].most_typed) return MSG_TOO_LONG;
    // A single blank clears the field, so it must be accepted before the letter, flag and number
    // checks, which would refuse it.
    if (text == " ") return ACCEPTED;
    if (key) {
        int message = check_variable_rules(*key, field, text);
        if (message != ACCEPTED) return message;
    }
    // Letters are tried for thresholds on the header line only. On a key line "B" falls through to
    // the number check and is refused there.
    if (field == FIELD_MAX_GRADE || (!key && is_threshold(field))) {
        // A 'V' label would give an optional-grading column no value, so
        // 'V' is a letter form of the Max Grade only.
        int message = check_letter_form(text, field == FIELD_MAX_GRADE);
        if (message != NOT_A_LETTER) return message;
    }
    if (field == FIELD_FLAG) return text == "%" ? ACCEPTED : MSG_FLAG;
    return check_number(field, key == nullptr, text);
}

// Graded columns refer to their key line by the prefix text alone, so every column with the old
// prefix has to change along with the line.
void rename_columns(std::string_view old_prefix, std::string_view new_prefix) {
    for (int k = 0; k < model::graded_count(); ++k)
        if (model::column_prefix(k) == old_prefix) model::set_column_prefix(k, new_prefix);
}

void propagate_max_grade(std::string_view prefix, const std::string& text) {
    std::string value = text::align_right(text, 5);
    for (int k = 0; k < model::graded_count(); ++k)
        if (model::column_prefix(k) == prefix) model::set_cell_last_five(model::sheet.max_line, k, value);
}

// Replaces exactly the field's width, so the fields after it keep their positions.
void write_field(std::string& line, int field, const std::string& text) {
    const KeyField& f = FIELDS[field];
    std::string value = f.left_aligned ? text::pad_right(text, f.width) : text::align_right(text, f.width);
    line.replace(f.start, f.width, value);
}

std::string totals_text(int no_credit, double total, double extra) {
    char text[128];
    if (no_credit > 0) std::snprintf(text, sizeof text, "%9d No-credit-keys           ", no_credit);
    else std::snprintf(text, sizeof text, "%35s", "");
    // Both forms are cut to 34 characters, so Total % starts at the same position with or without
    // a no-credit count. A total of 90 with 5 extra reads "Total %  90.0 (+   5.0 Extra Credit)";
    // with a total of 0 the extra credit is not shown either.
    std::string out(text, 34);
    if (total != 0.0) {
        if (extra > 0.0)
            std::snprintf(text, sizeof text, " Total %% %5.1f (+ %5.1f Extra Credit)", total, extra);
        else
            std::snprintf(text, sizeof text, " Total %% %5.1f", total);
        out += text;
    }
    return out;
}

}  // namespace

const KeyField& key_field(int field) { return FIELDS[field]; }

int check_key_value(int row, int field, std::string& text) {
    if (row == KEYS_HEADER_ROW) return check_field_value(nullptr, field, text);
    if (field == FIELD_PREFIX) return check_prefix(text);
    const KeyPrefix& key = model::sheet.keys[row];
    // Passes the first character as typed, before any check rewrites the text.
    int message = check_credit_kind(key, field, text[0]);
    if (message != ACCEPTED) return message;
    if (field == FIELD_DESCRIPTION) return check_description(key, text);
    return check_field_value(&key, field, text);
}

void store_key_value(int row, int field, const std::string& text, bool just_added) {
    if (row == KEYS_HEADER_ROW) {
        write_field(model::sheet.keys_header, field, text);
        model::run_flags.keys_changed = true;
        return;
    }
    KeyPrefix& line = model::sheet.keys[row];
    if (field == FIELD_PREFIX) {
        // The old prefix must be copied before write_field overwrites it, or the columns to rename
        // could not be found. This branch returns without setting the keys-changed flag.
        std::string old_prefix = line.substr(0, 3);
        if (!just_added && old_prefix != "   ") rename_columns(old_prefix, text);
        write_field(line, field, text);
        return;
    }
    write_field(line, field, text);
    // Neither 'V' nor a blank is a maximum: the columns keep their own.
    if (field == FIELD_MAX_GRADE && text[0] != 'V' && !text::is_blank(text))
        propagate_max_grade(std::string_view(line).substr(0, 3), text);
    model::run_flags.keys_changed = true;
    if (field == FIELD_DESCRIPTION || field == FIELD_WEIGHT) recompute_key_totals();
}

// Sums the weights of all lines but the last, which is the new-key line and receives the result.
// Extra credit is summed apart: weights of 40 and 50 plus an extra 5 give a Total % of 90. If only
// extra-credit lines have weights, the total stays 0, which means points mode.
void recompute_key_totals() {
    double total = 0.0;
    double extra = 0.0;
    int no_credit = 0;
    for (int j = 0; j < model::key_prefix_count(); ++j) {
        const KeyPrefix& line = model::sheet.keys[j];
        if (model::is_no_credit(line)) ++no_credit;
        // Weights are stored right-aligned, so a blank last position means there is none.
        if (line[KP_WEIGHT + 3] == ' ') continue;
        // The blank before the field is read with it.
        double weight = text::parse_number(std::string_view(line).substr(KP_WEIGHT - 1, 5));
        if (weight < 0.0) continue;  // not a number: counts for nothing
        (model::is_extra_credit(line) ? extra : total) += weight;
    }
    model::sheet.total_percent = total;
    KeyPrefix& new_key = model::sheet.keys.back();
    // Padded to the line's present size, so the new-key line keeps its width.
    new_key = text::pad_right(totals_text(no_credit, total, extra), new_key.size());
    std::string_view heading = total == 0.0 ? " Point" : " Grade";
    model::set_cell(model::sheet.max_line, model::total_column(), heading);
    model::set_cell(model::sheet.scale_line, model::estimate_column(), heading);
}

// The new-key line is not examined, so a gradesheet without key prefixes gives -1.
int first_missing_max_grade() {
    for (int j = 0; j < model::key_prefix_count(); ++j)
        if (!model::max_grade_assigned(model::sheet.keys[j])) return j;
    return -1;
}

// The row must be a real key prefix, not the new-key line: recompute_key_totals writes into
// whatever line is last. Removing a 10% line from a total of 100 leaves 90 and sets the flag;
// removing a line without a weight leaves the flag as it was.
void remove_key_prefix(int row) {
    double before = model::sheet.total_percent;
    model::sheet.keys.erase(model::sheet.keys.begin() + row);
    recompute_key_totals();
    // A weight leaving the Total % can switch between percentage and points
    // mode, which changes every computed cell.
    if (model::sheet.total_percent != before) model::run_flags.keys_changed = true;
}

}  // namespace keys
