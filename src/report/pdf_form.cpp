/*
 * Lays the blocks of a report down the pages of a PDF and hands the finished file back as bytes. A
 * Writer carries the document, its fonts, the pages so far and the vertical position y through the
 * drawing functions. PDF coordinates rise from the bottom edge, so y falls as content is added.
 * Room is checked before drawing and may start a new page, so the current page must be looked up
 * after that check. Footers come last, as they need the number of pages. Library errors are
 * gathered by a callback and judged after the drawing.
 */
#include "report/pdf_form.h"

#include <hpdf.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "report/text_form.h"

namespace report {

namespace {

constexpr float MARGIN = 56.0f;  // about 2 cm
constexpr float FOOTER = 28.0f;  // the footer's base line above the page's edge
constexpr float TITLE_SIZE = 16.0f, HEADING_SIZE = 12.0f, TEXT_SIZE = 10.0f, TABLE_SIZE = 9.0f, LABEL_SIZE = 7.5f;
constexpr float GAP_HEIGHT = 8.0f;
constexpr float CELL_GAP = 12.0f;    // between table columns
constexpr float CHART_HEIGHT = 140.0f;
constexpr int CHART_TICKS = 5;
// Turns a column's width in characters into points: 20 characters at size 9 take 20 * 9 * 0.55 =
// 99 points.
constexpr float AVERAGE_CHARACTER = 0.55f;  // of the font size, in Helvetica

struct Failure {
    HPDF_STATUS status = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void on_error(HPDF_STATUS status, HPDF_STATUS detail, void* data) {
    auto* failure = static_cast<Failure*>(data);
    // The first error is kept, since those after it may only be its consequences.
    if (failure->status == HPDF_OK) *failure = {status, detail};
}

// State shared by the drawing functions. The fonts and page handles belong to doc and end with it.
// width is set by new_page, so a page must exist before anything is measured against the page or
// drawn.
struct Writer {
    HPDF_Doc doc = nullptr;
    HPDF_Font regular = nullptr;
    HPDF_Font bold = nullptr;
    Paper paper = Paper::A4;
    std::vector<HPDF_Page> pages;
    float y = 0.0f;  // the top of what comes next
    float width = 0.0f;
};

HPDF_Page page(const Writer& w) { return w.pages.back(); }

float usable_width(const Writer& w) { return w.width - 2 * MARGIN; }

// libharu measures in thousandths of the font size: a width of 2500 at size 10 is 25 points.
float text_width(HPDF_Font font, float size, const std::string& text) {
    HPDF_TextWidth measured = HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(text.data()),
                                                  static_cast<HPDF_UINT>(text.size()));
    return static_cast<float>(measured.width) * size / 1000.0f;
}

// Appends a page and puts y at its top margin. The size is set first, because the width and height
// read afterwards follow from it.
void new_page(Writer& w) {
    HPDF_Page p = HPDF_AddPage(w.doc);
    HPDF_Page_SetSize(p, w.paper == Paper::A4 ? HPDF_PAGE_SIZE_A4 : HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
    w.pages.push_back(p);
    w.width = HPDF_Page_GetWidth(p);
    w.y = HPDF_Page_GetHeight(p) - MARGIN;
}

// A new page unless height still fits above the bottom margin.
void make_room(Writer& w, float height) {
    // There is one new page at most, even for a height no page could hold.
    if (w.y - height < MARGIN) new_page(w);
}

// base is the text's base line. Text can be shown only between BeginText and EndText, so each call
// opens and closes its own text object and lines or bars may be drawn right after it.
void put_text(const Writer& w, HPDF_Font font, float size, float x, float base, const std::string& text) {
    HPDF_Page p = page(w);
    HPDF_Page_BeginText(p);
    HPDF_Page_SetFontAndSize(p, font, size);
    HPDF_Page_TextOut(p, x, base, printable(text).c_str());
    HPDF_Page_EndText(p);
}

// Words wrapped to the page's width as the font measures them.
std::vector<std::string> wrapped(HPDF_Font font, float size, const std::string& text, float most) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        // After the last space find gives npos, which min turns into the text's end; at then moves
        // past the end and the loop stops.
        std::size_t end = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, end - at);
        at = end + 1;
        std::string longer = line.empty() ? word : line + " " + word;
        // The full line is pushed and the word that did not fit starts the next. An empty line
        // takes whatever word comes, so a word wider than the page gets a line of its own and the
        // loop still advances.
        if (!line.empty() && text_width(font, size, longer) > most) lines.push_back(std::exchange(line, word));
        else line = longer;
    }
    // An empty text gives one empty line and so still takes up a line's height.
    lines.push_back(line);
    return lines;
}

