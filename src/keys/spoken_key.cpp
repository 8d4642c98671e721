/*
 * Turns the highlighted field of a keys-screen row into a sentence and, in the screen-reader mode,
 * hands it over with the field's screen position. The text is cut from the stored line at the
 * positions key_field gives, so what is spoken follows the same layout as what is stored.
 */
#include "keys/spoken_key.h"

#include <array>
#include <string_view>

#include "keys/key_rules.h"
#include "model/gradesheet.h"
#include "prompt/spoken.h"
#include "screen/screen_reader.h"

namespace keys {

namespace {

// In the order of the FIELD_ constants. A missing name would leave a null pointer for
// key_spoken_line to append.
constexpr std::array<const char*, FIELD_THRESHOLD_F + 1> FIELD_NAMES = {
    "Key prefix", "Description", "Max Grade", "# to drop", "% of Total Grade", "Optional grading flag",
    "Optional grading A", "Optional grading B", "Optional grading C", "Optional grading D", "Optional grading F"};

std::string field_text(std::string_view line, int field) {
    const KeyField& f = key_field(field);
    // A line too short for the field counts as blank; substr would throw if the start lay past its
    // end.
    if (line.size() < static_cast<std::size_t>(f.start + f.width)) return "";
    std::string_view text = line.substr(static_cast<std::size_t>(f.start), static_cast<std::size_t>(f.width));
    return std::string(text::trim_blanks(text));
}

// The key prefix and its description, as the line's name.
std::string line_name(int row) {
    if (row == KEYS_HEADER_ROW) return "Keys heading line.";
    // Tested before the line is read as a key, because the last line holds the totals text.
    if (row == model::key_line_count() - 1) return "New key prefix line.";
    const std::string& line = model::sheet.keys[static_cast<std::size_t>(row)];
    std::string name = field_text(line, FIELD_PREFIX);
    std::string description = field_text(line, FIELD_DESCRIPTION);
    return description.empty() ? name + "." : name + ", " + description + ".";
}

}  // namespace

std::string key_spoken_line(int row, int field) {
    std::string_view line = row == KEYS_HEADER_ROW ? std::string_view(model::sheet.keys_header)
                                                   : std::string_view(model::sheet.keys[static_cast<std::size_t>(row)]);
    std::string value = field_text(line, field);
    std::string words = line_name(row);
    words.append(" ").append(FIELD_NAMES[static_cast<std::size_t>(field)]).append(": ");
    words.append(value.empty() ? "blank" : value).append(".");
    // The value comes last, so a cut shortens it before the line or field name.
    return words.substr(0, prompt::SPOKEN_MOST);
}

void speak_key_focus(int row, int field, int screen_row) {
    if (!screen::screen_reader_on()) return;
    prompt::speak_focus(key_spoken_line(row, field), screen_row, key_field(field).highlight_start);
}

}  // namespace keys
