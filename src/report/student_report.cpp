/*
 * Composes one student's progress report: heading, name, missing work, a block for each key, the
 * grade and, on request, the needed score. One call computes the student's figures, and the
 * functions that add blocks only read them, so it has to come first. A key's columns form a linked
 * list, from first_column through next_column to NO_COLUMN, and the loops over a key's columns
 * follow it. Whether the sheet is in percentage mode decides several of the sentences.
 */
#include "report/student_report.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "editor/needed_score.h"
#include "grading/compute.h"
#include "grading/grade_values.h"
#include "grading/key_figures.h"
#include "grading/needed_score.h"
#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "model/letter_grades.h"
#include "print/summary.h"

using grading::KeyFigures;
using grading::NO_COLUMN;
using grading::StudentFigures;
using model::KeyPrefix;
using print::DropMarks;

namespace report {

namespace {

// An index into model::LETTER_NAMES, which holds two characters a letter, the best first.
constexpr int LOWEST_LETTER = 13;  // F; F- is never given
constexpr int NO_GRADE_CELL = 5;   // optional grading reached no threshold

// What the functions below share about one student. storage and options are references and must
// outlive it; figures is its own and is filled after construction.
struct Student {
    grading::GradingStorage& storage;
    int row;
    StudentFigures figures;
    const ReportOptions& options;
};

std::string_view entry_cell(const Student& s, int column) {
    return model::cell_text(model::student_line(s.row), column);
}

std::string column_name(int column) {
    std::string key = trimmed(model::column_key(column));
    std::string description = trimmed(model::column_description(column));
    return description.empty() ? key : key + " " + description;
}

// Plain text of a key prefix line's description, without the '*' or '#'
// that marks extra or no credit.
std::string key_description(const KeyPrefix& line, const KeyFigures& key) {
    std::string description = trimmed(std::string_view(line).substr(model::KP_DESCRIPTION, model::DESCRIPTION_WIDTH));
    // The mark is taken off only where the credit says there is one: "*Bonus" of an extra credit
    // key becomes "Bonus".
    if (key.credit != grading::KEY_CREDIT && !description.empty()) description = trimmed(description.substr(1));
    // A description that is blank, or was only the mark, falls back on the line's first three
    // characters.
    return description.empty() ? trimmed(std::string_view(line).substr(0, 3)) : description;
}

void add_student_lines(Document& d, const Student& s) {
    std::string_view line = model::student_line(s.row);
    add_text(d, BlockKind::HEADING, "Student: " + trimmed(model::name_area(line)));
    std::string id = trimmed(model::id_text(line));
    if (!id.empty()) add_text(d, BlockKind::TEXT, "I.D.: " + id);
}

// Goes key by key and then along each key's columns, so the missing work is named in the same
// order as the tables further down.
void add_missing_line(Document& d, const Student& s) {
    std::vector<std::string> missing;
    const StudentFigures& f = s.figures;
    // Extra credit is never due, so its empty entries are not missing work.
    for (int j = 0; j < f.key_count; ++j)
        if (f.keys[j].credit != grading::KEY_EXTRA_CREDIT)
            for (int c = f.keys[j].first_column; c != NO_COLUMN; c = f.next_column[c])
                if (model::cell_missing(entry_cell(s, c))) missing.push_back(column_name(c));
    // Without missing work the loop below adds nothing and the sentence stands; otherwise the
    // names follow, as in "2 missing: H1 Essay, H2 Map".
    std::string text = missing.empty() ? "No missing work." : std::to_string(missing.size()) + " missing: ";
    for (std::size_t i = 0; i < missing.size(); ++i) text += (i > 0 ? ", " : "") + missing[i];
    add_text(d, BlockKind::TEXT, text);
}

// Collects the phrases that apply and joins them: weight 40, maximum 100 and one drop give "40 %
// of the Total Grade; max grade 100; the lowest 1 dropped."
std::string rules_text(const KeyPrefix& line, const KeyFigures& key) {
    std::vector<std::string> parts;
    if (model::percentage_mode() && key.credit == grading::KEY_CREDIT)
        parts.push_back(short_number(key.weight) + " % of the Total Grade");
    if (model::percentage_mode() && key.credit == grading::KEY_EXTRA_CREDIT && key.weight > 0.0)
        parts.push_back("up to " + short_number(key.weight) + " % extra");
    std::string max = trimmed(std::string_view(line).substr(model::KP_MAX_GRADE, 5));
    parts.push_back("max grade " + (key.kind == grading::KEY_VARIABLE ? std::string("per column") : max));
    if (key.to_drop > 0) parts.push_back("the lowest " + std::to_string(key.to_drop) + " dropped");
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? "; " : "") + parts[i];
    // The maximum is pushed unconditionally, so there is a first character. A digit stays as it
    // is; "max" becomes "Max".
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}

// One scaled column is enough to give the key's whole table its two scale columns.
bool key_scaled(const Student& s, const KeyFigures& key) {
    for (int c = key.first_column; c != NO_COLUMN; c = s.figures.next_column[c])
        if (!model::cell_unscaled(model::column_scale(c))) return true;
    return false;
}

// One row of the table, with 5 cells, or 7 when scaled; this must agree with the columns
// add_entries_table sets up. marks passes from row to row, so each entry is to be handled once, in
// the order of the list.
std::vector<std::string> entry_row(const Student& s, const KeyFigures& key, int column, bool scaled, DropMarks& marks) {
    std::string_view cell = entry_cell(s, column);
    std::vector<std::string> row = {trimmed(model::column_key(column)), trimmed(model::column_description(column)),
                                    trimmed(cell), trimmed(model::column_max(column))};
    std::string note = key.credit == grading::KEY_EXTRA_CREDIT ? "" : "missing";
    std::string adjusted_text;
    if (!model::cell_missing(cell)) {
        double adjusted = grading::apply_scale(grading::entry_value(cell), column, 0);
        bool letter = model::is_letter_grade_cell(cell);
        // A letter entry is shown as a letter again after scaling, a number with two decimals.
        adjusted_text = letter ? trimmed(grading::letter_for_value(0, adjusted)) : formatted("%.2f", adjusted);
        // Dropping is decided on the scaled value, not the score as typed, and also when the table
        // has no scale columns. A filled entry loses the "missing" note here.
        note = print::take_drop_mark(key, marks, adjusted, column) ? "dropped" : "";
    }
    if (scaled) {
        // In a table with scale columns, a column without a scale leaves both cells blank, so the
        // note still falls under its own heading.
        bool unscaled = model::cell_unscaled(model::column_scale(column));
        row.push_back(unscaled ? "" : trimmed(model::column_scale(column)));
        row.push_back(unscaled ? "" : adjusted_text);
    }
    row.push_back(note);
    return row;
}

void add_entries_table(Document& d, const Student& s, const KeyFigures& key) {
    bool scaled = key_scaled(s, key);
    Table table;
    table.columns = {{"Key", 6, Align::LEFT}, {"Description", 20, Align::LEFT}, {"Score", 6, Align::RIGHT},
                     {"Max", 6, Align::RIGHT}};
    // Between Max and the note, where entry_row puts the matching cells.
    if (scaled) table.columns.insert(table.columns.end(), {{"Scale", 6, Align::RIGHT}, {"Scaled", 7, Align::RIGHT}});
    table.columns.push_back({"", 7, Align::LEFT});
    // Fresh for each key, so drops marked in one key do not count in the next.
    DropMarks marks;
    for (int c = key.first_column; c != NO_COLUMN; c = s.figures.next_column[c])
        table.rows.push_back(entry_row(s, key, c, scaled, marks));
    add_table(d, std::move(table));
}

// Cuts the grade's name out of the header line at the character position of that threshold cell,
// each cell being KP_THRESHOLD_WIDTH wide.
std::string grade_cell_label(int cell) {
    auto at = static_cast<std::size_t>(model::KP_THRESHOLDS + model::KP_THRESHOLD_WIDTH * cell);
    return trimmed(std::string_view(model::sheet.keys_header).substr(at, model::KP_THRESHOLD_WIDTH));
}

// What optional grading made of the student's entries: the measure it
// compared with the thresholds, the grade reached and its value, and with
// points the same carried over all the key prefix's columns.
std::string optional_sentence(const KeyFigures& key) {
    // A score of 45 out of 60 is 75 %; a maximum of 0 gives 0 % and no division.
    double percent = key.maximum > 0.0 ? key.score * 100.0 / key.maximum : 0.0;
    std::string measure = key.percent_flag ? formatted("%.2f %%", percent) : formatted("%.2f points", key.score);
    std::string text = "Optional grading: " + measure;
    if (key.grade_cell < 0 || key.grade_cell >= NO_GRADE_CELL) text += " reach no grade, worth 0 %";
    else text += " reach the grade " + grade_cell_label(key.grade_cell) + ", worth " + short_number(key.grade) + " %";
    // Only for points with some columns not yet counted: 30 points from 3 of 4 columns carry over
    // to 4 * 30 / 3 = 40 points.
    if (!key.percent_flag && key.counted < key.column_count) {
        double carried = key.column_count * key.score / key.counted;
        text += formatted("; at the same rate over all %d columns, %.2f points, it would be worth ", key.column_count,
                          carried) + short_number(key.extrapolated) + " %";
    }
    return text + ".";
}

std::string key_result(const std::string& name, const KeyFigures& key) {
    // The order of these tests matters: keys without columns, credit or counted entries leave
    // first, so no percentage is printed for them. Optional grading comes before the letter and
    // point forms, since its percentage is the grade's worth and not score over maximum.
    if (key.first_column == NO_COLUMN) return name + ": no columns yet.";
    if (key.credit == grading::KEY_NO_CREDIT) return name + ": no credit, not counted in the grade.";
    if (key.counted == 0) return name + ": nothing counted yet.";
    std::string percent = formatted("%.2f %%", key.percent);
    if (key.optional && model::percentage_mode()) return name + ": " + percent + " by optional grading.";
    if (key.kind == grading::KEY_LETTER)
        return name + ": " + percent + ", the average of " + std::to_string(key.counted) +
               (key.counted == 1 ? " grade." : " grades.");
    return name + ": " + percent + formatted(" (%.2f of %.2f).", key.score, key.maximum);
}

void add_key_block(Document& d, const Student& s, int j) {
    const KeyFigures& key = s.figures.keys[static_cast<std::size_t>(j)];
    const KeyPrefix& line = model::sheet.keys[static_cast<std::size_t>(j)];
    std::string name = key_description(line, key);
    std::string title = name + " (" + trimmed(std::string_view(line).substr(0, 3)) + ")";
    if (key.credit == grading::KEY_EXTRA_CREDIT) title += ", extra credit";
    if (key.credit == grading::KEY_NO_CREDIT) title += ", no credit";
    add_text(d, BlockKind::HEADING, title);
    add_text(d, BlockKind::TEXT, rules_text(line, key));
    if (key.first_column != NO_COLUMN) add_entries_table(d, s, key);
    add_text(d, BlockKind::TEXT, key_result(name, key));
    // counted > 0 also keeps optional_sentence from dividing by zero when it carries the score
    // over all columns.
    if (key.optional && key.counted > 0 && model::percentage_mode() && key.credit == grading::KEY_CREDIT)
        add_text(d, BlockKind::TEXT, optional_sentence(key));
}

std::string letter_text(const StudentFigures& f) {
    std::string letter = trimmed(std::string_view(f.letter.data(), 2));
    return letter.empty() ? "none" : letter;
}

void add_grade_block(Document& d, const StudentFigures& f) {
    add_text(d, BlockKind::HEADING, "Grade");
    std::string total = computed_cell_text(f.total), estimate = computed_cell_text(f.estimate);
    if (model::percentage_mode()) {
        add_text(d, BlockKind::TEXT, "Total Grade: " + total + " %");
        add_text(d, BlockKind::TEXT, "Estimated Total Grade: " + estimate + " %");
    } else {
        add_text(d, BlockKind::TEXT, "Total points: " + total);
        if (f.earned_possible != 0.0) add_text(d, BlockKind::TEXT, formatted("Percent: %.1f %%", f.capped_total));
        add_text(d, BlockKind::TEXT, "Estimated Total points: " + estimate);
    }
    add_text(d, BlockKind::TEXT, "Letter grade: " + letter_text(f));
    // Compares the printed texts, not the numbers, so the explanation appears only when the reader
    // can see a difference.
    if (total != estimate)
        add_text(d, BlockKind::TEXT, "The estimate carries the rate so far over the work still to come.");
}

// The next letter above the student's (the lowest letter for a student
// without one), skipping grades blanked in the Total Grade column; -1 above A+.
int next_letter_up(const StudentFigures& f) {
    std::string_view letter(f.letter.data(), 2);
    // One past the lowest letter, so for a student without a letter the search upwards begins at F
    // itself.
    int current = LOWEST_LETTER + 1;
    for (int i = 0; i <= LOWEST_LETTER; ++i)
        if (model::LETTER_NAMES.substr(static_cast<std::size_t>(2 * i), 2) == letter) current = i;
    // Lower indexes are better letters, and a threshold of -1.0 marks a blanked one: from index 4
    // with index 3 blanked, the answer is 2.
    for (int i = current - 1; i >= 0; --i)
        if (model::sheet.letters.threshold[1][static_cast<std::size_t>(i)] != -1.0) return i;
    return -1;
}

void add_needed_line(Document& d, Student& s) {
    int column = s.options.needed_column;
    int up = next_letter_up(s.figures);
    // The student has the top letter, or those above are all blanked, so there is no target to
    // compute and the report says so.
    if (up < 0) {
        add_text(d, BlockKind::TEXT, "No letter grade lies above " + letter_text(s.figures) + ".");
        return;
    }
    double target = 0.0;
    std::string name;
    // Turns the letter into the target total and the name that the note prints.
    editor::read_target(model::LETTER_NAMES.substr(static_cast<std::size_t>(2 * up), 2), target, name);
    grading::NeededScore answer = grading::find_needed_score(s.storage, target, s.row, column);
    add_text(d, BlockKind::TEXT, editor::needed_score_note(s.row, column, name, answer));
}

}  // namespace

Document student_report(grading::GradingStorage& storage, int student, const ReportOptions& options) {
    Student s{storage, student, {}, options};
    Document d;
    // Fills s.figures, which the calls below depend on.
    grading::compute_student_figures(storage, student, s.figures);
    d.title = trimmed(model::name_area(model::student_line(student)));
    add_heading(d, "Progress report", options);
    add_student_lines(d, s);
    add_missing_line(d, s);
    for (int j = 0; j < s.figures.key_count; ++j) add_key_block(d, s, j);
    add_grade_block(d, s.figures);
    // The default of -1 leaves the line out, as does an index beyond the graded columns.
    if (options.needed_column >= 0 && options.needed_column < model::graded_count()) add_needed_line(d, s);
    return d;
}

}  // namespace report
