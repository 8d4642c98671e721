/*
 * Detects spreadsheet containers by their first bytes or file name and turns them into CSV text.
 * The bytes are opened in memory as a read-only archive, which goes to the reader for its format.
 * The resulting rows are then written with every field quoted.
 */
#include "import/workbook.h"

#include <zip.h>

#include <memory>

#include "import/ods_sheet.h"
#include "import/xlsx_sheet.h"
#include "text/text.h"

namespace importer {

namespace {

constexpr std::string_view ZIP_START = "PK\x03\x04";
// An encrypted .xlsx is an OLE compound file, as an old .xls is.
constexpr std::string_view COMPOUND_FILE_START = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view WORKBOOK_EXTENSIONS[] = {".xlsx", ".xlsm", ".ods"};

struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

}  // namespace

bool is_workbook(std::string_view name, std::string_view bytes) {
    if (bytes.starts_with(ZIP_START) || bytes.starts_with(COMPOUND_FILE_START)) return true;
    for (std::string_view extension : WORKBOOK_EXTENSIONS)
        if (text::ends_with_ignoring_case(name, extension)) return true;
    return false;
}

WorkbookOutcome read_workbook(std::string_view bytes) {
    if (bytes.starts_with(COMPOUND_FILE_START)) return {{}, std::string(WORKBOOK_SEALED)};
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the bytes with the caller: libzip neither copies nor frees them, so they must
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    std::unique_ptr<zip_t, ArchiveDiscard> archive(source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
    zip_error_fini(&error);
    if (!archive) {
        // A successful open takes over the source; after a failed one it is still ours to free.
        if (source) zip_source_free(source);
        return {{}, std::string(WORKBOOK_DAMAGED)};
    }
    return is_ods(archive.get()) ? read_ods(archive.get()) : read_xlsx(archive.get());
}

// An empty row still writes its CR LF, which keeps later rows on their own line numbers. A quote
// is doubled: a"b becomes "a""b".
std::string workbook_csv(const std::vector<WorkbookRow>& rows) {
    std::string out;
    for (const WorkbookRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ',';
            out += '"';
            for (char ch : row[i]) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace importer
