/*
 * Opens workbook files read-only as ZIP archives and judges them by reading. check_workbook lists
 * the part names it needs, then walks the archive's entries, has part_is_whole read each to its
 * end and strikes its name off the list. The first bad entry, or a name left over at the end,
 * makes the result WRITE_FAILED. is_zip_archive stops at opening and reads no entry.
 */
#include "export/workbook_check.h"

#include <expat.h>
#include <zip.h>

#include <array>
#include <memory>
#include <set>
#include <string_view>

#include "text/text.h"

namespace exporter {

namespace {

constexpr std::string_view DAMAGED = "the workbook written is damaged";

struct ArchiveCloser {
    // zip_discard closes the archive without writing anything back to the file.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct PartCloser {
    void operator()(zip_file_t* part) const { zip_fclose(part); }
};
using Part = std::unique_ptr<zip_file_t, PartCloser>;

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree>;

bool is_xml_part(std::string_view name) {
    // Relationship parts and the VML drawings that accompany cell comments are XML too, despite
    // their extensions.
    return text::ends_with_ignoring_case(name, ".xml") || text::ends_with_ignoring_case(name, ".rels") ||
           text::ends_with_ignoring_case(name, ".vml");
}

// The part read to its end: libzip compares the bytes with the CRC and the
// size of the archive's directory; an XML part goes through expat as well.
bool part_is_whole(zip_t* archive, zip_uint64_t index, std::string_view name) {
    zip_stat_t st;
    if (zip_stat_index(archive, index, 0, &st) != 0) return false;
    Part part(zip_fopen_index(archive, index, 0));
    if (!part) return false;
    Parser parser(is_xml_part(name) ? XML_ParserCreate(nullptr) : nullptr);
    if (is_xml_part(name) && !parser) return false;
    std::array<char, 65536> buffer;
    zip_uint64_t total = 0;
    for (;;) {
        zip_int64_t got = zip_fread(part.get(), buffer.data(), buffer.size());
        if (got < 0) return false;
        // The empty last read goes to expat as well, marked final, since only then does it report
        // a document cut off inside an element. The break must therefore stay after this call.
        if (parser && XML_Parse(parser.get(), buffer.data(), static_cast<int>(got), got == 0) == XML_STATUS_ERROR)
            return false;
        if (got == 0) break;
        total += static_cast<zip_uint64_t>(got);
    }
    // The size is compared only when libzip says it knows it.
    return (st.valid & ZIP_STAT_SIZE) == 0 || total == st.size;
}

}  // namespace

bool is_zip_archive(const std::string& path) {
    int error = 0;
    Archive archive(zip_open(path.c_str(), ZIP_RDONLY, &error));
    return archive != nullptr;
}

files::FileResult<files::WriteOutcome> check_workbook(const std::string& path, int worksheets) {
    const files::FileResult<files::WriteOutcome> damaged{files::WriteOutcome::WRITE_FAILED, std::string(DAMAGED)};
    int error = 0;
    Archive archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) return damaged;
    std::set<std::string> needed = {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/styles.xml"};
    // Worksheet parts are numbered from 1, so three worksheets need sheet1.xml to sheet3.xml.
    for (int n = 1; n <= worksheets; ++n) needed.insert("xl/worksheets/sheet" + std::to_string(n) + ".xml");
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(archive.get(), index, 0);
        if (name == nullptr || !part_is_whole(archive.get(), index, name)) return damaged;
        // Erasing a name that isn't in the set does nothing, so additional parts such as drawings
        // are accepted once they read whole.
        needed.erase(name);
    }
    if (!needed.empty()) return damaged;
    return {files::WriteOutcome::SAVED, ""};
}

}  // namespace exporter
