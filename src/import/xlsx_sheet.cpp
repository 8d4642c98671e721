/*
 * Streams the XML parts of an .xlsx archive through handlers that gather text between an element's
 * start and end, and turns cells into the text of rows. read_xlsx sets the order: relationships
 * name the parts, shared strings and style kinds fill two vectors, and read_sheet then looks cells
 * up in them by index while the sheet is still being parsed, so both must be complete first.
 * number_format_kind reduces a number format to date and time bits, and serial_date_text writes a
 * day number by those bits. Failures travel up as a PartRead, which read_xlsx turns into a
 * message.
 */
#include "import/xlsx_sheet.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "text/charset.h"
#include "text/text.h"

namespace importer {

namespace {

// Relationship types are long URIs whose leading part differs between variants of the format, so
// only these endings are compared.
constexpr std::string_view OFFICE_DOCUMENT = "/officeDocument";
constexpr std::string_view WORKSHEET = "/worksheet";
constexpr std::string_view SHARED_STRINGS = "/sharedStrings";
constexpr std::string_view STYLES = "/styles";

struct Relation {
    std::string target;  // the part's name in the archive
    std::string type;
};

bool ends_with(std::string_view text, std::string_view end) { return text.ends_with(end); }

// Keeps the closing slash, so a name can be appended directly: "xl/workbook.xml" gives "xl/", and
// a part at the root gives "".
std::string folder_of(const std::string& part) {
    std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

// A relationship's target as a name in the archive: from the root when it
// begins with '/', else from the folder of the part that holds it.
std::string resolve(const std::string& folder, std::string_view target) {
    std::string path = target.starts_with('/') ? "" : folder;
    if (target.starts_with('/')) target.remove_prefix(1);
    while (target.starts_with("../")) {
        target.remove_prefix(3);
        // The search starts before the folder's own closing slash, so each "../" drops one whole
        // folder: "xl/worksheets/" becomes "xl/", and "xl/" becomes "". A "../" too many stays at
        // the root.
        std::size_t cut = path.size() >= 2 ? path.rfind('/', path.size() - 2) : std::string::npos;
        path.erase(cut == std::string::npos ? 0 : cut + 1);
    }
    return path + std::string(target);
}

// The relationships of part (in its folder's _rels), by their Id.
std::map<std::string, Relation> read_relations(zip* archive, const std::string& part, PartRead& read) {
    // An empty part stands for the package itself and leads to "_rels/.rels"; "xl/workbook.xml"
    // leads to "xl/_rels/workbook.xml.rels".
    std::string folder = folder_of(part);
    std::map<std::string, Relation> relations;
    XmlHandlers handlers;
    handlers.start = [&](std::string_view name, const char** attributes) {
        // External targets lie outside the archive, so they must not be resolved to a part name.
        if (name != "Relationship" || attribute(attributes, "TargetMode") == "External") return;
        relations[std::string(attribute(attributes, "Id"))] = {resolve(folder, attribute(attributes, "Target")),
                                                               std::string(attribute(attributes, "Type"))};
    };
    read = read_xml_part(archive, folder + "_rels/" + part.substr(folder.size()) + ".rels", handlers);
    return relations;
}

// Goes through the relationships in the order of their Ids as strings and gives the first match,
// or null. The pointer leads into the map, so it holds only while the map lives and keeps that
// entry.
const Relation* relation_of_type(const std::map<std::string, Relation>& relations, std::string_view type) {
    for (const auto& [id, relation] : relations)
        if (ends_with(relation.type, type)) return &relation;
    return nullptr;
}

struct WorkbookPart {
    std::vector<std::string> sheet_ids;  // the relationship ids of the sheets, in order
    bool date1904 = false;
};

PartRead read_workbook_part(zip* archive, const std::string& part, WorkbookPart& book) {
    XmlHandlers handlers;
    handlers.start = [&](std::string_view name, const char** attributes) {
        // The attribute is written with a prefix, as r:id; attribute() compares local names, so it
        // is found, and sheetId is not mistaken for it.
        if (name == "sheet") book.sheet_ids.emplace_back(attribute(attributes, "id"));
        std::string_view date1904 = attribute(attributes, "date1904");
        if (name == "workbookPr") book.date1904 = date1904 == "1" || date1904 == "true";
    };
    return read_xml_part(archive, part, handlers);
}

// Text held by <t> elements under `item`, leaving out phonetic runs.
struct TextGatherer {
    std::string text;
    // Depths rather than flags; text counts only inside a <t> that has no <rPh> around it. The
    // several <t> of a rich text, one for each run, are joined in order.
    int in_t = 0, in_phonetic = 0;
    void start(std::string_view name) {
        in_t += name == "t";
        in_phonetic += name == "rPh";
    }
    void end(std::string_view name) {
        // The test for a positive depth keeps an end without a counted start from taking the depth
        // below zero, which would make the next <t> go unnoticed.
        in_t -= name == "t" && in_t > 0;
        in_phonetic -= name == "rPh" && in_phonetic > 0;
    }
    void add(std::string_view chars) {
        if (in_t > 0 && in_phonetic == 0) text += chars;
    }
};

int hex_digit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Workbook strings write characters XML cannot hold as _xHHHH_ (and an
// underscore that would read so as _x005F_).
std::string decode_escapes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape is seven characters long, so i + 6 must still lie inside the text. "_x000D_"
        // matches; "_x000D" at the end of a string is copied as it stands.
        if (text.compare(i, 2, "_x") == 0 && i + 6 < text.size() && text[i + 6] == '_') {
            unsigned code = 0;
            bool hex = true;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                int digit = hex_digit(text[k]);
                hex = hex && digit >= 0;
                code = code * 16 + static_cast<unsigned>(digit < 0 ? 0 : digit);
            }
            if (hex) {
                // A lone surrogate is no character.
                if (code >= 0xD800 && code < 0xE000) out += '?';
                else text::append_utf8(out, code);
                // With the loop's own step this passes all seven characters, and what was decoded
                // is not looked at again: "_x005F_x000D_" gives "_" and then "x000D_", the literal
                // text "_x000D_".
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

PartRead read_shared_strings(zip* archive, const std::string& part, std::vector<std::string>& strings) {
    TextGatherer item;
    XmlHandlers handlers;
    handlers.start = [&](std::string_view name, const char**) {
        // Starts each item with no text and both depths at zero, so nothing carries over from the
        // item before.
        if (name == "si") item = TextGatherer{};
        item.start(name);
    };
    handlers.end = [&](std::string_view name) {
        item.end(name);
        // Cells refer to strings by position, so an empty item is stored too; skipping it would
        // shift all later indexes. Escapes are decoded only here because the parser may deliver
        // the text in pieces that split one.
        if (name == "si") strings.push_back(decode_escapes(item.text));
    };
    handlers.text = [&](std::string_view chars) { item.add(chars); };
    return read_xml_part(archive, part, handlers);
}

// The number format kind of each cell style, by its index.
PartRead read_styles(zip* archive, const std::string& part, std::vector<int>& style_kinds) {
    std::map<int, std::string> codes;
    std::vector<int> style_formats;
    bool in_cell_styles = false;
    // Gives 0 when the text does not start with a number or the number does not fit an int.
    auto number = [](std::string_view text) {
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    XmlHandlers handlers;
    handlers.start = [&](std::string_view name, const char** attributes) {
        if (name == "numFmt") codes[number(attribute(attributes, "numFmtId"))] = attribute(attributes, "formatCode");
        if (name == "cellXfs") in_cell_styles = true;
        // xf elements also stand under cellStyleXfs, but a cell's style index counts those of
        // cellXfs alone, so the others must not be added.
        if (name == "xf" && in_cell_styles) style_formats.push_back(number(attribute(attributes, "numFmtId")));
    };
    handlers.end = [&](std::string_view name) { in_cell_styles = in_cell_styles && name != "cellXfs"; };
    PartRead read = read_xml_part(archive, part, handlers);
    // Done after the whole part is parsed, so the order of numFmts and cellXfs does not matter. An
    // id without a numFmt gets an empty code here and is judged by its number alone.
    for (int format : style_formats) style_kinds.push_back(number_format_kind(format, codes[format]));
    return read;
}

// The column of a cell reference such as BC12, from 0; -1 without letters.
long reference_column(std::string_view reference) {
    // Letters are digits of base 26 running from 1 to 26: for BC12, B gives 2, C gives 2 * 26 + 3
    // = 55, and less one the column is 54. The limit on column stops the loop long before a 32-bit
    // long could overflow.
    long column = 0;
    std::size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && column < 1000000; ++i)
        column = column * 26 + (reference[i] - 'A' + 1);
    return i == 0 ? -1 : column - 1;
}

// The whole text must be a number in the range of long; an empty text, trailing characters or an
// overflow give `otherwise`.
long whole_number(std::string_view text, long otherwise) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return text.empty() || error != std::errc() || end != text.data() + text.size() ? otherwise : value;
}

// Holds references, so both vectors must outlive the reading of the sheet.
struct SheetContext {
    const std::vector<std::string>& strings;
    const std::vector<int>& style_kinds;
    bool date1904;
};

// One cell as it is read: its type, style, value and inline text.
struct CellRead {
    std::string type;
    long style = 0;
    std::string value;
    TextGatherer inline_text;
    // Depth of open <v> elements; their text may come in several pieces and is appended to value.
    int in_value = 0;
};

// The text a cell shows; false when it refers to a shared string that is not there.
bool cell_value(const CellRead& cell, const SheetContext& context, std::string& text) {
    if (cell.type == "s") {
        long index = whole_number(cell.value, -1);
        // A shared string cell without a value counts as a blank cell; a value that is no index
        // into the strings makes the sheet damaged.
        if (index < 0 || static_cast<std::size_t>(index) >= context.strings.size()) return cell.value.empty();
        text = context.strings[static_cast<std::size_t>(index)];
    } else if (cell.type == "inlineStr") {
        text = decode_escapes(cell.inline_text.text);
    } else if (cell.type == "str" || cell.type == "e" || cell.type == "d") {
        text = cell.type == "str" ? decode_escapes(cell.value) : cell.value;
    } else if (cell.type == "b") {
        text = cell.value.empty() ? "" : cell.value == "0" ? "FALSE" : "TRUE";
    } else {
        // Reached by numbers, with their type given or left out. A style index outside the table
        // means kind 0, a plain number, which is also what happens when the workbook has no styles
        // part.
        text = number_text(cell.value);
        int kind = cell.style >= 0 && static_cast<std::size_t>(cell.style) < context.style_kinds.size()
                       ? context.style_kinds[static_cast<std::size_t>(cell.style)]
                       : 0;
        double serial = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), serial);
        // The test for empty text matters: a cell without a number would otherwise be taken as
        // serial 0 and show a date.
        if (kind != 0 && !text.empty()) text = serial_date_text(serial, context.date1904, kind & 1, kind & 2);
    }
    return true;
}

PartRead read_sheet(zip* archive, const std::string& part, const SheetContext& context,
                    std::vector<WorkbookRow>& rows) {
    long row = -1, column = -1;
    bool fits = true;
    CellRead cell;
    XmlHandlers handlers;
    handlers.start = [&](std::string_view name, const char** attributes) {
        if (name == "row") {
            // A row may leave out its number and then follows the one before. Row is counted from
            // 0 and the attribute from 1, so the fallback is row + 2: at the start, -1 + 2 - 1
            // gives row 0.
            row = whole_number(attribute(attributes, "r"), row + 2) - 1;
            column = -1;
        } else if (name == "c") {
            std::string_view reference = attribute(attributes, "r");
            // A cell without a reference stands right after the previous one. With a reference
            // only the letters are used; the row comes from the enclosing row element.
            column = reference.empty() ? column + 1 : reference_column(reference);
            cell = CellRead{};
            cell.type = attribute(attributes, "t");
            cell.style = whole_number(attribute(attributes, "s"), 0);
        } else if (name == "v") {
            ++cell.in_value;
        }
        cell.inline_text.start(name);
    };
    handlers.end = [&](std::string_view name) {
        cell.inline_text.end(name);
        if (name == "v" && cell.in_value > 0) --cell.in_value;
        if (name != "c") return;
        std::string text;
        // Once a cell fails, fits stays false and later cells are no longer stored, though the
        // parser still runs to the end of the part.
        fits = fits && cell_value(cell, context, text) && place_cell(rows, row, column, std::move(text));
    };
    handlers.text = [&](std::string_view chars) {
        if (cell.in_value > 0) cell.value += chars;
        cell.inline_text.add(chars);
    };
    PartRead read = read_xml_part(archive, part, handlers);
    // A failure of the part itself takes precedence; only a part read to its end is called damaged
    // because of its cells.
    return read == PartRead::READ && !fits ? PartRead::DAMAGED : read;
}

// A format code's date and time letters, outside quoted text, escapes and
// [colour] or [$-locale] sections.
int format_code_kind(std::string_view code) {
    // Bit 1 is a date and bit 2 a time, as in number_format_kind; bit 4 marks an undecided m and
    // never leaves this function.
    int kind = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        char ch = code[i];
        if (ch == '"') quoted = !quoted;
        if (quoted) continue;
        if (ch == '\\' || ch == '_' || ch == '*') {
            // These three take the next character as a literal, a width or a fill, so it must not
            // be read as a date letter.
            ++i;
        } else if (ch == '[') {
            std::size_t close = code.find(']', i);
            std::string_view inside = code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            // [h], [mm] and [ss] are elapsed times.
            if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'm' || inside[0] == 's')) kind |= 2;
            // Without a closing bracket there is no telling where the section ends, so the scan
            // stops with what it has found.
            if (close == std::string_view::npos) break;
            i = close;
        } else if (ch == ';') {
            break;  // the first section decides
        } else {
            char lower = text::lower_ascii(ch);
            if (lower == 'y' || lower == 'd') kind |= 1;
            if (lower == 'h' || lower == 's') kind |= 2;
            if (lower == 'm') kind |= 4;  // month or minute: decided below
        }
    }
    // An m beside other letters adds nothing of its own: "mm:ss" is 4 + 2 and gives 2, "yyyy-mm"
    // is 4 + 1 and gives 1. Alone, as in "mmm", it is a month and gives 1.
    if (kind & 4) kind = (kind & 3) == 0 ? 1 : kind & 3;
    return kind;
}

