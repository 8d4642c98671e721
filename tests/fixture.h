// Builds small gradesheets straight through the model, so each test case
// stays a few lines: key prefix lines, columns, students and entries.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "app/program.h"
#include "editor/recalc_progress.h"
#include "files/file_version.h"
#include "grading/working_storage.h"
#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "prompt/notes.h"
#include "screen/memory_screen.h"

using namespace editor;
using namespace files;
using namespace model;
using namespace screen;
using namespace text;

namespace fixture {

// The grading's working storage the cases compute in: the program's, so a
// case may mix the screens' operations with whole gradesheet steps.
inline grading::GradingStorage& storage = app::program_storage();

// A fresh empty gradesheet on a fresh memory screen, calculation on, the
// recalculation progress on the message line as the program shows it, and
// no gradesheet file retrieved or saved yet, no note of an earlier case
// waiting.
inline void reset() {
    use_memory_screen();
    show_recalc_progress_on_message_line(fixture::storage);
    run_flags = RunFlags{};
    run_flags.menu_first = false;
    init_gradesheet();
    forget_file_version();
    prompt::forget_note();
}

inline void put_field_right(std::string& line, int last, std::string_view text) {
    line.replace(last + 1 - text.size(), text.size(), text);
}

// Sums the weights into Total % the way the edit-keys screen does.
inline void update_total_percent() {
    double total = 0.0;
    for (int j = 0; j < key_prefix_count(); ++j) {
        const KeyPrefix& line = sheet.keys[j];
        if (line[KP_WEIGHT + 3] != ' ' && !is_extra_credit(line))
            total += std::stod(line.substr(KP_WEIGHT - 1, 5));
    }
    sheet.total_percent = total;
}

struct KeySpec {
    std::string prefix;          // "HW-" or "Q-"
    std::string description;     // '*' extra credit, '#' no credit
    std::string max_grade;       // "10", "V", "A"
    std::string drop = "";       // "1"
    std::string weight = "";     // "40"
    bool percent_flag = false;   // optional grading on the key percentage
    std::string thresholds[5] = {"", "", "", "", ""};  // A B C D F
};

// Appends a key prefix line in front of the new-key line.
inline void add_key(const KeySpec& spec) {
    std::string line(KEY_LINE_WIDTH, ' ');
    std::string prefix = spec.prefix.size() == 2 ? " " + spec.prefix : spec.prefix;
    line.replace(0, 3, prefix);
    line.replace(8, spec.description.size(), spec.description);
    std::string max = spec.max_grade;
    if (max == "V" || (max.size() == 1 && max[0] >= 'A' && max[0] <= 'F')) max += ' ';
    if (!max.empty()) put_field_right(line, 33, max);
    if (!spec.drop.empty()) put_field_right(line, 40, spec.drop);
    if (!spec.weight.empty()) put_field_right(line, 47, spec.weight);
    if (spec.percent_flag) line[53] = '%';
    for (int i = 0; i < 5; ++i)
        if (!spec.thresholds[i].empty()) put_field_right(line, 59 + 5 * i, spec.thresholds[i]);
    sheet.keys.insert(sheet.keys.end() - 1, line);
    update_total_percent();
}

// Appends a graded column in front of Total; max is the Max-score cell text
// (for a fixed key prefix the prefix's Max Grade).
inline int add_column(std::string_view key, std::string_view max, std::string_view description = "") {
    int column = graded_count();
    insert_column_text(column, " " + align_right(key, 5), max, description);
    return column;
}

inline void set_scale(int column, std::string_view scale) { set_cell(sheet.scale_line, column, align_right(scale, 6)); }

// Adds a student line in front of the new-student line; returns its index.
inline int add_student(std::string_view name) {
    int at = new_student_row();
    sheet.rows.insert(sheet.rows.begin() + at, std::string(line_width(), ' '));
    sheet.rows[at].replace(sheet.id_width, NAME_WIDTH, pad_right(name, NAME_WIDTH));
    return at;
}

inline void set_entry(int student, int column, std::string_view text) {
    set_cell(sheet.rows[student], column, align_right(text, 6));
}

inline std::string cell(int row, int column) { return std::string(cell_text(sheet.rows[row], column)); }

// Goes on with gradesheet steps until the program waits for a key it was
// not given (false) or a step reports quit (true).
inline bool steps_until_idle() {
    try {
        while (app::gradesheet_step() != CODE_ESC) {
        }
        return true;
    } catch (const KeysExhausted&) {
        return false;
    }
}

}  // namespace fixture
