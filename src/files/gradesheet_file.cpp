/*
 * Saves a gradesheet as a fixed sequence of integers, doubles and packed text lines, and reads it
 * back with checks on the way. A save runs from store_gradesheet_file through write_records into a
 * Writer, which gathers write errors and the content hash, and then lets the finished file take
 * the target's place. A load runs through get_sheet, whose Reader remembers the first failure,
 * into a scratch gradesheet that is moved into place after the checks have passed. The order of
 * records in write_records and in the reading functions is the format itself, so the two sides
 * must change together.
 */
#include "files/gradesheet_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <bit>
#include <cmath>
#include <cstdint>

#include "editor/geometry.h"
#include "files/file_access.h"
#include "files/file_version.h"
#include "model/key_prefix.h"
#include "text/code_pages.h"
#include "text/text.h"

using editor::ROW_SLOTS;
using model::COURSE_MAX;
using model::Configuration;
using model::DESCRIPTION_WIDTH;
using model::Gradesheet;
using model::KEY_LINE_WIDTH;
using model::KP_FLAG;
using model::KeyPrefix;
using model::LAST_KEYS_FIELD;
using model::LetterTable;
using model::MAX_GRADED_COLUMNS;
using model::MAX_KEY_LINES;
using model::MAX_ROW_LINES;
using model::PAGE_SIZE_MAX;
using model::PAGE_SIZE_MIN;
using model::RESET_MAX;
using model::SEMESTER_MAX;
using model::SETUP_MAX;
using model::STATISTICS_LABELS;
using model::ViewState;

