/*
 * Turns typed fields into worksheet cells and remembers how wide each column has to be. put_record
 * hands its fields one by one to put_field, which picks a format, writes the cell and widens the
 * column's entry in w.widths. fit_columns reads those widths, so it must run after the last field
 * of the worksheet is put. Formats come from the map in Book, which worksheets of one workbook
 * share.
 */
#include "export/workbook_cells.h"

#include <algorithm>
#include <cstdlib>

namespace exporter {

namespace {

constexpr lxw_color_t SHADE = 0xEEEEEE;
constexpr lxw_color_t SCALED_COLOUR = 0x1F4E9A;  // a dark blue that prints as a grey
constexpr double LEAST_WIDTH = 4.0;

// Two decimals give "0.00"; zero decimals give "0" without a point.
std::string number_format(int decimals) {
    std::string format = "0";
    if (decimals > 0) {
        format += '.';
        format.append(static_cast<std::size_t>(decimals), '0');
    }
    return format;
}

// A negative decimals leaves the number format unset, as for texts. The workbook owns the format
// and frees it on closing, so callers must not free it or use it afterwards.
lxw_format* make_format(lxw_workbook* book, int decimals, int style) {
    lxw_format* format = workbook_add_format(book);
    if (decimals >= 0) format_set_num_format(format, number_format(decimals).c_str());
    if ((style & STYLE_BOLD) != 0) format_set_bold(format);
    if ((style & STYLE_ITALIC) != 0) format_set_italic(format);
    if ((style & STYLE_RULE) != 0) format_set_top(format, LXW_BORDER_THIN);
    if ((style & STYLE_CENTRED) != 0) format_set_align(format, LXW_ALIGN_CENTER);
    if ((style & STYLE_SHADED) != 0) format_set_bg_color(format, SHADE);
    if ((style & STYLE_SCALED) != 0) format_set_font_color(format, SCALED_COLOUR);
    return format;
}

// The characters the cell shows: a number as its format writes it.
std::size_t shown_length(const Field& field) {
    if (field.kind != FieldKind::NUMBER) return field.text.size();
    // The format puts a zero before a bare point: ".5" is shown as "0.5", three characters instead
    // of two, and "-.5" as "-0.5".
    bool bare_point = field.text.front() == '.' || (field.text.size() > 1 && field.text.substr(0, 2) == "-.");
    return field.text.size() + (bare_point ? 1 : 0);
}

std::string comment_of(const Field& field) {
    return "Typed " + field.typed + "; the scale applied gives " + field.text;
}

}  // namespace

lxw_format* format_for(Book& book, int decimals, int style) {
    // The library takes a null format as its default cell format.
    if (decimals < 0 && style == STYLE_PLAIN) return nullptr;
    auto key = std::make_pair(decimals, style);
    auto found = book.formats.find(key);
    if (found != book.formats.end()) return found->second;
    return book.formats[key] = make_format(book.book, decimals, style);
}

void put_field(Worksheet& w, lxw_row_t row, lxw_col_t col, const Field& field, int style) {
    if (w.widths.size() <= col) w.widths.resize(col + 1, 0.0);
    double extra = (style & STYLE_BOLD) != 0 ? 1.0 : 0.0;
    w.widths[col] = std::max(w.widths[col], static_cast<double>(shown_length(field)) + extra);
    if (field.kind == FieldKind::NUMBER) {
        lxw_format* format = format_for(*w.book, decimals_of(field.text), style);
        // The double drops trailing zeros and the format restores them: "82.50" is stored as 82.5
        // and shown with "0.00".
        worksheet_write_number(w.cells, row, col, std::strtod(field.text.c_str(), nullptr), format);
        if (!field.typed.empty()) worksheet_write_comment(w.cells, row, col, comment_of(field).c_str());
    } else if (field.kind == FieldKind::TEXT) {
        worksheet_write_string(w.cells, row, col, field.text.c_str(), format_for(*w.book, -1, style));
    } else if ((style & (STYLE_SHADED | STYLE_RULE)) != 0) {
        worksheet_write_blank(w.cells, row, col, format_for(*w.book, -1, style));
    }
}

void put_record(Worksheet& w, lxw_row_t row, const Record& record, int style) {
    for (std::size_t col = 0; col < record.size(); ++col)
        put_field(w, row, static_cast<lxw_col_t>(col), record[col], style);
}

void fit_columns(const Worksheet& w) {
    for (std::size_t col = 0; col < w.widths.size(); ++col) {
        auto column = static_cast<lxw_col_t>(col);
        // A bold "Midterm" counts 7 + 1 and gets width 9; a plain "85" would get 3 and is raised
        // to 4.
        worksheet_set_column(w.cells, column, column, std::max(w.widths[col] + 1, LEAST_WIDTH), nullptr);
    }
}

}  // namespace exporter
