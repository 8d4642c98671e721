// The cells of the workbook's worksheets (libxlsxwriter): a field written
// as a number cell in the format of its decimals, a text cell (never a
// formula) or a styled blank, and the columns made as wide as their texts.
#pragma once

#include <xlsxwriter.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "export/records.h"

namespace exporter {

// Styles of a cell, combined as bits.
enum CellStyle : int {
    STYLE_PLAIN = 0,
    STYLE_BOLD = 1,
    STYLE_ITALIC = 2,
    STYLE_RULE = 4,     // a thin rule above the cell
    STYLE_CENTRED = 8,
    STYLE_SHADED = 16,  // a light grey fill
    STYLE_SCALED = 32,  // an entry with its column's scale applied
};

struct Book {
    lxw_workbook* book = nullptr;
    // One format per number of decimals (-1 for a text) and style, made
    // when first asked for.
    std::map<std::pair<int, int>, lxw_format*> formats;
};

struct Worksheet {
    lxw_worksheet* cells = nullptr;
    Book* book = nullptr;
    std::vector<double> widths;  // widest text of each column so far
};

// The format of a number with that many decimals ("0", "0.0", "0.00", ...)
// or, for decimals -1, of a text, in the style given.
lxw_format* format_for(Book& book, int decimals, int style);

// Writes the field; an empty field is a blank cell only when it has a
// style that shows (a fill or a rule). A scaled entry gets a comment with
// the entry as typed.
void put_field(Worksheet& w, lxw_row_t row, lxw_col_t col, const Field& field, int style);

// A record from column 0 in one style.
void put_record(Worksheet& w, lxw_row_t row, const Record& record, int style);

// Every column as wide as its widest text and a little room.
void fit_columns(const Worksheet& w);

}  // namespace exporter