// Days since 1970-01-01 as year, month and day (the proleptic Gregorian
// calendar).
void civil_from_days(long long days, long long& year, unsigned& month, unsigned& day) {
    // Moves day 0 to 1 March of year 0. With years starting in March the leap day comes last, so
    // the month lengths follow one formula. An era is 400 years, always 146097 days.
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    auto doe = static_cast<unsigned>(days - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    year = static_cast<long long>(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March as 0. For day 0 of 1970, doy is 306, so mp is 10, the day 1 and
    // the month January.
    unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a year that began in March, so they belong to the next calendar
    // year: 1969 becomes 1970 for day 0.
    year += month <= 2;
}

}  // namespace

int number_format_kind(int format_id, std::string_view format_code) {
    // Built-in formats are known by their id, and files usually carry no code for them, so the id
    // decides first and a code given for one of these ids is not looked at.
    if ((format_id >= 14 && format_id <= 17) || format_id == 22 || (format_id >= 27 && format_id <= 31) ||
        (format_id >= 34 && format_id <= 36) || (format_id >= 50 && format_id <= 58))
        return format_id == 22 ? 3 : 1;
    if ((format_id >= 18 && format_id <= 21) || (format_id >= 32 && format_id <= 33) ||
        (format_id >= 45 && format_id <= 47))
        return 2;
    return format_code.empty() ? 0 : format_code_kind(format_code);
}

std::string serial_date_text(double serial, bool date1904, bool date, bool time) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(serial >= 0.0 && serial < 2958466.0)) return "";
    double whole = std::floor(serial);
    // Rounding to the minute can reach 1440, a full day, which the next two lines carry over:
    // 1.99999 becomes day 2 at 00:00 rather than day 1 at 24:00. 46418.3541667 gives 510 minutes,
    // shown as 2027-01-31 08:30.
    auto minutes = static_cast<long long>(std::llround((serial - whole) * 24.0 * 60.0));
    auto days = static_cast<long long>(whole) + minutes / (24 * 60);
    minutes %= 24 * 60;
    // Day 0 is 1899-12-31 and day 60 the 29 February 1900 the 1900 system
    // counts; from day 61 on the days run from 1899-12-30.
    long long epoch = date1904 ? -24107 : days < 61 ? -25568 : -25569;
    // Day 60 has no real date, so it is shown as 1900-02-28, the same as day 59. Day 61 is then
    // 1900-03-01 by the other epoch.
    if (!date1904 && days == 60) days = 59;
    long long year;
    unsigned month, day;
    civil_from_days(days + epoch, year, month, day);
    char out[48];
    if (date && time)
        std::snprintf(out, sizeof out, "%04lld-%02u-%02u %02lld:%02lld", year, month, day, minutes / 60, minutes % 60);
    else if (date)
        std::snprintf(out, sizeof out, "%04lld-%02u-%02u", year, month, day);
    else
        std::snprintf(out, sizeof out, "%02lld:%02lld", minutes / 60, minutes % 60);
    return out;
}

