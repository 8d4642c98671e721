// Bytes as one part of a workbook, the others those of a small valid one:
// the first byte picks the part (the worksheet, the shared strings, the
// styles, the workbook's sheet list, an .ods content.xml), the rest is its
// XML, packed with libzip so that the readers, not the checksums, see it.
// Whatever the XML, the read gives rows or a problem, never both; every
// field is UTF-8 without control characters; the CSV has a line a row.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "text/charset.h"
#include "import/workbook.h"

namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

const std::string RELATIONS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

Parts xlsx_parts() {
    return {
        {"_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + RELATIONS +
                            "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook xmlns:r=\"r\"><workbookPr date1904=\"0\"/><sheets>"
                            "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"" + RELATIONS +
             "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + RELATIONS +
             "sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + RELATIONS +
             "styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                                     "<c r=\"B1\" s=\"1\"><v>46418</v></c></row></sheetData></worksheet>"},
        {"xl/sharedStrings.xml", "<sst><si><t>Name</t></si><si><r><t>a</t></r></si></sst>"},
        {"xl/styles.xml", "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
                          "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
    };
}

// The archive's bytes, written by libzip into memory.
std::string zip_bytes(const Parts& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(memory);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    if (!archive) std::abort();
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, 0) < 0) std::abort();
    }
    if (zip_close(archive) != 0) std::abort();
    std::string out;
    zip_stat_t stat;
    if (zip_source_stat(memory, &stat) != 0 || zip_source_open(memory) != 0) std::abort();
    out.resize(stat.size);
    if (zip_source_read(memory, out.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) std::abort();
    zip_source_close(memory);
    zip_source_free(memory);
    zip_error_fini(&error);
    return out;
}

void check(const importer::WorkbookOutcome& read) {
    if (!read.problem.empty() && !read.rows.empty()) std::abort();
    for (const importer::WorkbookRow& row : read.rows)
        for (const std::string& field : row) {
            if (!text::is_utf8(field)) std::abort();
            for (char ch : field)
                if (static_cast<unsigned char>(ch) < 32) std::abort();
        }
    std::string csv = importer::workbook_csv(read.rows);
    std::size_t lines = 0;
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) ++lines;
    if (lines != read.rows.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::string xml(reinterpret_cast<const char*>(data) + 1, size - 1);
    Parts parts = xlsx_parts();
    int part = data[0] % 5;
    if (part == 4) parts = {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", xml}};
    else parts[part == 0 ? 3 : part == 1 ? 4 : part == 2 ? 5 : 1].second = xml;
    check(importer::read_workbook(zip_bytes(parts)));
    return 0;
}
