// A progress report as blocks of text, tables and bar charts, laid out
// once and written either as text or as a PDF, so both forms always carry
// the same figures.
#pragma once

#include <string>
#include <vector>

namespace report {

enum class Align { LEFT, RIGHT };

struct TableColumn {
    std::string heading;
    int width;  // in characters of the text form; the PDF takes the same shares
    Align align;
};

struct Table {
    std::vector<TableColumn> columns;
    std::vector<std::vector<std::string>> rows;
};

struct Bar {
    std::string label;
    int count;
};

struct Chart {
    std::string title;
    std::vector<Bar> bars;
};

enum class BlockKind { TITLE, HEADING, TEXT, TABLE, CHART, GAP };

struct Block {
    BlockKind kind = BlockKind::TEXT;
    std::string text;  // TITLE, HEADING, TEXT: one paragraph, wrapped to the page
    Table table;
    Chart chart;
};

struct Document {
    std::string title;   // the PDF's title, and the footer of every page
    std::vector<Block> blocks;
};

inline void add_text(Document& d, BlockKind kind, std::string text) { d.blocks.push_back({kind, std::move(text), {}, {}}); }
inline void add_gap(Document& d) { d.blocks.push_back({BlockKind::GAP, {}, {}, {}}); }
inline void add_table(Document& d, Table table) { d.blocks.push_back({BlockKind::TABLE, {}, std::move(table), {}}); }
inline void add_chart(Document& d, Chart chart) { d.blocks.push_back({BlockKind::CHART, {}, {}, std::move(chart)}); }

}  // namespace report