// Asks for the height of two lines at the start, so a longer paragraph does not leave its first
// line alone at the foot of a page; after that it may break between lines.
void put_paragraph(Writer& w, HPDF_Font font, float size, const std::string& text, float space_before) {
    float leading = size * 1.3f;
    std::vector<std::string> lines = wrapped(font, size, text, usable_width(w));
    w.y -= space_before;
    make_room(w, leading * std::min<float>(2.0f, static_cast<float>(lines.size())));
    for (const std::string& line : lines) {
        make_room(w, leading);
        w.y -= leading;
        // The base line lies one font size below the line's top: at size 10 the leading is 13,
        // which puts it 3 points above y.
        put_text(w, font, size, MARGIN, w.y + leading - size, line);
    }
}

// Each column as wide as its widest text; the gaps shrink when the whole
// table is wider than the page.
std::vector<float> column_widths(const Writer& w, const Table& table, float& gap) {
    std::vector<float> widths;
    float sum = 0.0f;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        // At least the column's width in characters, so that tables of the
        // same columns line up.
        float most = std::max(text_width(w.bold, TABLE_SIZE, table.columns[i].heading),
                              static_cast<float>(table.columns[i].width) * TABLE_SIZE * AVERAGE_CHARACTER);
        for (const auto& row : table.rows)
            if (i < row.size()) most = std::max(most, text_width(w.regular, TABLE_SIZE, row[i]));
        widths.push_back(most);
        sum += most;
    }
    float room = usable_width(w) - sum;
    // The room left is shared among the gaps, within 2 to 12 points: four columns with 30 points
    // to spare get gaps of 10. A table wider than the page has negative room and gets 2. A single
    // column has no gap to divide by.
    gap = table.columns.size() > 1 ? std::clamp(room / static_cast<float>(table.columns.size() - 1), 2.0f, CELL_GAP)
                                   : CELL_GAP;
    return widths;
}

// Steps y down one row and draws the cells there. It does not check for room itself; put_table
// does so beforehand.
void put_row(Writer& w, const Table& table, const std::vector<float>& widths, float gap,
             const std::vector<std::string>& cells, HPDF_Font font) {
    float leading = TABLE_SIZE * 1.35f;
    w.y -= leading;
    float x = MARGIN;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        // A short row leaves its last columns blank. The reference keeps the temporary string
        // alive to the end of the loop's body.
        const std::string& text = i < cells.size() ? cells[i] : std::string();
        float at = table.columns[i].align == Align::RIGHT ? x + widths[i] - text_width(font, TABLE_SIZE, text) : x;
        if (!text.empty()) put_text(w, font, TABLE_SIZE, at, w.y + leading - TABLE_SIZE, text);
        x += widths[i] + gap;
    }
}

void put_table_head(Writer& w, const Table& table, const std::vector<float>& widths, float gap) {
    std::vector<std::string> headings;
    for (const TableColumn& column : table.columns) headings.push_back(column.heading);
    put_row(w, table, widths, gap, headings, w.bold);
    HPDF_Page p = page(w);
    HPDF_Page_SetLineWidth(p, 0.5f);
    // The rule runs 2 points below the row, and y ends 1 point below the rule, so the next row
    // stays clear of it.
    HPDF_Page_MoveTo(p, MARGIN, w.y - 2.0f);
    HPDF_Page_LineTo(p, w.width - MARGIN, w.y - 2.0f);
    HPDF_Page_Stroke(p);
    w.y -= 3.0f;
}

// The headings again at the top of every page the table runs onto.
void put_table(Writer& w, const Table& table) {
    float gap = CELL_GAP;
    std::vector<float> widths = column_widths(w, table, gap);
    float leading = TABLE_SIZE * 1.35f;
    w.y -= 3.0f;
    // Enough for the headings, the rule and one row, so that headings never stand alone at the
    // foot of a page.
    make_room(w, leading * 3.0f);
    put_table_head(w, table, widths, gap);
    for (const auto& row : table.rows) {
        // Not left to make_room, because a new page needs the headings before the row.
        if (w.y - leading < MARGIN) {
            new_page(w);
            put_table_head(w, table, widths, gap);
        }
        put_row(w, table, widths, gap, row, w.regular);
    }
}

