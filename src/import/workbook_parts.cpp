/*
 * Streams one XML part of a ZIP archive through expat and supplies the helpers that turn its
 * contents into cells. read_xml_part inflates the part chunk by chunk, and the C callbacks pass
 * elements and text on to the caller's XmlHandlers while it runs. Numbers are normalised by
 * number_text, and place_cell stores cleaned text in rows that grow on demand.
 */
#include "import/workbook_parts.h"

#include <expat.h>
#include <zip.h>

#include <charconv>
#include <memory>

namespace importer {

namespace {

// Far above any class list; a part that inflates beyond it is refused
// rather than read for ever.
constexpr zip_uint64_t PART_MAX = 256u << 20;
// The largest worksheet's rows and columns.
constexpr long ROWS_MAX = 1048576;
constexpr long COLUMNS_MAX = 16384;

struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
struct FileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Every handler gets the parser (to stop it); the handlers are its user data.
const XmlHandlers& handlers_of(void* parser) {
    return *static_cast<const XmlHandlers*>(XML_GetUserData(static_cast<XML_Parser>(parser)));
}

void on_start(void* parser, const XML_Char* name, const XML_Char** attributes) {
    const XmlHandlers& handlers = handlers_of(parser);
    if (handlers.start) handlers.start(local_name(name), attributes);
}

void on_end(void* parser, const XML_Char* name) {
    const XmlHandlers& handlers = handlers_of(parser);
    if (handlers.end) handlers.end(local_name(name));
}

// Expat may deliver one run of text in several calls, so a handler has to append the pieces until
// the element ends.
void on_text(void* parser, const XML_Char* text, int length) {
    const XmlHandlers& handlers = handlers_of(parser);
    if (handlers.text) handlers.text(std::string_view(text, static_cast<std::size_t>(length)));
}

// No part of a workbook declares a document type: one that does is no
// workbook's, and its entities are never expanded.
void on_doctype(void* parser, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    // XML_FALSE makes the stop final: XML_Parse then reports an error and read_xml_part returns
    // DAMAGED.
    XML_StopParser(static_cast<XML_Parser>(parser), XML_FALSE);
}

bool encrypted(zip_error_t* error) {
    int code = zip_error_code_zip(error);
    return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP;
}

std::unique_ptr<XML_ParserStruct, ParserFree> new_parser(const XmlHandlers& handlers) {
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate("UTF-8"));
    if (!parser) return parser;
    // Only the address is stored, so the handlers must outlive the parser.
    XML_SetUserData(parser.get(), const_cast<XmlHandlers*>(&handlers));
    XML_SetElementHandler(parser.get(), on_start, on_end);
    XML_SetCharacterDataHandler(parser.get(), on_text);
    XML_SetStartDoctypeDeclHandler(parser.get(), on_doctype);
    // Makes expat pass the parser itself as the first argument of each callback; handlers_of
    // relies on this when it casts that argument.
    XML_UseParserAsHandlerArg(parser.get());
    return parser;
}

}  // namespace

std::string_view local_name(std::string_view name) {
    std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Expat's list alternates names and values and ends with a null. Prefixes are ignored and the
// first match wins, so "id" also finds "r:id". The view points into expat's memory and is valid
// only during the start callback; a missing attribute and an empty one both give an empty view.
std::string_view attribute(const char** attributes, std::string_view name) {
    for (std::size_t i = 0; attributes[i] && attributes[i + 1]; i += 2)
        if (local_name(attributes[i]) == name) return attributes[i + 1];
    return {};
}

// Handlers run while the part is still being read, so they may already have received content when
// the result is DAMAGED or ENCRYPTED.
PartRead read_xml_part(zip* archive, const std::string& name, const XmlHandlers& handlers) {
    zip_int64_t index = zip_name_locate(archive, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return PartRead::MISSING;
    std::unique_ptr<zip_file_t, FileClose> file(zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
    if (!file) return encrypted(zip_get_error(archive)) ? PartRead::ENCRYPTED : PartRead::DAMAGED;
    std::unique_ptr<XML_ParserStruct, ParserFree> parser = new_parser(handlers);
    if (!parser) return PartRead::DAMAGED;
    char chunk[16384];
    zip_uint64_t total = 0;
    for (;;) {
        zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
        if (got < 0) return encrypted(zip_file_get_error(file.get())) ? PartRead::ENCRYPTED : PartRead::DAMAGED;
        total += static_cast<zip_uint64_t>(got);
        if (total > PART_MAX) return PartRead::DAMAGED;
        // The read of 0 bytes at the end is parsed too, as the final call: only then does expat
        // report a document that breaks off early.
        if (XML_Parse(parser.get(), chunk, static_cast<int>(got), got == 0) != XML_STATUS_OK) return PartRead::DAMAGED;
        if (got == 0) return PartRead::READ;
    }
}

std::string part_problem(PartRead read) {
    switch (read) {
        case PartRead::READ: return "";
        case PartRead::ENCRYPTED: return std::string(WORKBOOK_ENCRYPTED);
        case PartRead::MISSING:
        case PartRead::DAMAGED: break;
    }
    return std::string(WORKBOOK_DAMAGED);
}

// Gives "" unless the whole text, apart from blanks around it, is a number. Fifteen significant
// digits hide binary rounding: "0.30000000000000004" becomes "0.3", and "85.50" becomes "85.5".
std::string number_text(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return "";
    // to_chars, unlike printf, takes no decimal comma from the locale the
    // terminal set.
    char out[40];
    auto [last, failed] = std::to_chars(out, out + sizeof out, value, std::chars_format::general, 15);
    std::string shown = failed == std::errc() ? std::string(out, last) : "";
    return shown == "-0" ? "0" : shown;
}

std::string cell_text(std::string text) {
    // The cast keeps UTF-8 bytes above 127 from counting as negative, and so as control
    // characters, where char is signed. Line breaks become blanks, so a cell cannot split its CSV
    // record.
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = ' ';
    return text;
}

// Indexes count from 0; false means outside the sheet's limits. Empty text is accepted without
// growing anything, so blank cells at the end add no rows or fields. Into empty rows, a cell at
// row 2, column 3 makes three rows, the last with four fields and the first two empty.
bool place_cell(std::vector<WorkbookRow>& rows, long row, long column, std::string text) {
    if (row < 0 || row >= ROWS_MAX || column < 0 || column >= COLUMNS_MAX) return false;
    if (text.empty()) return true;
    auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(column);
    if (rows.size() <= r) rows.resize(r + 1);
    if (rows[r].size() <= c) rows[r].resize(c + 1);
    rows[r][c] = cell_text(std::move(text));
    return true;
}

}  // namespace importer
