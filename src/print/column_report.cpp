/*
 * Prints one column of the gradesheet for all students, in pages that each repeat the titles and
 * headers. print_column_report checks the column and gathers what the pages share in a Report,
 * which is then passed unchanged down to each student line. Each page starts with ready_printer,
 * whose stop code ends the whole report.
 */
#include "print/column_report.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "grading/grade_values.h"
#include "model/gradesheet.h"
#include "model/letter_grades.h"
#include "print/printer.h"
#include "screen/screen.h"

using screen::CODE_ESC;

namespace print {

namespace {

constexpr int STUDENTS_PER_PAGE = 50;

// Refers to the caller's job rather than owning it, so it must not outlive that job.
struct Report {
    PrintJob& job;
    int column;
    bool graded;       // a graded column, not Total, Est. or Lettr
    int table_column;  // of the letter table: All Entries, or Total for the computed columns
    double maximum;    // of a graded column; 0 when its Max-score cell gives none
};

// A negative entry value becomes 0.0, so print_student needs only the test for a maximum above
// zero.
double column_maximum(int column) { return std::max(grading::entry_value(model::column_max(column)), 0.0); }

// The computed columns follow the graded ones. With 6 graded columns, column 6 is Total Grade, 7
// the estimated total and 8 the letter grade.
std::string title_line(const Report& r) {
    if (!r.graded) {
        int computed = r.column - model::graded_count();
        return computed == 0 ? "Total Grade" : computed == 1 ? "Estimated Total Grade" : "Letter grade";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s   (%.5s)", model::column_description(r.column).c_str(),
                  text_of(model::column_key(r.column).substr(1)).c_str());
    return text;
}

// The words over the two figures are split between the lines, "scaled" above "score" and "percent"
// above "correct". Their widths of 15 and 10 match the number formats in print_student.
void print_headers(const Report& r) {
    PrintStream& out = r.job.stream;
    print_format(out, "%s%s\n", text_of(model::id_and_name_area(model::sheet.key_line)).c_str(),
                 text_of(model::column_key(r.column)).c_str());
    print_format(out, "%s%s%15s%10s\n", text_of(model::id_and_name_area(model::sheet.max_line)).c_str(),
                 text_of(model::column_max(r.column)).c_str(), "scaled", "percent");
    print_format(out, "%s%s%15s%10s\n", text_of(model::id_and_name_area(model::sheet.scale_line)).c_str(),
                 text_of(model::column_scale(r.column)).c_str(), "score", "correct");
    print_text(out, "\n");
}

// A column without a maximum (blank or zero Max-score cell) has no
// percentage correct: 0.0 is printed rather than a division by zero.
void print_student(const Report& r, int student) {
    PrintStream& out = r.job.stream;
    std::string_view cell = model::cell_text(model::student_line(student), r.column);
    print_format(out, "%s%s", printed_name_area(student, r.job.id_option).c_str(), text_of(cell).c_str());
    // A blank cell gets no figures and no letter, so a missing entry is not shown as a zero.
    if (!text::is_blank(cell)) {
        bool letter = model::is_letter_grade_cell(cell);
        double v = letter ? model::letter_to_percent(model::cell_letter(cell), r.table_column) : model::cell_number(cell);
        if (r.graded) v = grading::apply_scale(v, r.column, 0);
        print_format(out, "%15.1f", v);
        // A letter's threshold is already a percentage, so it is not divided by the maximum. A
        // scaled score of 45 with a maximum of 50 becomes 90.0. For a computed column v stays as
        // it is, and both figures are the same.
        if (r.graded && !letter) v = r.maximum > 0.0 ? v * 100.0 / r.maximum : 0.0;
        print_format(out, "%10.1f    %.2s", v, text_of(grading::letter_for_value(r.table_column, v)).c_str());
    }
    print_text(out, "\n");
}

int print_page(const Report& r, int first) {
    PrintStream& out = r.job.stream;
    if (ready_printer(out, r.job.pause) == CODE_ESC) return CODE_ESC;
    print_title_block(out, '1');
    print_file_and_date_line(out);
    print_format(out, "%s\n\n", title_line(r).c_str());
    print_headers(r);
    // The last page may be short: 120 students give pages of 50, 50 and 20.
    for (int i = first; i < std::min(first + STUDENTS_PER_PAGE, model::student_count()); ++i) print_student(r, i);
    print_text(out, "\f");
    flush_printer(out);
    return 0;
}

}  // namespace

int print_column_report(PrintJob& job, int column) {
    // A column outside the sheet prints nothing and returns 0, the same as a finished report.
    if (column < 0 || column > model::letter_column()) return 0;
    bool graded = column < model::graded_count();
    Report r{job, column, graded, graded ? 0 : 1, graded ? column_maximum(column) : 0.0};
    for (int first = 0; first < model::student_count(); first += STUDENTS_PER_PAGE)
        if (print_page(r, first) == CODE_ESC) return CODE_ESC;
    return 0;
}

}  // namespace print