namespace files {

namespace {

constexpr int RUN_BASE = 150;  // a byte 150 + n stands for n blanks
// The longest run is written as byte 150 + 80 = 230, so the sum stays within one byte.
constexpr int LONGEST_RUN = 80;

// A line feed, a NUL or a byte of 128 and above inside a text would break
// the line structure or read back as blanks of another length, so the
// writer stores a blank in its place.
bool written_as_blank(unsigned char ch) { return ch == ' ' || ch == '\n' || ch == 0 || ch >= 128; }

// Older programs stored a typed accented letter as its code page 437 byte;
// the bytes 128 to 150 stand for no blanks, so each is read as one
// character, its plain letter (0x81 ü gives u), keeping the line's layout.
char legacy_character(unsigned char byte) {
    // A letter with no plain form becomes '?', so the text gets no NUL and the character still
    // fills its one position.
    char letter = text::plain_latin_letter(text::cp437_to_unicode(byte));
    return letter == '\0' ? '?' : letter;
}

// ok is cleared by the first short write.
struct Writer {
    std::FILE* file;
    bool ok = true;
    // Kept up while writing, so that the version of the saved file can be reported without reading
    // it again.
    std::uint64_t hash = CONTENT_HASH_START;
};

// The hash also takes in bytes that failed to be written; that does no harm, because
// store_gradesheet_file hands the hash on only after a complete save.
void put_bytes(Writer& w, const void* bytes, std::size_t count) {
    if (std::fwrite(bytes, 1, count, w.file) != count) w.ok = false;
    add_to_content_hash(w.hash, bytes, count);
}

// Keeps the low 16 bits: -1 is stored as FF FF and comes back as -1 through get_int. A value must
// lie within -32768 to 32767 to survive the round trip.
void put_int(Writer& w, int value) {
    auto bits = static_cast<std::uint16_t>(value);
    unsigned char bytes[2] = {static_cast<unsigned char>(bits & 0xFF), static_cast<unsigned char>(bits >> 8)};
    put_bytes(w, bytes, 2);
}

// Shifting the bits out from the lowest byte up gives the same file whatever the byte order of the
// machine.
void put_double(Writer& w, double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    put_bytes(w, bytes, 8);
}

void put_line(Writer& w, std::string_view text) {
    std::string packed = pack_line(text);
    put_bytes(w, packed.data(), packed.size());
}

// The count is the unpacked length, which read_packed_line needs to pad or cut the text. "AB" with
// three blanks after it is counted as 5 but stored as A, B, byte 153 and a line feed.
void put_counted(Writer& w, std::string_view text) {
    put_int(w, static_cast<int>(text.size()));
    put_line(w, text);
}

void write_records(Writer& w, const Gradesheet& g) {
    const Configuration& c = g.config;
    for (const std::string* text :
         {&c.course, &c.semester, &c.graph_setup, &c.graph_reset, &c.sheet_setup, &c.sheet_reset})
        put_counted(w, *text);
    put_int(w, c.page_length);
    put_int(w, c.page_width);
    put_double(w, g.total_percent);
    put_counted(w, g.keys_header);
    for (const auto& column : g.letters.threshold)
        for (double value : column) put_double(w, value);
    put_int(w, static_cast<int>(g.rows.size()));
    // Stored one higher than the number of descriptions: 3 graded columns are written as 4, and
    // the reading side takes the one off again.
    put_int(w, static_cast<int>(g.descriptions.size()) + 1);
    put_int(w, g.id_width);
    put_int(w, static_cast<int>(g.keys.size()));
    const ViewState& v = g.view;
    // The 0 holds the place of the reserved field, which get_counts reads between cursor_row and
    // keys_field; without it the fields after it would shift.
    for (int value : {v.first_col, v.first_row, v.cursor_col, v.cursor_row, 0, v.keys_field, v.keys_row})
        put_int(w, value);
    put_int(w, static_cast<int>(g.key_line.size()));
    put_int(w, KEY_LINE_WIDTH);
    put_int(w, DESCRIPTION_WIDTH);
    // From here on the lines carry no count of their own; their lengths follow from the widths
    // just written, so each line must already have its full width.
    for (const std::string* line : {&g.key_line, &g.max_line, &g.scale_line}) put_line(w, *line);
    for (const std::string& line : g.rows) put_line(w, line);
    for (const KeyPrefix& line : g.keys) put_line(w, line);
    for (const std::string& line : g.descriptions) put_line(w, line);
}

struct Reader {
    std::FILE* file;
    // Once cleared it stays cleared, so a caller can read a series of records and look at it once
    // at the end.
    bool ok = true;
};

// After a failure nothing more is read, and the number readers return zero instead of what was
// left in their buffers.
bool get_bytes(Reader& r, unsigned char* bytes, std::size_t count) {
    if (r.ok && std::fread(bytes, 1, count, r.file) == count) return true;
    r.ok = false;
    return false;
}

int get_int(Reader& r) {
    unsigned char bytes[2];
    if (!get_bytes(r, bytes, 2)) return 0;
    // The cast to 16 signed bits brings back the sign: FF FF is 65535 when put together and
    // becomes -1.
    return static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
}

double get_double(Reader& r) {
    unsigned char bytes[8];
    if (!get_bytes(r, bytes, 8)) return 0.0;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

// The reason for a failure is dropped here; read_sheet_stream later asks the stream itself whether
// it was a read error or bad content.
std::string get_line(Reader& r, int length) {
    std::string text;
    if (r.ok && read_packed_line(length, text, r.file) != ReadOutcome::READ) r.ok = false;
    return text;
}

// A stored length beyond the field's maximum comes only from a foreign
// file; the text is read whole and cut to the field.
std::string get_counted(Reader& r, std::size_t most) {
    int length = get_int(r);
    // Clearing ok first makes get_line return an empty text without touching the stream. The
    // largest length that can arrive here is 32767.
    if (length < 0) r.ok = false;
    std::string text = get_line(r, length);
    if (text.size() > most) text.resize(most);
    return text;
}

bool page_size_sound(int value) { return value >= PAGE_SIZE_MIN && value <= PAGE_SIZE_MAX; }

void read_configuration_records(Reader& r, Configuration& c) {
    c.course = get_counted(r, COURSE_MAX);
    c.semester = get_counted(r, SEMESTER_MAX);
    c.graph_setup = get_counted(r, SETUP_MAX);
    c.graph_reset = get_counted(r, RESET_MAX);
    c.sheet_setup = get_counted(r, SETUP_MAX);
    c.sheet_reset = get_counted(r, RESET_MAX);
    c.page_length = get_int(r);
    c.page_width = get_int(r);
    if (!page_size_sound(c.page_length) || !page_size_sound(c.page_width)) r.ok = false;
}

// Thresholds fit what the letter screen accepts: 0 to 99999, and -1.0
// (blank) in the Total column only.
bool threshold_sound(double value, int column) {
    if (column == 1 && value == -1.0) return true;
    return std::isfinite(value) && value >= 0.0 && value <= 99999.0;
}

void get_letters(Reader& r, LetterTable& letters) {
    for (int column = 0; column < 2; ++column)
        for (double& value : letters.threshold[column]) {
            // A failed read gives 0.0, which would pass as a threshold, but ok has been cleared by
            // then and is not set again.
            value = get_double(r);
            if (!threshold_sound(value, column)) r.ok = false;
        }
}

// Records 13 to 26 as stored.
struct Counts {
    int rows, columns_plus_one, id_width, key_lines;
    ViewState view;
    int line_width, key_width, description_width;
};

// Takes the numbers as they come; they must not be used before r.ok and counts_sound have been
// checked.
Counts get_counts(Reader& r) {
    Counts n{};
    n.rows = get_int(r);
    n.columns_plus_one = get_int(r);
    n.id_width = get_int(r);
    n.key_lines = get_int(r);
    ViewState& v = n.view;
    for (int* field : {&v.first_col, &v.first_row, &v.cursor_col, &v.cursor_row, &v.reserved, &v.keys_field, &v.keys_row})
        *field = get_int(r);
    // Whatever an existing file holds in this place is dropped, in line with the 0 that
    // write_records stores.
    v.reserved = 0;
    n.line_width = get_int(r);
    n.key_width = get_int(r);
    n.description_width = get_int(r);
    return n;
}

// The widths follow from the other values and are compared with them, so a file laid out for other
// widths is refused before any line is read. At least one row is required because
// has_statistics_lines looks at the last one. A stored column count of 0 would mean -1 graded
// columns and is refused; 1 means none and is accepted.
bool counts_sound(const Counts& n) {
    int graded = n.columns_plus_one - 1;
    return n.rows >= 1 && n.rows <= MAX_ROW_LINES && graded >= 0 && graded <= MAX_GRADED_COLUMNS &&
           (n.id_width == 0 || n.id_width == 6 || n.id_width == 12) && n.key_lines >= 1 &&
           n.key_lines <= MAX_KEY_LINES &&
           n.line_width == model::line_width_for(n.id_width, graded) &&
           n.key_width == KEY_LINE_WIDTH && n.description_width == DESCRIPTION_WIDTH;
}

// The grid position must be one the cursor commands could have reached:
// otherwise the screen would read outside the lines.
bool grid_view_sound(const ViewState& v, int graded, int rows, int id_width) {
    int slots = editor::screen_columns_for(id_width);
    int leftmost = editor::leftmost_column_for(id_width);
    // The cursor is stored relative to the first column and row shown, so the sums give the place
    // in the sheet: first_col 3 with cursor_col 2 is column 5. Both parts come from 16-bit
    // numbers, so the sums cannot overflow an int.
    int column = v.first_col + v.cursor_col;
    int row = v.first_row + v.cursor_row;
    if (v.first_col < 0 || v.first_col > graded || v.cursor_col < leftmost || v.cursor_col >= slots) return false;
    // A negative cursor column is possible only while the sheet is scrolled fully to the left; the
    // same holds for rows and the top below.
    if ((v.cursor_col < 0 && v.first_col != 0) || column > graded + 2) return false;
    if (v.first_row < 0 || v.first_row >= rows || v.cursor_row < -2 || v.cursor_row >= ROW_SLOTS) return false;
    if ((v.cursor_row < 0 && v.first_row != 0) || row >= rows) return false;
    // Cursor row -2 takes the graded columns alone, 0 to graded - 1, while row -1 also takes the
    // column after them. With 4 graded columns, column 4 is sound in row -1 but not in row -2.
    if (v.cursor_row == -2 && (column < 0 || column >= graded)) return false;
    return !(v.cursor_row == -1 && (column < 0 || column > graded));
}

// An unreachable view position is not worth refusing the file for: it
// goes back to where a new gradesheet opens.
void settle_view(ViewState& v, int graded, int rows, int id_width, int key_lines) {
    ViewState fresh;
    if (!grid_view_sound(v, graded, rows, id_width)) {
        // The four values are judged together, so they are also reset together; keeping one of
        // them could make another unreachable place.
        v.first_col = fresh.first_col;
        v.first_row = fresh.first_row;
        v.cursor_col = fresh.cursor_col;
        v.cursor_row = fresh.cursor_row;
    }
    // Checked apart from the grid, so a bad position among the keys leaves a sound grid position
    // alone. A keys_row of -1 is valid.
    if (v.keys_field < 0 || v.keys_field > LAST_KEYS_FIELD || v.keys_row < -1 || v.keys_row >= key_lines) {
        v.keys_field = fresh.keys_field;
        v.keys_row = fresh.keys_row;
    }
}

// Needs at least one row. Only the last label is looked at, to tell the two layouts apart;
// row_lines_sound checks the other labels afterwards.
bool has_statistics_lines(const Gradesheet& g) {
    const std::string& last = g.rows.back();
    std::string_view label = STATISTICS_LABELS.back();
    return model::name_area(last, g.id_width).starts_with(label);
}

// Files from the layout without statistics lines get them at the end.
bool add_statistics_lines(Gradesheet& g, int width) {
    // The appended lines count towards the limit too, so an old file that is too full for them is
    // refused.
    if (g.rows.size() + STATISTICS_LABELS.size() > static_cast<std::size_t>(MAX_ROW_LINES)) return false;
    for (std::string_view label : STATISTICS_LABELS)
        g.rows.push_back(model::statistics_line(label, width, g.id_width));
    return true;
}

// The last five row lines are the blank new-student line and the four
// statistics lines with their labels; a file laid out otherwise would put
// a line that is no student's among the students or the statistics.
bool row_lines_sound(const Gradesheet& g) {
    // Needs five rows or more, which get_sheet makes sure of, or the subtractions would wrap
    // around. With 10 rows, statistics is 6: row 5 must be blank and rows 6 to 9 must carry the
    // labels.
    std::size_t statistics = g.rows.size() - STATISTICS_LABELS.size();
    if (g.rows[statistics - 1].find_first_not_of(' ') != std::string::npos) return false;
    for (std::size_t i = 0; i < STATISTICS_LABELS.size(); ++i)
        if (!model::name_area(g.rows[statistics + i], g.id_width).starts_with(STATISTICS_LABELS[i]))
            return false;
    return true;
}

bool get_sheet(Reader& r, Gradesheet& g, bool& appended) {
    read_configuration_records(r, g.config);
    g.total_percent = get_double(r);
    if (!std::isfinite(g.total_percent) || g.total_percent < 0.0) r.ok = false;
    // The header is brought to its full width before the flag position is set, because a stored
    // header may be shorter than that position.
    g.keys_header = text::pad_right(get_counted(r, KEY_LINE_WIDTH), KEY_LINE_WIDTH);
    g.keys_header[KP_FLAG] = '%';
    get_letters(r, g.letters);
    Counts n = get_counts(r);
    // Must come before the loops below, which take their limits and line widths from these counts.
    if (!r.ok || !counts_sound(n)) return false;
    g.id_width = n.id_width;
    int width = n.line_width;
    g.key_line = get_line(r, width);
    g.max_line = get_line(r, width);
    g.scale_line = get_line(r, width);
    for (int i = 0; i < n.rows && r.ok; ++i) g.rows.push_back(get_line(r, width));
    if (!r.ok) return false;
    appended = !has_statistics_lines(g);
    // An old file has at least one row and gains four, so both layouts reach row_lines_sound with
    // five rows or more.
    if (appended ? !add_statistics_lines(g, width) : g.rows.size() < 5) return false;
    if (!row_lines_sound(g)) return false;
    for (int i = 0; i < n.key_lines && r.ok; ++i) g.keys.push_back(get_line(r, KEY_LINE_WIDTH));
    for (int i = 0; i < n.columns_plus_one - 1 && r.ok; ++i) g.descriptions.push_back(get_line(r, DESCRIPTION_WIDTH));
    if (!r.ok) return false;
    g.view = n.view;
    // The row count is taken from g.rows and not from the file, so that appended statistics lines
    // count as places the cursor may stand on.
    settle_view(g.view, n.columns_plus_one - 1, static_cast<int>(g.rows.size()), g.id_width, n.key_lines);
    return true;
}

ReadOutcome read_sheet_stream(std::FILE* file, Gradesheet& scratch, bool& appended) {
    Reader r{file};
    // A sound file ends right after its last column description.
    bool sound = get_sheet(r, scratch, appended) && std::fgetc(file) == EOF;
    // A read error (a failing disk) is the system's, not the file's.
    if (std::ferror(file) != 0) return ReadOutcome::CANNOT_READ;
    return sound ? ReadOutcome::READ : ReadOutcome::NOT_A_GRADESHEET;
}

ReadOutcome load_gradesheet_stream(std::FILE* file, bool* statistics_added) {
    Gradesheet scratch;
    bool appended = false;
    if (ReadOutcome outcome = read_sheet_stream(file, scratch, appended); outcome != ReadOutcome::READ)
        return outcome;
    // The scratch copy has no file name from the stream, so the current one is carried over before
    // the sheet is replaced.
    scratch.file_name = model::sheet.file_name;
    model::sheet = std::move(scratch);
    if (statistics_added != nullptr) *statistics_added = appended;
    return ReadOutcome::READ;
}

}  // namespace

std::string pack_line(std::string_view text) {
    std::string packed;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!written_as_blank(static_cast<unsigned char>(text[i]))) {
            packed += text[i++];
            continue;
        }
        int run = 0;
        while (i < text.size() && written_as_blank(static_cast<unsigned char>(text[i]))) ++run, ++i;
        // Long runs are split: 200 blanks become the bytes 230, 230 and 190, for 80, 80 and 40. A
        // run of exactly 80 skips this loop, so at least one blank is left for the byte after it.
        for (; run > LONGEST_RUN; run -= LONGEST_RUN) packed += static_cast<char>(RUN_BASE + LONGEST_RUN);
        packed += static_cast<char>(RUN_BASE + run);
    }
    packed += '\n';
    return packed;
}

