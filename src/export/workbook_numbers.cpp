/*
 * Shortens the number texts inside a finished .xlsx archive. store_numbers_exactly goes through
 * the archive's entries, reads each worksheet part whole, passes it through shortest_numbers and
 * registers the result as the part's replacement. libzip reads the replacements only in zip_close,
 * so their bytes are kept until then. A failure on the way discards the pending changes and leaves
 * the file as it was.
 */
#include "export/workbook_numbers.h"

#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string_view>

#include "export/records.h"

namespace exporter {

namespace {

// The trailing space keeps <cols> and <col from matching.
constexpr std::string_view CELL_START = "<c ";
constexpr std::string_view VALUE_START = "<v>";
constexpr std::string_view VALUE_END = "</v>";
constexpr std::string_view WORKSHEETS = "xl/worksheets/sheet";

// A value text in its shortest form, or as it stands when it reads as no
// number.
std::string shortest_value(std::string_view value) {
    // strtod needs a terminating null, which a view into the sheet's text lacks.
    std::string text(value);
    char* end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return text;
    return shortest_decimal(number);
}

std::string part_text(zip_t* archive, zip_uint64_t index, bool& ok) {
    zip_stat_t st;
    // An empty result alone does not mean failure, since a part may be empty; ok turns true only
    // after a complete read.
    ok = false;
    if (zip_stat_index(archive, index, 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0) return {};
    zip_file_t* part = zip_fopen_index(archive, index, 0);
    if (part == nullptr) return {};
    std::string text(static_cast<std::size_t>(st.size), '\0');
    zip_int64_t got = zip_fread(part, text.data(), st.size);
    zip_fclose(part);
    ok = got == static_cast<zip_int64_t>(st.size);
    return text;
}

bool replace_part(zip_t* archive, zip_uint64_t index, std::deque<std::string>& kept, std::string text) {
    // A deque leaves its elements in place when it grows at the end, so the pointers libzip holds
    // to earlier parts stay valid.
    kept.push_back(std::move(text));
    const std::string& stored = kept.back();
    zip_source_t* source = zip_source_buffer(archive, stored.data(), stored.size(), 0);
    if (source == nullptr) return false;
    // The archive owns the source only once this succeeds; otherwise it has to be freed here.
    if (zip_file_replace(archive, index, source, 0) != 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

std::string zip_reason(zip_t* archive) {
    int system = zip_error_code_system(zip_get_error(archive));
    return system != 0 ? std::strerror(system) : zip_strerror(archive);
}

}  // namespace

std::string shortest_numbers(const std::string& xml) {
    std::string out;
    out.reserve(xml.size());
    std::size_t at = 0;
    for (std::size_t cell; (cell = xml.find(CELL_START, at)) != std::string::npos;) {
        std::size_t tag_end = xml.find('>', cell);
        if (tag_end == std::string::npos) break;
        std::string_view tag(xml.data() + cell, tag_end - cell);
        std::size_t value = tag_end + 1;
        // The tag leaves out its '>', so a self-closed cell ends in '/'. Cells with a t attribute,
        // or with something other than <v> right after the tag, such as a formula, are copied
        // unchanged.
        bool number = tag.back() != '/' && tag.find(" t=\"") == std::string_view::npos &&
                      xml.compare(value, VALUE_START.size(), VALUE_START) == 0;
        std::size_t value_end = number ? xml.find(VALUE_END, value) : std::string::npos;
        if (value_end == std::string::npos) {
            out.append(xml, at, tag_end + 1 - at);
            at = tag_end + 1;
            continue;
        }
        // For <c r="A1"><v>7.50</v>, tag_end is 9, digits 13 and value_end 17: characters 0 to 12
        // are copied, then the short form of 7.50, and copying resumes at </v>.
        std::size_t digits = value + VALUE_START.size();
        out.append(xml, at, digits - at);
        out += shortest_value(std::string_view(xml).substr(digits, value_end - digits));
        at = value_end;
    }
    out.append(xml, at, std::string::npos);
    return out;
}

files::FileResult<files::WriteOutcome> store_numbers_exactly(const std::string& path) {
    using files::WriteOutcome;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), 0, &error);
    if (archive == nullptr) return {WriteOutcome::WRITE_FAILED, "the workbook written is damaged"};
    std::deque<std::string> kept;  // the new parts' bytes, in place until the archive is written
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(archive, index, 0);
        if (name == nullptr || std::string_view(name).substr(0, WORKSHEETS.size()) != WORKSHEETS) continue;
        bool ok = false;
        std::string text = part_text(archive, index, ok);
        if (!ok || !replace_part(archive, index, kept, shortest_numbers(text))) {
            // Taken before zip_discard, which frees the archive together with its error.
            std::string reason = zip_reason(archive);
            zip_discard(archive);
            return {WriteOutcome::WRITE_FAILED, reason};
        }
    }
    if (zip_close(archive) != 0) {
        std::string reason = zip_reason(archive);
        zip_discard(archive);
        return {WriteOutcome::WRITE_FAILED, reason};
    }
    return {WriteOutcome::SAVED, ""};
}

}  // namespace exporter
