/*
 * Turns a document's blocks into lines of text, in their order. text_form picks a writer by block
 * kind, and each writer hands its lines to add_line, which replaces control characters, strips
 * trailing blanks and adds the newline. Only titles, headings and texts are wrapped, at
 * TEXT_WIDTH; a table or chart line is as wide as its columns, labels and bars make it.
 */
#include "report/text_form.h"

#include <algorithm>

namespace report {

namespace {

constexpr int TABLE_INDENT = 2;
constexpr int COLUMN_GAP = 2;
constexpr int MOST_BAR = 50;  // characters of the longest bar

void add_line(std::string& out, std::string line) {
    // printable swaps one character for one, so columns padded before this stay aligned.
    line = printable(line);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
}

std::string padded(const std::string& text, const TableColumn& column) {
    std::size_t width = static_cast<std::size_t>(column.width);
    // Text wider than its column is kept whole and pushes later cells right. Returning here also
    // keeps the unsigned subtraction below from wrapping round.
    if (text.size() >= width) return text;
    std::string fill(width - text.size(), ' ');
    return column.align == Align::RIGHT ? fill + text : text + fill;
}

std::string table_line(const Table& table, const std::vector<std::string>& cells) {
    std::string line(TABLE_INDENT, ' ');
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (i > 0) line += std::string(COLUMN_GAP, ' ');
        // A row short of cells is filled up with blanks; cells beyond the last column are not
        // printed.
        line += padded(i < cells.size() ? cells[i] : std::string(), table.columns[i]);
    }
    return line;
}

void add_table_lines(std::string& out, const Table& table) {
    std::vector<std::string> headings;
    for (const TableColumn& column : table.columns) headings.push_back(column.heading);
    add_line(out, table_line(table, headings));
    for (const auto& row : table.rows) add_line(out, table_line(table, row));
}

void add_chart_lines(std::string& out, const Chart& chart) {
    add_line(out, chart.title);
    std::size_t label_width = 0;
    int most = 0;
    for (const Bar& bar : chart.bars) {
        label_width = std::max(label_width, bar.label.size());
        most = std::max(most, bar.count);
    }
    for (const Bar& bar : chart.bars) {
        // Scaled only when the largest count exceeds MOST_BAR, and rounded up so a small count
        // still shows: with most = 120, a count of 1 gives (50 + 119) / 120 = 1 and 120 gives 6119
        // / 120 = 50.
        int length = most > MOST_BAR ? (bar.count * MOST_BAR + most - 1) / most : bar.count;
        std::string count = std::to_string(bar.count);
        std::string line = std::string(TABLE_INDENT, ' ') + bar.label + std::string(label_width - bar.label.size(), ' ');
        // Right-aligns counts of up to three digits: 7 gets 4 blanks before it, 42 gets 3, 123
        // gets 2. A longer count keeps 2 and moves its bar right.
        line += std::string(COLUMN_GAP + 3 - std::min<std::size_t>(3, count.size()), ' ') + count + "  ";
        add_line(out, line + std::string(static_cast<std::size_t>(length), '#'));
    }
}

}  // namespace

std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return out;
}

std::vector<std::string> wrap_words(const std::string& text, int width) {
    std::vector<std::string> lines;
    // width must be at least 1: at 0 the loop that cuts long words would never shorten them.
    std::size_t most = static_cast<std::size_t>(width);
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        // Leading, trailing and repeated blanks give empty words, so a run of blanks shrinks to
        // one.
        if (word.empty()) continue;
        // The 1 is the joining blank: at width 10, "grade" and "book" share a line (5 + 1 + 4),
        // "grade" and "books" do not. The clear is needed because a moved-from string has no
        // specified content.
        if (!line.empty() && line.size() + 1 + word.size() > most) lines.push_back(std::move(line)), line.clear();
        while (word.size() > most) lines.push_back(word.substr(0, most)), word.erase(0, most);
        line += (line.empty() ? "" : " ") + word;
    }
    // Empty or all-blank text still yields one empty line.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

std::string text_form(const Document& document) {
    std::string out;
    for (const Block& block : document.blocks) {
        switch (block.kind) {
            case BlockKind::HEADING: add_line(out, ""); [[fallthrough]];
            case BlockKind::TITLE:
            case BlockKind::TEXT:
                for (const std::string& line : wrap_words(block.text, TEXT_WIDTH)) add_line(out, line);
                break;
            case BlockKind::TABLE: add_table_lines(out, block.table); break;
            case BlockKind::CHART: add_chart_lines(out, block.chart); break;
            case BlockKind::GAP: add_line(out, ""); break;
        }
    }
    return out;
}

}  // namespace report