FileResult<ReadOutcome> read_packed_line(int length, std::string& destination, std::FILE* file) {
    const FileResult<ReadOutcome> refused{ReadOutcome::NOT_A_GRADESHEET, ""};
    destination.clear();
    if (length < 0) return refused;
    // Each byte of a packed line stands for at least one character, so a line of this length needs
    // no more than length bytes and its line feed. The bound also ends the reading of a stream
    // that has no line feeds.
    for (int taken = 0; taken <= length; ++taken) {
        int byte = std::fgetc(file);
        if (byte == EOF && std::ferror(file)) return system_failure(ReadOutcome::CANNOT_READ);
        if (byte == EOF || byte == 0) return refused;
        if (byte == '\n') {
            destination.resize(length, ' ');
            return {ReadOutcome::READ, ""};
        }
        // The room left in the field; what goes beyond it is dropped while the bytes still count.
        // With length 5, an A followed by byte 160 leaves room for 4 of the 10 blanks.
        std::size_t room = static_cast<std::size_t>(length) - std::min(destination.size(), static_cast<std::size_t>(length));
        if (byte < 128) {
            if (room > 0) destination += static_cast<char>(byte);
        } else if (byte <= RUN_BASE) {
            if (room > 0) destination += legacy_character(static_cast<unsigned char>(byte));
        } else {
            destination.append(std::min<std::size_t>(byte - RUN_BASE, room), ' ');
        }
    }
    return refused;
}

