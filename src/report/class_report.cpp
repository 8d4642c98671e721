/*
 * Builds the class report as a Document of headings, tables and charts, appended in the order in
 * which they are to appear. Most figures are read from the recalculated gradesheet: its statistics
 * rows, the sorted list of Totals and the letter cells. Only the chart of Totals may compute
 * again, student by student, in the caller's working storage, when the sheet counts points. No
 * student's name or I.D. is put into the document.
 */
#include "report/class_report.h"

#include <algorithm>

#include "grading/compute.h"
#include "grading/grade_values.h"
#include "grading/key_figures.h"
#include "model/gradesheet.h"
#include "text/text.h"

using model::LETTER_NAMES;

namespace report {

namespace {

// The 14 letters have the indexes 0 to 13; the count of students without a letter follows them.
constexpr int NO_LETTER = 14;
constexpr int LOWEST_LETTER = 13;

// LETTER_NAMES holds two characters per letter, so letter 3 is characters 6 and 7; trimming drops
// the blank of a one-character letter.
std::string letter_name(int i) { return trimmed(LETTER_NAMES.substr(static_cast<std::size_t>(2 * i), 2)); }

void add_total_table(Document& d) {
    const model::CalculatedList& totals = model::calculated_lists[model::LIST_TOTAL];
    int total = model::total_column();
    Table table;
    table.columns = {{"Students", 8, Align::RIGHT}, {"Average", 7, Align::RIGHT}, {"Median", 7, Align::RIGHT},
                     {"Std. deviation", 14, Align::RIGHT}, {"Lowest", 7, Align::RIGHT}, {"Highest", 7, Align::RIGHT}};
    // The lowest and highest Total are the first and last value of the list, which therefore has
    // to be in ascending order. An empty list has neither, and "-" stands for both.
    bool any = totals.count > 0;
    table.rows.push_back({std::to_string(model::student_count()), statistics_text(model::average_row(), total),
                          statistics_text(model::median_row(), total), statistics_text(model::deviation_row(), total),
                          any ? computed_cell_text(totals.values[0]) : "-",
                          any ? computed_cell_text(totals.values[static_cast<std::size_t>(totals.count - 1)]) : "-"});
    add_text(d, BlockKind::HEADING, model::percentage_mode() ? "Total Grade" : "Total points");
    add_table(d, std::move(table));
}

void add_letter_chart(Document& d) {
    std::array<int, 15> counts = letter_counts();
    Chart chart{"Students per letter grade", {}};
    // A threshold of -1 marks a letter without a boundary. It gets a bar only if some student has
    // it all the same, so the bars always add up to the number of students.
    for (int i = 0; i <= LOWEST_LETTER; ++i)
        if (model::sheet.letters.threshold[1][static_cast<std::size_t>(i)] != -1.0 || counts[i] > 0)
            chart.bars.push_back({letter_name(i), counts[static_cast<std::size_t>(i)]});
    if (counts[NO_LETTER] > 0) chart.bars.push_back({"none", counts[NO_LETTER]});
    add_chart(d, std::move(chart));
}

// The percentage a student's Total stands for: the Total cell in percentage
// mode, the percent of the regular points in points mode.
double total_percent(grading::GradingStorage& storage, int student) {
    if (model::percentage_mode()) return text::parse_number(model::cell_text(model::student_line(student), model::total_column()));
    grading::StudentFigures figures;
    // Without any possible points there is no percentage to form, and the student counts as 0.
    if (!grading::compute_student_figures(storage, student, figures) || figures.earned_possible == 0.0) return 0.0;
    return text::parse_number(computed_cell_text(figures.capped_total));
}

void add_total_chart(Document& d, grading::GradingStorage& storage) {
    std::array<int, TOTAL_BINS> bins{};
    for (int i = 0; i < model::student_count(); ++i) {
        // Works in tenths of a percent: 89.9 gives 899, and 899 / 100 is bin 8, the bar "80-89".
        // 130.0 gives 1300 and would be bin 13, so it is held at bin 10, "100+". A negative Total
        // is raised to 0 first, as it would index before the array.
        long long tenths = grading::tenths_half_up(std::max(0.0, total_percent(storage, i)));
        bins[static_cast<std::size_t>(std::min<long long>(tenths / 100, TOTAL_BINS - 1))] += 1;
    }
    Chart chart{model::percentage_mode() ? "Students per Total Grade, in steps of 10 %"
                                         : "Students per percent of the points, in steps of 10 %",
                {}};
    // Bin 3 is labelled "30-39"; the last bin has no upper end and is added after the loop.
    for (int b = 0; b < TOTAL_BINS - 1; ++b)
        chart.bars.push_back({std::to_string(10 * b) + "-" + std::to_string(10 * b + 9), bins[static_cast<std::size_t>(b)]});
    chart.bars.push_back({"100+", bins[TOTAL_BINS - 1]});
    add_chart(d, std::move(chart));
}

void add_column_table(Document& d) {
    Table table;
    table.columns = {{"Key", 6, Align::LEFT},     {"Description", 20, Align::LEFT}, {"Max", 6, Align::RIGHT},
                     {"Average", 7, Align::RIGHT}, {"Median", 6, Align::RIGHT},     {"Missing", 7, Align::RIGHT}};
    for (int c = 0; c < model::graded_count(); ++c)
        table.rows.push_back({trimmed(model::column_key(c)), trimmed(model::column_description(c)),
                              trimmed(model::column_max(c)), statistics_text(model::average_row(), c),
                              statistics_text(model::median_row(), c), statistics_text(model::missing_row(), c)});
    add_text(d, BlockKind::HEADING, "Columns");
    if (table.rows.empty()) add_text(d, BlockKind::TEXT, "No graded columns yet.");
    else add_table(d, std::move(table));
}

}  // namespace

std::array<int, 15> letter_counts() {
    std::array<int, 15> counts{};
    for (int i = 0; i < model::student_count(); ++i) {
        std::string_view letter = model::cell_letter(model::cell_text(model::student_line(i), model::letter_column()));
        // Stays at 14 unless a letter matches. The comparison is with the untrimmed pair, so the
        // cell's letter has to come with its padding.
        int index = NO_LETTER;
        for (int g = 0; g <= LOWEST_LETTER; ++g)
            if (LETTER_NAMES.substr(static_cast<std::size_t>(2 * g), 2) == letter) index = g;
        counts[static_cast<std::size_t>(index)] += 1;
    }
    return counts;
}

Document class_report(grading::GradingStorage& storage, const ReportOptions& options) {
    Document d;
    d.title = "Class report";
    add_heading(d, "Class report", options);
    add_text(d, BlockKind::TEXT, std::to_string(model::student_count()) + " students.");
    add_total_table(d);
    add_letter_chart(d);
    add_total_chart(d, storage);
    add_column_table(d);
    return d;
}

}  // namespace report