WorkbookOutcome read_xlsx(zip* archive) {
    WorkbookOutcome outcome;
    PartRead read;
    std::map<std::string, Relation> package = read_relations(archive, "", read);
    const Relation* office = relation_of_type(package, OFFICE_DOCUMENT);
    // The result of reading the package's relationships is not checked: without a usable entry the
    // customary name is tried, and reading that part decides whether the workbook opens.
    std::string workbook = office ? office->target : "xl/workbook.xml";
    WorkbookPart book;
    if ((read = read_workbook_part(archive, workbook, book)) != PartRead::READ) return {{}, part_problem(read)};
    std::map<std::string, Relation> relations = read_relations(archive, workbook, read);
    if (read != PartRead::READ) return {{}, part_problem(read)};
    const Relation* sheet = nullptr;
    for (const std::string& id : book.sheet_ids) {
        auto found = relations.find(id);
        // Sheets are tried in workbook order; one whose relationship is missing or of another
        // type, such as a chart sheet, is passed over.
        if (found != relations.end() && ends_with(found->second.type, WORKSHEET)) {
            sheet = &found->second;
            break;
        }
    }
    if (!sheet) return {{}, std::string(WORKBOOK_NO_SHEET)};
    std::vector<std::string> strings;
    std::vector<int> style_kinds;
    const Relation* shared = relation_of_type(relations, SHARED_STRINGS);
    const Relation* styles = relation_of_type(relations, STYLES);
    // Shared strings and styles are optional: with no relationship to them the vectors stay empty.
    // A part that is named but cannot be read ends the import.
    if (shared && (read = read_shared_strings(archive, shared->target, strings)) != PartRead::READ)
        return {{}, part_problem(read)};
    if (styles && (read = read_styles(archive, styles->target, style_kinds)) != PartRead::READ)
        return {{}, part_problem(read)};
    read = read_sheet(archive, sheet->target, {strings, style_kinds, book.date1904}, outcome.rows);
    // Rows may already be partly filled when the sheet fails, so a fresh outcome with only the
    // problem is returned.
    if (read != PartRead::READ) return {{}, part_problem(read)};
    return outcome;
}

}  // namespace importer
