/*
 * Prints the grade summary of one student: a heading, a block for each key with its columns and
 * totals, then the closing figures. print_student_summary has the figures computed first; the
 * helpers then read them from one Summary, which also carries the job's stream and the count of
 * lines since the heading. The key helpers add to that count, and page_check turns it into page
 * breaks between blocks and between columns.
 */
#include "print/summary.h"

#include <algorithm>
#include <array>
#include <string>

#include "grading/compute.h"
#include "grading/grade_values.h"
#include "grading/key_figures.h"
#include "model/gradesheet.h"
#include "model/key_prefix.h"
#include "model/letter_grades.h"
#include "print/printer.h"
#include "screen/screen.h"

using model::KP_DESCRIPTION;
using model::KeyPrefix;
using screen::CODE_ESC;

namespace print {

namespace {

constexpr int PAGE_LINES = 50;  // a new page once more lines than this are printed
constexpr int RULE_WIDTH = 80;

struct Summary {
    PrintJob& job;
    int student;
    grading::StudentFigures figures;  // of the computation that wrote the student's cells
    int lines = 0;           // printed since the heading
};

void print_heading(Summary& s) {
    PrintStream& out = s.job.stream;
    print_title_block(out, '1');
    print_file_and_date_line(out);
    std::string_view area = model::id_and_name_area(model::student_line(s.student));
    // The area is a view without a terminating zero, so its length goes along as the precision.
    print_format(out, "%.*s\n", static_cast<int>(area.size()), area.data());
}

// The readiness question of a page break is asked, but the summary goes on
// whatever the answer.
void page_check(Summary& s) {
    // Checks come between pieces, so a page can run past 50: at 50 a key title still goes on (56)
    // with its first column (57), and the break comes before the second.
    if (s.lines <= PAGE_LINES) return;
    print_text(s.job.stream, "\f");
    ready_printer(s.job.stream, s.job.pause);
    print_heading(s);
    s.lines = 0;
}

void print_key_title(Summary& s, const grading::KeyFigures& key, const KeyPrefix& line) {
    PrintStream& out = s.job.stream;
    print_format(out, "\n%.20s   (%.3s)", line.c_str() + KP_DESCRIPTION, line.c_str());
    if (key.credit == grading::KEY_EXTRA_CREDIT) print_text(out, "      ** Extra Credit **");
    if (key.credit == grading::KEY_NO_CREDIT) print_text(out, "      ** No-Credit **");
    bool letter = key.kind == grading::KEY_LETTER;
    // This row and the next both start with a part 28 characters wide, here 5 + 15 + 8, so that
    // the headings to the right line up. In percentage mode the next row fills it with 5 + 17 + 6,
    // otherwise with blanks.
    print_format(out, "\n     Number to drop:%8d%s", key.to_drop,
                 letter ? "     Grade    Scale   Adjusted" : "     Maximum   Score    Scale    Adjusted");
    if (model::percentage_mode()) print_format(out, "\n     %% of Total Grade:%6.1f", key.weight);
    else print_format(out, "\n%28s", "");
    if (letter) print_format(out, "%27s\n\n", "adjust  grade");
    else print_format(out, "%s\n\n", "     score              adjust   score");
    s.lines += 6;
}

}  // namespace

// Finds a dropped entry by its adjusted value, not by its column, and uses each entry once: with 7
// and 7 dropped, the scores 7, 9, 7, 7 mark the first and third and leave the fourth. The
// comparison is exact, so adjusted must be computed just as the figures' value was.
bool take_drop_mark(const grading::KeyFigures& key, DropMarks& marks, double adjusted, int column) {
    double max = std::max(0.0, grading::entry_value(model::column_max(column)));
    for (int i = 0; i < key.dropped; ++i) {
        if (marks.used[i] || key.dropped_value[i] != adjusted) continue;
        // Here equal scores may have different maxima: 8 of 10 must not take the mark of a dropped
        // 8 of 20.
        if (key.kind == grading::KEY_VARIABLE && key.dropped_max[i] != max) continue;
        marks.used[i] = true;
        return true;
    }
    return false;
}

namespace {

void print_column_line(Summary& s, const grading::KeyFigures& key, int column, DropMarks& marks) {
    PrintStream& out = s.job.stream;
    std::string_view cell = model::cell_text(model::student_line(s.student), column);
    print_format(out, "  %.6s   %s", text_of(model::column_key(column)).c_str(), model::column_description(column).c_str());
    // A missing entry gets only its key and description and takes no drop mark, but still counts
    // as a line.
    if (!model::cell_missing(cell)) {
        bool letter = model::is_letter_grade_cell(cell);
        double value = grading::entry_value(cell);
        if (letter) print_format(out, "%5.2s", text_of(model::cell_letter(cell)).c_str());
        else print_format(out, "  %.6s%9.2f", text_of(model::column_max(column)).c_str(), value);
        print_format(out, "%9.6s", text_of(model::column_scale(column)).c_str());
        // Letters are scaled as numbers too, and the result is turned back into a letter for
        // printing.
        double adjusted = grading::apply_scale(value, column, 0);
        if (letter) print_format(out, "%8.2s", text_of(grading::letter_for_value(0, adjusted)).c_str());
        else print_format(out, "  %8.2f", adjusted);
        if (take_drop_mark(key, marks, adjusted, column)) print_text(out, " dropped");
    }
    print_text(out, "\n");
    s.lines += 1;
}

// Follows the key's chain of columns to its end; NO_COLUMN when the key has none.
int last_column(const grading::StudentFigures& f, const grading::KeyFigures& key) {
    int last = grading::NO_COLUMN;
    for (int c = key.first_column; c != grading::NO_COLUMN; c = f.next_column[c]) last = c;
    return last;
}

void print_key_totals(Summary& s, const grading::KeyFigures& key) {
    PrintStream& out = s.job.stream;
    print_format(out, "%27s", "Total:");
    int last = last_column(s.figures, key);
    // The last column alone decides: a letter there leaves blanks instead of maximum and score,
    // while a key without columns prints the numbers.
    if (last != grading::NO_COLUMN && model::is_letter_grade_cell(model::cell_text(model::student_line(s.student), last)))
        print_format(out, "%22s", "");
    else print_format(out, "%12.2f%28.2f", key.maximum, key.score);
    double p = key.percent;
    if (key.credit == grading::KEY_NO_CREDIT) print_text(out, "\n");
    else if (model::percentage_mode()) print_format(out, "  %.2s(%6.2f%%)\n", text_of(grading::letter_for_value(0, p)).c_str(), p);
    else print_format(out, "  (%6.2f%%)\n", p);
    s.lines += 1;
    if (model::percentage_mode() && key.credit != grading::KEY_NO_CREDIT) {
        // With weight 40 and percent 85 the key brings 34.0 to the total; if it is optional and
        // its extrapolated figure is 90, the estimate is 36.0 of 40.0.
        double w = key.weight;
        // Without a counted entry nothing was extrapolated: g' stays 0.
        double estimated = key.optional ? w * key.extrapolated / 100.0 : w * p / 100.0;
        print_format(out, "\n%55sTotal Grade %%:%5.1f", "", w * p / 100.0);
        print_format(out, "\n%45sEstimated Total Grade %%:%5.1f/%5.1f\n", "", estimated, w);
        s.lines += 3;
    }
    print_format(out, "%s\n", std::string(RULE_WIDTH, '-').c_str());
    s.lines += 1;
}

void print_key_block(Summary& s, int j) {
    const grading::StudentFigures& f = s.figures;
    const grading::KeyFigures& key = f.keys[j];
    print_key_title(s, key, model::sheet.keys[j]);
    // Fresh for each key, because the marks are indexes into that key's own dropped values.
    DropMarks marks;
    for (int c = key.first_column; c != grading::NO_COLUMN; c = f.next_column[c]) {
        print_column_line(s, key, c, marks);
        // No check after the last column, so the totals stay on the same page as it.
        if (f.next_column[c] != grading::NO_COLUMN) page_check(s);
    }
    print_key_totals(s, key);
}

void print_closing_lines(Summary& s) {
    PrintStream& out = s.job.stream;
    const grading::StudentFigures& f = s.figures;
    std::string letter(f.letter.begin(), f.letter.end());
    // Both point lines are left out while nothing could be earned yet.
    if (!model::percentage_mode() && f.earned_possible != 0.0) {
        page_check(s);
        print_format(out, "\n%47sTotal points earned:%7.1f", "", f.regular_points + f.extra_points);
        print_format(out, "\n%43sMaximum earned possible:%7.1f", "", f.earned_possible);
    }
    if (model::percentage_mode()) {
        print_format(out, "\n%55sTotal Grade:%7.1f%%", "", f.total);
        print_format(out, "\n%44s Estimated Total Grade:%7.1f%%   %.2s", "", f.estimate, letter.c_str());
    } else {
        print_format(out, "\n%55s    Percent:%7.1f%%", "", f.capped_total);
        print_format(out, "\n%44sEstimated Total points:%7.1f%%   %.2s", "", f.estimate, letter.c_str());
    }
    print_text(out, "\f");
    // Sends what is still pending, so the end of this summary does not wait in the buffer for
    // later text.
    flush_printer(out);
}

}  // namespace

int print_student_summary(grading::GradingStorage& storage, PrintJob& job, int student) {
    if (!model::run_flags.calculation_on || student < 0 || student >= model::student_count()) return 0;
    // Asked before the computation: after Esc nothing is computed or printed for this student.
    if (ready_printer(job.stream, job.pause) == CODE_ESC) return CODE_ESC;
    Summary s{job, student, {}};
    if (!grading::compute_student_figures(storage, student, s.figures)) return 0;
    print_heading(s);
    for (int j = 0; j < s.figures.key_count; ++j) {
        page_check(s);
        print_key_block(s, j);
        // After the last key this check serves the closing lines; between keys it leaves the next
        // round's check nothing to do.
        page_check(s);
    }
    print_closing_lines(s);
    return 0;
}

}  // namespace print
