// Bytes as an import file, into the sample gradesheet: the first byte picks
// names or scores and option 1 or 2, the second the column for scores, the
// rest is the file. The questions are answered y (a base of 250 where one
// is asked, 2 to bypass a student not found), every wait for a key is
// given one; afterwards the gradesheet must be well-formed, computed as a
// full recalculation computes it, and save and read back the same.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "import/import.h"
#include "screen/memory_screen.h"
#include "undo/history.h"
#include "support.h"

using screen::KeysExhausted;

namespace {

constexpr char FILE_NAME[] = "IMPORT.TXT";

// Enough answers for every line of the file, then n and Esc to leave.
void feed_answers(std::string_view file) {
    std::size_t lines = 1;
    for (char ch : file) lines += ch == '\n' || ch == '\r';
    for (std::size_t i = 0; i < 2 * lines + 20; ++i) screen::feed_text("y250\r");
    for (int i = 0; i < 8; ++i) screen::feed_text("n\x1b");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    enter_fuzz_directory();
    empty_fuzz_directory();
    start_from_sample();
    bool scores = (data[0] & 2) != 0;
    char option = (data[0] & 1) != 0 ? '2' : '1';
    int column = data[1] % model::graded_count();
    std::string_view file(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::ofstream(FILE_NAME, std::ios::binary) << file;
    note_saved_content();  // with the import file among the files
    screen::feed_key(option);
    screen::feed_text(std::string(FILE_NAME) + "\r");
    if (scores) screen::feed_key('y');  // the column is the right one
    feed_answers(file);
    try {
        // One change, as the program makes it.
        undo::record_as_one_change("import", [&] {
            if (scores) importer::import_scores(fuzz_storage, column);
            else importer::import_names(fuzz_storage);
        });
    } catch (const KeysExhausted&) {
    }
    require_well_formed();
    require_changes_counted();
    require_statistics_fresh();
    require_saves_and_reads_back();
    return 0;
}
