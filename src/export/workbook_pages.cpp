/*
 * Lays out two worksheets: write_categories puts two record lists one below the other,
 * write_distribution two tables side by side with a chart for each to their right. A Table ties
 * cells and charts together: put_table fills its columns from row 1 down, and put_chart points its
 * ranges at the same cells, so a change of layout has to be made in both.
 */
#include "export/workbook_pages.h"

#include <string>
#include <vector>

namespace exporter {

namespace {

constexpr lxw_row_t CHART_GAP = 18;  // rows between the top of one chart and the next
constexpr lxw_col_t CHART_COLUMN = 6;

// Borrows both vectors, which must outlive it and have equal length, as one index reads both; the
// counts go in the column after the names.
struct Table {
    std::string_view heading;
    const std::vector<std::string>* names;
    const std::vector<int>* counts;
    lxw_col_t column;
};

void put_table(Worksheet& w, const Table& t) {
    put_field(w, 0, t.column, text_field(t.heading), STYLE_BOLD);
    put_field(w, 0, t.column + 1, text_field("Students"), STYLE_BOLD);
    for (std::size_t i = 0; i < t.names->size(); ++i) {
        auto row = static_cast<lxw_row_t>(i + 1);
        put_field(w, row, t.column, text_field((*t.names)[i]), STYLE_CENTRED);
        put_field(w, row, t.column + 1, typed_field(std::to_string((*t.counts)[i])), STYLE_PLAIN);
    }
}

// A column chart of the table's counts over its names.
void put_chart(Worksheet& w, const Table& t, std::string_view title, lxw_row_t at) {
    // Without entries the chart's range would run from row 1 back to row 0.
    if (t.names->empty()) return;
    lxw_chart* chart = workbook_add_chart(w.book->book, LXW_CHART_COLUMN);
    if (chart == nullptr) return;
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    std::string sheet(DISTRIBUTION);
    // Row 0 holds the headings, so five names fill rows 1 to 5 and last is 5.
    auto last = static_cast<lxw_row_t>(t.names->size());
    chart_series_set_categories(series, sheet.c_str(), 1, t.column, last, t.column);
    chart_series_set_values(series, sheet.c_str(), 1, t.column + 1, last, t.column + 1);
    chart_series_set_name(series, "Students");
    chart_title_set_name(chart, std::string(title).c_str());
    chart_axis_set_name(chart->x_axis, std::string(t.heading).c_str());
    chart_axis_set_name(chart->y_axis, "Students");
    chart_axis_set_min(chart->y_axis, 0);
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    worksheet_insert_chart(w.cells, at, CHART_COLUMN, chart);
}

}  // namespace

void write_categories(Worksheet& w) {
    std::vector<Record> keys = category_records();
    lxw_row_t row = 0;
    // The row number runs on into the second table: seven key records fill rows 0 to 6, and the
    // letter heading lands in row 8.
    for (std::size_t i = 0; i < keys.size(); ++i) put_record(w, row++, keys[i], i == 0 ? STYLE_BOLD : STYLE_PLAIN);
    ++row;  // a blank row before the letter table
    std::vector<Record> letters = letter_table_records();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        put_record(w, row, letters[i], i == 0 ? STYLE_BOLD : STYLE_PLAIN);
        // Comes after put_record so that the centred style is the one left in column 0; the
        // heading row stays bold.
        if (i > 0) put_field(w, row, 0, letters[i][0], STYLE_CENTRED);
        ++row;
    }
    worksheet_freeze_panes(w.cells, 1, 0);
    worksheet_set_landscape(w.cells);
    // One page wide; the 0 leaves the number of pages down open.
    worksheet_fit_to_pages(w.cells, 1, 0);
    fit_columns(w);
}

void write_distribution(Worksheet& w) {
    Distribution d = total_distribution();
    Table letters{"Letter grade", &d.letters, &d.letter_counts, 0};
    Table bins{"Total", &d.bins, &d.bin_counts, 3};
    put_table(w, letters);
    put_table(w, bins);
    fit_columns(w);
    put_chart(w, letters, "Letter grades of the Total", 1);
    put_chart(w, bins, "Totals in bins of 10 %", 1 + CHART_GAP);
    worksheet_set_landscape(w.cells);
    worksheet_fit_to_pages(w.cells, 1, 1);
}

}  // namespace exporter
