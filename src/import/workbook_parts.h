// What the workbook readers share: the rows they give, their messages, and
// the parts of the ZIP container read as XML, one element at a time.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct zip;  // libzip's archive, opened by the workbook reader

namespace importer {

using WorkbookRow = std::vector<std::string>;

struct WorkbookOutcome {
    // The sheet's rows from its first, in UTF-8: row n of the sheet is
    // rows[n - 1] (an empty row where the sheet has none), each up to its
    // last cell that is not empty. Numbers as a spreadsheet shows them
    // unformatted (15 significant digits), dates as 2027-01-31, formulas
    // by the value last computed, TRUE and FALSE; line breaks and other
    // control characters inside a cell become blanks.
    std::vector<WorkbookRow> rows;
    std::string problem;  // why the workbook cannot be read, for the message line; empty when it was read
};

// The messages, each short enough for the message line after "Error, ".
constexpr std::string_view WORKBOOK_DAMAGED = "the workbook is damaged and cannot be read.";
constexpr std::string_view WORKBOOK_ENCRYPTED = "the workbook is encrypted: save it without a password.";
constexpr std::string_view WORKBOOK_SEALED = "the workbook is encrypted or an old .xls: save as .xlsx.";
constexpr std::string_view WORKBOOK_NO_SHEET = "the workbook has no worksheet.";

// An element's name or an attribute's without its namespace prefix.
std::string_view local_name(std::string_view name);

// The value of the attribute of that local name in expat's list of
// name/value pairs; empty when there is none.
std::string_view attribute(const char** attributes, std::string_view name);

struct XmlHandlers {
    std::function<void(std::string_view name, const char** attributes)> start;
    std::function<void(std::string_view name)> end;
    std::function<void(std::string_view text)> text;
};

enum class PartRead { READ, MISSING, DAMAGED, ENCRYPTED };

// The part `name` of the archive parsed as XML, element names given
// without their prefixes. A part that is not well-formed XML, declares a
// document type, fails its checksum or is larger than the reader takes is
// DAMAGED.
PartRead read_xml_part(zip* archive, const std::string& name, const XmlHandlers& handlers);

// The problem a part that could not be read gives; empty for READ.
std::string part_problem(PartRead read);

// A number's text as a spreadsheet's General format shows it: at most 15
// significant digits, no trailing zeros. Empty when text is no number.
std::string number_text(std::string_view text);

// A cell's text for a row: every control character a blank.
std::string cell_text(std::string text);

// text (through cell_text) as the cell at row and column, from 0, the rows
// grown to hold it; an empty text leaves them as they are. False when the
// cell lies beyond the largest worksheet.
bool place_cell(std::vector<WorkbookRow>& rows, long row, long column, std::string text);

}  // namespace importer