FileResult<WriteOutcome> store_gradesheet_file(const std::string& path, FileVersion* written, bool follow_links) {
    std::string target = follow_links ? link_target(path) : path;
    Replacement r;
    // The target is also given as the source of the permission bits, so a replaced file passes its
    // own on to the new one.
    FileResult<WriteOutcome> started = begin_replacement(target, target, r);
    if (started != WriteOutcome::SAVED) return started;
    Writer w{r.file};
    write_records(w, model::sheet);
    // The rename keeps the file's identity and times, so they can be taken
    // from the new file once every byte has reached it.
    struct stat st {};
    // Flushed first, since bytes still in the stream's buffer would be missing from the size that
    // fstat reports.
    if (std::fflush(r.file) != 0 || ::fstat(fileno(r.file), &st) != 0) w.ok = false;
    // Called after a failed write as well, because it is this call that removes the temporary
    // file.
    FileResult<WriteOutcome> result = finish_replacement(r, w.ok);
    if (result == WriteOutcome::SAVED && written != nullptr)
        *written = {.path = resolved_file_name(target), .device = st.st_dev, .inode = st.st_ino,
                    .size = st.st_size, .modified = st.st_mtim, .content_hash = w.hash};
    return result;
}

namespace {

// What reading a stream came to, with the system's reason when it could
// not be read.
FileResult<ReadOutcome> read_result(ReadOutcome outcome) {
    return outcome == ReadOutcome::CANNOT_READ ? system_failure(outcome) : FileResult<ReadOutcome>{outcome, ""};
}

}  // namespace