// The grid's step: 1, 2 or 5 times a power of ten, for at most CHART_TICKS lines.
int tick_step(int most) {
    // Tries 1, 2, 5, 10, 20 and so on, and takes the first step whose fivefold reaches most: 7
    // gives 2, as 5 is too little and 10 enough; 30 gives 10, as 25 is too little. For 0 it is 1.
    for (int power = 1;; power *= 10)
        for (int step : {power, 2 * power, 5 * power})
            if (step * CHART_TICKS >= most) return step;
}

void put_axis(const Writer& w, float left, float base, float plot_width, int top, float unit, int step) {
    HPDF_Page p = page(w);
    HPDF_Page_SetLineWidth(p, 0.3f);
    HPDF_Page_SetGrayStroke(p, 0.75f);
    for (int v = step; v <= top; v += step) {
        HPDF_Page_MoveTo(p, left, base + unit * static_cast<float>(v));
        HPDF_Page_LineTo(p, left + plot_width, base + unit * static_cast<float>(v));
    }
    // The grid is stroked before the colour and line width change, because a path is painted with
    // the settings in force when it is stroked.
    HPDF_Page_Stroke(p);
    HPDF_Page_SetGrayStroke(p, 0.0f);
    HPDF_Page_SetLineWidth(p, 0.8f);
    HPDF_Page_MoveTo(p, left, base + unit * static_cast<float>(top));
    HPDF_Page_LineTo(p, left, base);
    HPDF_Page_LineTo(p, left + plot_width, base);
    HPDF_Page_Stroke(p);
    for (int v = 0; v <= top; v += step) {
        std::string label = std::to_string(v);
        // Labels end 4 points left of the axis, and sit a third of their size lower so that the
        // digits are centred on the grid line.
        put_text(w, w.regular, LABEL_SIZE, left - 4.0f - text_width(w.regular, LABEL_SIZE, label),
                 base + unit * static_cast<float>(v) - LABEL_SIZE / 3.0f, label);
    }
}

// Bars on a grid of whole counts; under each bar its label and count, "B+ (3)".
void put_chart(Writer& w, const Chart& chart) {
    put_paragraph(w, w.bold, TEXT_SIZE, chart.title, GAP_HEIGHT);
    make_room(w, CHART_HEIGHT + 3 * LABEL_SIZE);
    int most = 0;
    for (const Bar& bar : chart.bars) most = std::max(most, bar.count);
    int step = tick_step(most);
    // The axis ends on a whole step: a highest count of 7 with step 2 gives 8. It is at least one
    // step, so a chart whose counts are all 0 does not divide by zero below.
    int top = std::max(step, (most + step - 1) / step * step);
    float left = MARGIN + 24.0f, plot_width = usable_width(w) - 24.0f;
    float base = w.y - CHART_HEIGHT;
    float unit = (CHART_HEIGHT - 10.0f) / static_cast<float>(top);
    put_axis(w, left, base, plot_width, top, unit, step);
    // Equal slots across the plot, each bar filling the middle 60 % of its own. max covers a chart
    // without bars.
    float slot = plot_width / static_cast<float>(std::max<std::size_t>(1, chart.bars.size()));
    HPDF_Page p = page(w);
    HPDF_Page_SetRGBFill(p, 0.25f, 0.42f, 0.70f);
    for (std::size_t i = 0; i < chart.bars.size(); ++i)
        if (chart.bars[i].count > 0) {
            HPDF_Page_Rectangle(p, left + slot * (static_cast<float>(i) + 0.2f), base, slot * 0.6f,
                                unit * static_cast<float>(chart.bars[i].count));
            HPDF_Page_Fill(p);
        }
    // Text is painted in the fill colour, so black must be back before the labels.
    HPDF_Page_SetGrayFill(p, 0.0f);
    for (std::size_t i = 0; i < chart.bars.size(); ++i) {
        std::string label = chart.bars[i].label + " (" + std::to_string(chart.bars[i].count) + ")";
        float x = left + slot * (static_cast<float>(i) + 0.5f) - text_width(w.regular, LABEL_SIZE, label) / 2.0f;
        put_text(w, w.regular, LABEL_SIZE, x, base - LABEL_SIZE - 3.0f, label);
    }
    // Ends below the labels, using up just the height make_room was asked for.
    w.y = base - 3 * LABEL_SIZE;
}

