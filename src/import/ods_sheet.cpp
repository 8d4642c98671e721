/*
 * Turns the XML of an .ods archive into workbook rows in one pass over its content. read_ods
 * refuses an encrypted archive first, then hands each start tag, end tag and run of text to one
 * TableReader, which holds all the state. Text gathers in the current cell, a finished cell goes
 * to the row's list if it holds something, and a finished row is copied into the result. Repeat
 * counts move the row and column positions on, so blank stretches cost no storage.
 */
#include "import/ods_sheet.h"

#include <zip.h>

#include <algorithm>
#include <charconv>

namespace importer {

namespace {

// A repeated row or cell that holds something is copied at most this
// often; the repeats that fill a sheet to its end are always empty.
constexpr long REPEAT_MOST = 1000;

// Falls back to 1 whenever the text gives no usable number: from_chars leaves count alone on
// empty, non-numeric or out-of-range text, and max lifts 0 and negatives. So "3" gives 3, while
// "", "x" and "-2" give 1, and positions always move forward.
long repeat_count(const char** attributes, std::string_view name) {
    std::string_view text = attribute(attributes, name);
    long count = 1;
    std::from_chars(text.data(), text.data() + text.size(), count);
    return std::max(count, 1L);
}

// One cell as it is read: what its attributes say and the text of its
// paragraphs.
struct OdsCell {
    std::string value;  // from the value attributes; empty: the text
    std::string text;
    int paragraphs = 0;
    int in_paragraph = 0;
    long repeat = 1;
};

// The value attributes of a cell: numbers, dates and truth values as text.
std::string attribute_value(const char** attributes) {
    std::string_view type = attribute(attributes, "value-type");
    if (type == "float" || type == "percentage" || type == "currency")
        return number_text(attribute(attributes, "value"));
    if (type == "date") {
        std::string date(attribute(attributes, "date-value"));
        std::size_t t = date.find('T');
        // The five characters after the T keep hours and minutes and drop the seconds:
        // 2024-03-05T09:30:00 becomes 2024-03-05 09:30. A date without a T stays as it is.
        if (t != std::string::npos) date = date.substr(0, t) + " " + date.substr(t + 1, 5);
        return date;
    }
    if (type == "boolean") return attribute(attributes, "boolean-value") == "true" ? "TRUE" : "FALSE";
    return "";
}

struct TableReader {
    std::vector<WorkbookRow> rows;
    int tables = 0;     // tables begun: only the first is read
    bool in_table = false;
    int in_annotation = 0;
    long row = 0, column = 0;
    long row_repeat = 1;
    std::vector<std::pair<long, std::string>> cells;  // the row's cells that hold something
    OdsCell cell;
    // fits stays false once place_cell has refused a cell; read_ods then reports the part as
    // damaged and does not return the rows.
    bool in_cell = false, fits = true;

    void start(std::string_view name, const char** attributes) {
        if (name == "table" && tables++ == 0) in_table = true;
        if (!in_table) return;
        if (name == "annotation") ++in_annotation;
        // The paragraphs of a comment attached to a cell use the same tags as the cell's own, so
        // everything inside an annotation is passed over here, in end and in add.
        if (in_annotation > 0) return;
        if (name == "table-row") {
            row_repeat = repeat_count(attributes, "number-rows-repeated");
            column = 0;
            cells.clear();
        } else if (name == "table-cell" || name == "covered-table-cell") {
            // Covered cells are read like ordinary ones because they take up columns too; without
            // them the cells to their right would land too far left.
            cell = OdsCell{attribute_value(attributes), "", 0, 0, repeat_count(attributes, "number-columns-repeated")};
            in_cell = true;
        } else if (in_cell && name == "p") {
            if (cell.paragraphs++ > 0) cell.text += ' ';
            ++cell.in_paragraph;
        } else if (in_cell && name == "s") {
            cell.text.append(static_cast<std::size_t>(std::min(repeat_count(attributes, "c"), 256L)), ' ');
        } else if (in_cell && (name == "tab" || name == "line-break")) {
            cell.text += ' ';
        }
    }

    void end(std::string_view name) {
        if (!in_table) return;
        if (name == "annotation" && in_annotation > 0) --in_annotation;
        if (in_annotation > 0) return;
        if (name == "table") in_table = false;
        if (in_cell && name == "p" && cell.in_paragraph > 0) --cell.in_paragraph;
        if (name == "table-cell" || name == "covered-table-cell") end_cell();
        if (name == "table-row") end_row();
    }

    void end_cell() {
        in_cell = false;
        std::string text = cell.value.empty() ? cell.text : cell.value;
        if (!text.empty())
            for (long k = 0; k < std::min(cell.repeat, REPEAT_MOST); ++k) cells.emplace_back(column + k, text);
        // The column moves on by the full repeat, even where the cell was empty or its copies were
        // cut to REPEAT_MOST. An empty cell repeated 3 times at column 0 puts the next cell in
        // column 3.
        column += cell.repeat;
    }

    void end_row() {
        long copies = cells.empty() ? 0 : std::min(row_repeat, REPEAT_MOST);
        for (long k = 0; k < copies; ++k)
            for (const auto& [at, text] : cells) fits = fits && place_cell(rows, row + k, at, text);
        // An empty row repeated 5 times stores nothing but still moves the next row down by 5.
        row += row_repeat;
    }

    void add(std::string_view chars) {
        if (in_table && in_cell && in_annotation == 0 && cell.in_paragraph > 0) cell.text += chars;
    }
};

// The manifest names the encryption of every part that is encrypted.
bool encrypted_ods(zip* archive) {
    bool encrypted = false;
    XmlHandlers handlers;
    handlers.start = [&](std::string_view name, const char**) { encrypted = encrypted || name == "encryption-data"; };
    read_xml_part(archive, "META-INF/manifest.xml", handlers);
    return encrypted;
}

}  // namespace

bool is_ods(zip* archive) {
    return zip_name_locate(archive, "content.xml", 0) >= 0 && zip_name_locate(archive, "xl/workbook.xml", 0) < 0;
}

WorkbookOutcome read_ods(zip* archive) {
    if (encrypted_ods(archive)) return {{}, std::string(WORKBOOK_ENCRYPTED)};
    TableReader reader;
    XmlHandlers handlers;
    handlers.start = [&](std::string_view name, const char** attributes) { reader.start(name, attributes); };
    handlers.end = [&](std::string_view name) { reader.end(name); };
    handlers.text = [&](std::string_view chars) { reader.add(chars); };
    PartRead read = read_xml_part(archive, "content.xml", handlers);
    // Checked before the count of tables, so a read that failed is reported as that problem and
    // not as a workbook without a sheet.
    if (read == PartRead::READ && !reader.fits) read = PartRead::DAMAGED;
    if (read != PartRead::READ) return {{}, part_problem(read)};
    if (reader.tables == 0) return {{}, std::string(WORKBOOK_NO_SHEET)};
    return {std::move(reader.rows), ""};
}

}  // namespace importer