FileResult<ReadOutcome> load_gradesheet_file(const std::string& path, bool* statistics_added, FileVersion* read) {
    std::FILE* file = open_regular_file(path);
    if (file == nullptr) return {ReadOutcome::CANNOT_READ, open_failure_reason()};
    FileResult<ReadOutcome> result = read_result(load_gradesheet_stream(file, statistics_added));
    // The open file is read a second time from its start to take its version. If that fails the
    // load still counts, but the path is emptied, and remember_file_version passes over a version
    // without a path.
    if (result == ReadOutcome::READ && read != nullptr && version_of_open_file(file, path, *read) != ReadOutcome::READ)
        read->path.clear();
    std::fclose(file);
    return result;
}

FileResult<ReadOutcome> load_gradesheet_bytes(std::string_view bytes, bool* statistics_added) {
    // Opened for reading only, so the buffer is never written; an empty
    // text still needs a buffer of its own.
    static char nothing = 0;
    char* buffer = bytes.empty() ? &nothing : const_cast<char*>(bytes.data());
    // Wrapping the bytes in a stream lets them go through the same checks as a file, and they
    // replace the current sheet in the same way.
    std::FILE* file = ::fmemopen(buffer, bytes.size(), "rb");
    if (file == nullptr) return system_failure(ReadOutcome::CANNOT_READ);
    FileResult<ReadOutcome> result = read_result(load_gradesheet_stream(file, statistics_added));
    std::fclose(file);
    return result;
}