void put_block(Writer& w, const Block& block) {
    switch (block.kind) {
        case BlockKind::TITLE: put_paragraph(w, w.bold, TITLE_SIZE, block.text, 0.0f); break;
        case BlockKind::HEADING: put_paragraph(w, w.bold, HEADING_SIZE, block.text, GAP_HEIGHT); break;
        case BlockKind::TEXT: put_paragraph(w, w.regular, TEXT_SIZE, block.text, 0.0f); break;
        case BlockKind::TABLE: put_table(w, block.table); break;
        case BlockKind::CHART: put_chart(w, block.chart); break;
        // This may take y below the bottom margin; the next block's check for room then starts a
        // page.
        case BlockKind::GAP: w.y -= GAP_HEIGHT; break;
    }
}

// Must run after the last block, when the page count is final. It writes through each page's own
// handle, as put_text reaches only the last page.
void put_footers(Writer& w, const std::string& title) {
    std::size_t count = w.pages.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::string text = title + " - page " + std::to_string(i + 1) + " of " + std::to_string(count);
        HPDF_Page p = w.pages[i];
        HPDF_Page_BeginText(p);
        HPDF_Page_SetFontAndSize(p, w.regular, LABEL_SIZE);
        HPDF_Page_TextOut(p, w.width - MARGIN - text_width(w.regular, LABEL_SIZE, printable(text)), FOOTER,
                          printable(text).c_str());
        HPDF_Page_EndText(p);
    }
}

// Empty when the document cannot be saved. read goes in as the buffer's size and comes back as the
// bytes delivered, to which the string is cut.
std::string saved_bytes(HPDF_Doc doc) {
    if (HPDF_SaveToStream(doc) != HPDF_OK) return {};
    HPDF_UINT32 size = HPDF_GetStreamSize(doc);
    std::string bytes(size, '\0');
    HPDF_UINT32 read = size;
    HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &read);
    bytes.resize(read);
    return bytes;
}

}  // namespace

files::FileResult<files::WriteOutcome> pdf_form(const Document& document, Paper paper, std::string& bytes) {
    files::FileResult<files::WriteOutcome> result{files::WriteOutcome::SAVED, ""};
    Failure failure;
    Writer w;
    w.paper = paper;
    bytes.clear();
    // The library keeps the address of failure, so failure must live until HPDF_Free.
    w.doc = HPDF_New(on_error, &failure);
    if (w.doc == nullptr) return {files::WriteOutcome::WRITE_FAILED, "the PDF library could not start"};
    HPDF_SetCompressionMode(w.doc, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(w.doc, HPDF_INFO_TITLE, printable(document.title).c_str());
    HPDF_SetInfoAttr(w.doc, HPDF_INFO_CREATOR, "gradebook-report");
    w.regular = HPDF_GetFont(w.doc, "Helvetica", "WinAnsiEncoding");
    w.bold = HPDF_GetFont(w.doc, "Helvetica-Bold", "WinAnsiEncoding");
    new_page(w);
    for (const Block& block : document.blocks) put_block(w, block);
    put_footers(w, document.title);
    // After a drawing error nothing is saved. Saving can itself set failure, hence the second
    // test.
    if (failure.status == HPDF_OK) bytes = saved_bytes(w.doc);
    // Reading the stream to its end reports the end as an error; the bytes are whole.
    if (failure.status != HPDF_OK && failure.status != HPDF_STREAM_EOF) {
        char reason[64];
        std::snprintf(reason, sizeof reason, "PDF library error 0x%04X (detail %u)", static_cast<unsigned>(failure.status),
                      static_cast<unsigned>(failure.detail));
        result = {files::WriteOutcome::WRITE_FAILED, reason};
        bytes.clear();
    }
    // Reached after success and failure alike, so the document is released either way.
    HPDF_Free(w.doc);
    return result;
}

}  // namespace report