FileResult<ReadOutcome> read_configuration_file(const std::string& path, Configuration& config) {
    std::FILE* file = open_regular_file(path);
    if (file == nullptr) return {ReadOutcome::CANNOT_READ, open_failure_reason()};
    Reader r{file};
    Configuration scratch;
    // Nothing after the page size is looked at, so a file that is damaged further on can still
    // supply its configuration.
    read_configuration_records(r, scratch);
    ReadOutcome outcome = r.ok ? ReadOutcome::READ
                          : std::ferror(file) ? ReadOutcome::CANNOT_READ
                                              : ReadOutcome::NOT_A_GRADESHEET;
    FileResult<ReadOutcome> result = read_result(outcome);
    std::fclose(file);
    if (result == ReadOutcome::READ) config = std::move(scratch);
    return result;
}

FileResult<ReadOutcome> read_other_gradesheet(const std::string& path, Gradesheet& other) {
    std::FILE* file = open_regular_file(path);
    if (file == nullptr) return {ReadOutcome::CANNOT_READ, open_failure_reason()};
    Gradesheet scratch;
    bool appended = false;
    FileResult<ReadOutcome> result = read_result(read_sheet_stream(file, scratch, appended));
    std::fclose(file);
    // The whole gradesheet is replaced, its file name included, and the scratch copy is given none
    // here. Statistics lines missing from the file have been added without a report to the caller.
    if (result == ReadOutcome::READ) other = std::move(scratch);
    return result;
}

}  // namespace files
