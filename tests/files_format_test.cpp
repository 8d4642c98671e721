/*
 * Pins down the gradesheet file format byte by byte and checks how the reader treats damaged,
 * foreign and extreme files. The usual path is to build the global sheet through the fixture, save
 * it, alter the saved bytes or the sheet, then read the file back. Since saving and loading share
 * that one sheet, what a test compares later is copied before the sheet is reset. Refusal tests
 * first put a one-student sentinel sheet in memory: a refused read must leave it untouched, while
 * an accepted read must replace it with a consistent sheet.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/gradesheet_file.h"
#include "files_support.h"

using namespace files;
using namespace model;
using namespace text;

using files_test::read_bytes;
using files_test::TempDir;
using files_test::write_bytes;

namespace {

// Takes ints so that byte values above 127 can be listed next to character literals without a
// narrowing error. A 0 in the list becomes a real byte of the string, which a C string literal
// passed as a pointer would end at.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// Low byte first. Masking after the shift also serves negative numbers: -1 gives FF FF, and 132
// gives 84 00.
std::string le16(int value) { return bytes({value & 0xFF, (value >> 8) & 0xFF}); }

// Shifts the bit pattern instead of copying memory, so the result is little-endian whatever the
// byte order of the host.
std::string le_double(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    std::string out;
    for (int i = 0; i < 8; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return out;
}

// Unpacks a byte string through read_packed_line.
bool unpack(const std::string& packed, int length, std::string& out) {
    // The const_cast is needed because fmemopen takes a non-const buffer; the stream is opened for
    // reading only, so the string is not changed. The size is passed explicitly, so zero bytes
    // inside the packed text reach the reader.
    std::FILE* file = fmemopen(const_cast<char*>(packed.data()), packed.size(), "rb");
    bool ok = read_packed_line(length, out, file) == ReadOutcome::READ;
    std::fclose(file);
    return ok;
}

// Overwrites exactly two bytes, so the file keeps its length and each later record its offset. A
// refusal then comes from the value and not from a shifted layout.
void put_int_at(std::string& file, std::size_t offset, int value) { file.replace(offset, 2, le16(value)); }

// Offset of record 13 (the row count) in a file with empty configuration texts.
std::size_t counts_offset() { return 6 * 3 + 4 + 8 + 2 + pack_line(sheet.keys_header).size() + 30 * 8; }

// Call this after saving and before a read that should fail; otherwise the sheet in memory would
// still be the saved one, and a partial load could go unnoticed.
void reset_with_sentinel() {
    fixture::reset();
    fixture::add_student("SENTINEL");
}

bool sentinel_intact() { return student_count() == 1 && sheet.rows[0].starts_with("SENTINEL"); }

}  // namespace

// A run of n blanks is stored as the single byte 150 + n, with n at most 80, and a line feed ends
// the line. So 100 blanks become 230 and 170 (80 + 20), and 161 blanks become 230, 230 and 151 (80
// + 80 + 1).
TEST(FilesPackedLine, BlankRunsAndLineFeed) {
    struct Case {
        std::string text;
        std::string packed;
    } cases[] = {
        {std::string(100, ' '), bytes({230, 170, 10})},
        {"NOBLANKS", "NOBLANKS\n"},
        {"", "\n"},
        {"A  B ", bytes({'A', 152, 'B', 151, 10})},
        {std::string(80, ' '), bytes({230, 10})},
        {std::string(161, ' '), bytes({230, 230, 151, 10})},
        // Bytes that would break the line or read back as blank runs are stored as blanks.
        {"A\nB", bytes({'A', 151, 'B', 10})},
        {std::string("X") + '\xC8' + "Y", bytes({'X', 151, 'Y', 10})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pack_line(c.text), c.packed) << c.text.size();
        std::string back;
        ASSERT_TRUE(unpack(c.packed, static_cast<int>(c.text.size()), back));
        EXPECT_EQ(back.size(), c.text.size());
        // The two texts with a replaced byte cannot come back equal: the line feed and byte 200,
        // which would read as 50 blanks, were stored as one blank each. Their length is still
        // checked above, since one byte was swapped for one blank.
        if (c.text.find_first_of("\n\xC8") == std::string::npos) {
            EXPECT_EQ(back, c.text);
        }
    }
}

TEST(FilesPackedLine, ReadingBoundsAndRefusals) {
    std::string out;
    // Byte 200 stands for 50 blanks, but only 3 of the 5 characters are left after "AB", so the
    // run is clipped instead of running past the requested length.
    EXPECT_TRUE(unpack(bytes({'A', 'B', 200, 10}), 5, out));
    EXPECT_EQ(out, "AB   ");  // cut to its length
    EXPECT_TRUE(unpack("KEY\n", 8, out));
    EXPECT_EQ(out, "KEY     ");  // a short line is blank-padded
    EXPECT_TRUE(unpack(bytes({'A', 140, 'B', 10}), 3, out));
    EXPECT_EQ(out, "AiB");  // bytes up to 150 are one character each
    EXPECT_FALSE(unpack("ABCDEFG\n", 5, out));  // no line feed within length + 1 bytes
    EXPECT_FALSE(unpack("ABC", 5, out));        // the file ends inside the line
    // A zero byte is refused even though the line is short enough and properly ended.
    EXPECT_FALSE(unpack(bytes({'A', 0, 'B', 10}), 5, out));
}

// Older programs stored a typed accented letter as its code page 437 byte.
TEST(FilesPackedLine, OlderProgramsLettersReadAsTheirPlainLetters) {
    std::string packed;
    // Bytes 128 to 150 are 23 letters, just below 151, the first blank-run byte. With the blank,
    // the X and one blank of padding they make up the 26 characters asked for.
    for (int byte = 128; byte <= 150; ++byte) packed += static_cast<char>(byte);
    packed += bytes({151, 'X', 10});
    std::string out;
    ASSERT_TRUE(unpack(packed, 26, out));
    // C cedilla, u umlaut, e acute ... ae, AE, o circumflex ... u circumflex; then one blank.
    EXPECT_EQ(out, "CueaaaaceeeiiiAAEaAooou X ");
}

TEST(FilesFormat, OlderProgramsLetterInANameKeepsTheScoresInTheirColumns) {
    TempDir temp;
    fixture::reset();
    fixture::add_column("Q-1", "    10");
    fixture::add_column("Q-2", "    10");
    int student = fixture::add_student("MULLER, EMILE");
    fixture::set_entry(student, 0, "7");
    fixture::set_entry(student, 1, "9.5");
    ASSERT_TRUE(write_gradesheet_file("OLD.QSH"));
    // Copied before the reset below wipes the sheet. Byte 0x81 reads back as a small u, hence the
    // mixed case in the expected name.
    std::string expected_row = sheet.rows[student];
    expected_row.replace(0, 13, "MuLLER, EMILE");
    std::string file = read_bytes("OLD.QSH");
    std::size_t at = file.find("MULLER,");
    ASSERT_NE(at, std::string::npos);
    file[at + 1] = '\x81';  // u umlaut
    // The single blank after the comma is packed as one byte, so the E of EMILE is 8 bytes after
    // the M, the same distance as in the unpacked name.
    file[at + 8] = '\x90';  // E acute
    reset_with_sentinel();
    ASSERT_EQ(load_gradesheet_bytes(file), ReadOutcome::READ);
    ASSERT_EQ(student_count(), 1);
    EXPECT_EQ(sheet.rows[0], expected_row);
    // Each old letter must become exactly one character. Were one dropped or taken for a blank
    // run, the name would change length and both scores would slide out of their six-character
    // cells.
    EXPECT_EQ(cell_text(sheet.rows[0], 0), "     7");
    EXPECT_EQ(cell_text(sheet.rows[0], 1), "   9.5");
}

TEST(FilesFormat, EmptyGradesheetByteForByte) {
    TempDir temp;
    fixture::reset();
    ASSERT_TRUE(write_gradesheet_file("EMPTY.QSH"));
    std::string expected;
    // Six empty texts, each a zero length followed by the line feed of an empty packed line.
    for (int i = 0; i < 6; ++i) expected += le16(0) + "\n";
    expected += le16(60) + le16(80) + le_double(0.0);
    // The header unpacks to 80 characters, the length stored in front of it. The percent sign
    // falls at index 53: 49 characters up to the end of "Grade", then 4 blanks.
    expected += le16(80) + "prefix" + bytes({173}) + "grade" + bytes({153}) + "drop" + bytes({153}) + "Grade" +
                bytes({154, '%', 154, 'A', 154, 'B', 154, 'C', 154, 'D', 154, 'F', 151, 10});
    const std::size_t letters_at = expected.size();
    const double defaults[] = {103, 100, 97, 93, 90, 87, 83, 80, 77, 73, 70, 67, 63, 60, 57};
    for (int column = 0; column < 2; ++column)
        for (double value : defaults) expected += le_double(value);
    // The counts start with 5 rows (the new-student line and four statistics lines) and 1 for the
    // columns, although no graded column exists. Next come an I.D. width of 0 and 1 key line; the
    // list ends with the line, key and description widths of 80, 80 and 20.
    for (int value : {5, 1, 0, 1, 0, 0, -1, 0, 0, 0, 0, 80, 80, 20}) expected += le16(value);
    // The widths can be checked by adding up: 17 blanks and "Key" fill the 20-character name
    // field, three six-character cells hold Total, Est. and Lettr, and 42 blanks complete the 80.
    expected += bytes({167}) + "Key" + bytes({151}) + "Total" + bytes({151}) + "Est." + bytes({152}) + "Lettr" +
                bytes({192, 10});
    expected += bytes({161}) + "Max-score" + bytes({151}) + "Point" + bytes({151}) + "Total" + bytes({151}) +
                "Grade" + bytes({192, 10});
    expected += "Name" + bytes({157}) + "Scale" + bytes({158}) + "+0" + bytes({151}) + "Point" + bytes({198, 10});
    // The blank new-student line, first of the five rows. The blank line at the very end is the
    // one key line.
    expected += bytes({230, 10});
    expected += "#" + bytes({151}) + "of" + bytes({151}) + "missing" + bytes({151}) + "grades" + bytes({211, 10});
    expected += "Average" + bytes({223, 10}) + "Median" + bytes({224, 10});
    expected += "Standard" + bytes({151}) + "Deviation" + bytes({212, 10});
    expected += bytes({230, 10});
    EXPECT_EQ(read_bytes("EMPTY.QSH"), expected);
    EXPECT_EQ(expected.substr(letters_at, 8), bytes({0, 0, 0, 0, 0, 0xC0, 0x59, 0x40}));  // 103.0
}

TEST(FilesFormat, RichGradesheetRoundTrip) {
    TempDir temp;
    Gradesheet saved = files_test::save_rich_file();
    fixture::reset();
    sheet.file_name = "OTHER.QSH";
    // Starts as true so that the check below proves the reader sets it to false when no lines had
    // to be added.
    bool added = true;
    ASSERT_TRUE(read_gradesheet_file("RICH.QSH", &added));
    EXPECT_FALSE(added);
    files_test::expect_same_sheet(sheet, saved);
    EXPECT_EQ(sheet.file_name, "OTHER.QSH");  // the name is not part of the file
    EXPECT_EQ(sheet.rows[0].substr(0, 12), "12345678901 ");
}

// Puts values outside the normal ranges into the sheet, saves it and expects the file to be
// accepted with those fields brought back into bounds. Long texts are cut to 30 and 44 characters,
// the short key line is padded to 80, and view positions that do not fit this empty sheet fall
// back to its start.
TEST(FilesFormat, ForeignFieldsAreBoundedAndHeaderFlagRestored) {
    TempDir temp;
    fixture::reset();
    sheet.config.course = std::string(40, 'C');
    sheet.config.sheet_setup = std::string(50, 'S');
    sheet.keys.front() = "AB";  // a key prefix line stored shorter than 80
    sheet.keys_header[53] = ' ';
    sheet.view.first_col = 500;
    sheet.view.cursor_row = -2;
    sheet.view.keys_row = 7;
    ASSERT_TRUE(write_gradesheet_file("ODD.QSH"));
    reset_with_sentinel();
    ASSERT_TRUE(read_gradesheet_file("ODD.QSH"));
    EXPECT_EQ(sheet.config.course, std::string(30, 'C'));
    EXPECT_EQ(sheet.config.sheet_setup, std::string(44, 'S'));
    EXPECT_EQ(sheet.keys.front(), pad_right("AB", 80));
    EXPECT_EQ(sheet.keys_header[53], '%');
    EXPECT_EQ(sheet.view.first_col, 0);
    EXPECT_EQ(sheet.view.cursor_col, -1);
    EXPECT_EQ(sheet.view.cursor_row, 0);
    EXPECT_EQ(sheet.view.keys_row, 0);
}

TEST(FilesFormat, FileWithoutStatisticsLinesGetsThem) {
    TempDir temp;
    fixture::reset();
    add_id_field(6);
    fixture::add_column("Q-1", "    10");
    fixture::add_student("ONE");
    sheet.rows.resize(sheet.rows.size() - 4);  // the older layout: students and the new-student line
    ASSERT_TRUE(write_gradesheet_file("OLD.QSH"));
    // Two rows and 200 more make 202. The four missing statistics lines would bring that to 206,
    // one above the 205 that 200 students, the new-student line and the statistics need, so the
    // file is refused.
    for (int i = 0; i < 200; ++i) sheet.rows.push_back(std::string(line_width(), ' '));
    ASSERT_TRUE(write_gradesheet_file("FULL.QSH"));  // 202 row lines: no room for four more
    fixture::reset();
    bool added = false;
    ASSERT_TRUE(read_gradesheet_file("OLD.QSH", &added));
    EXPECT_TRUE(added);
    ASSERT_EQ(row_count(), 6);
    // The student is row 0 and the new-student line row 1, so the added lines start at row 2. Each
    // label follows six blanks, the width of the I.D. field.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sheet.rows[2 + i], pad_right("      " + std::string(STATISTICS_LABELS[i]), line_width()));
    EXPECT_EQ(student_count(), 1);
    reset_with_sentinel();
    EXPECT_FALSE(read_gradesheet_file("FULL.QSH"));
    EXPECT_TRUE(sentinel_intact());
}

// The spoiled sheets are still written without complaint, so the placement of the lines is
// enforced on reading. "Middle" has as many letters as "Median", which keeps the line width right
// and leaves the wrong label as the only reason to refuse.
TEST(FilesFormat, LinesOutOfPlaceAreRefused) {
    TempDir temp;
    struct Case {
        const char* what;
        void (*spoil)();
    } cases[] = {
        {"text on the new-student line", [] { sheet.rows[new_student_row()][3] = 'X'; }},
        {"a statistics line without its label", [] { sheet.rows[median_row()].replace(6, 6, "Middle"); }},
        {"the older layout, text on its last line", [] {
             sheet.rows.resize(sheet.rows.size() - 4);
             sheet.rows.back()[0] = 'X';
         }},
    };
    for (const Case& c : cases) {
        fixture::reset();
        add_id_field(6);
        fixture::add_student("ONE");
        c.spoil();
        ASSERT_TRUE(write_gradesheet_file("BAD.QSH"));
        reset_with_sentinel();
        EXPECT_FALSE(read_gradesheet_file("BAD.QSH")) << c.what;
        EXPECT_TRUE(sentinel_intact()) << c.what;
    }
}

TEST(FilesFormat, TruncatedFileIsRefusedAtEveryPoint) {
    TempDir temp;
    files_test::build_rich_sheet();
    ASSERT_TRUE(write_gradesheet_file("RICH.QSH"));
    std::string whole = read_bytes("RICH.QSH");
    // Runs from the empty file to the file short of its last byte, so a cut falls inside each
    // number, text and line, and also on the borders between records.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        write_bytes("CUT.QSH", whole.substr(0, cut));
        reset_with_sentinel();
        EXPECT_FALSE(read_gradesheet_file("CUT.QSH")) << "cut at " << cut;
        ASSERT_TRUE(sentinel_intact());
    }
    // The length must match exactly: one byte after the last record is refused as well.
    write_bytes("LONG.QSH", whole + "x");
    EXPECT_FALSE(read_gradesheet_file("LONG.QSH"));
}

TEST(FilesFormat, AbsurdCountsAreRefused) {
    TempDir temp;
    fixture::reset();
    ASSERT_TRUE(write_gradesheet_file("GOOD.QSH"));
    const std::string good = read_bytes("GOOD.QSH");
    const std::size_t counts = counts_offset();
    // Guards the computed offset: an empty sheet has 5 row lines. If the layout in front of the
    // counts changed, the cases below would spoil other bytes and could pass for the wrong reason.
    ASSERT_EQ(good.substr(counts, 2), le16(5));
    struct Case {
        const char* what;
        std::size_t offset;
        int value;
    } cases[] = {
        {"course length negative", 0, -1},  {"page length 49", 18, 49},
        {"page width 256", 20, 256},         {"rows 0", counts, 0},
        {"rows 206", counts, 206},           {"rows 32767", counts, 32767},
        {"columns 0", counts + 2, 0},        {"columns 202", counts + 2, 202},
        {"id width 7", counts + 4, 7},       {"id width -6", counts + 4, -6},
        {"key lines 0", counts + 6, 0},      {"key lines 20", counts + 6, 20},
        {"line width 81", counts + 22, 81},  {"key width 81", counts + 24, 81},
        {"description width 19", counts + 26, 19},
    };
    for (const Case& c : cases) {
        std::string file = good;
        put_int_at(file, c.offset, c.value);
        write_bytes("BAD.QSH", file);
        reset_with_sentinel();
        EXPECT_FALSE(read_gradesheet_file("BAD.QSH")) << c.what;
        EXPECT_TRUE(sentinel_intact()) << c.what;
    }
    std::string nan_threshold = good;
    // The eight bytes before the counts are the last letter threshold. NaN needs a case of its own
    // because each ordered comparison with it is false, so a test for "too small" or "too large"
    // alone would let it through.
    nan_threshold.replace(counts - 8, 8, le_double(std::nan("")));
    write_bytes("BAD.QSH", nan_threshold);
    EXPECT_FALSE(read_gradesheet_file("BAD.QSH"));
    EXPECT_FALSE(read_gradesheet_file("MISSING.QSH"));
    reset_with_sentinel();
    // The unchanged file is still accepted, which shows that the refusals above come from the
    // altered values.
    EXPECT_TRUE(read_gradesheet_file("GOOD.QSH"));
}

TEST(FilesFormat, ConfigurationRecordsOnly) {
    TempDir temp;
    files_test::build_rich_sheet();
    Configuration wanted = sheet.config;
    ASSERT_TRUE(write_gradesheet_file("RICH.QSH"));
    std::string head = read_bytes("RICH.QSH");
    // Cuts the file where the total percent begins, right after the six texts and the two page
    // sizes that make up the configuration.
    write_bytes("HEAD.QSH", head.substr(0, head.find(le_double(sheet.total_percent))));
    Configuration got;
    ASSERT_EQ(read_configuration_file("HEAD.QSH", got), ReadOutcome::READ);  // nothing after record 8 is needed
    EXPECT_EQ(got.course, wanted.course);
    EXPECT_EQ(got.graph_setup, wanted.graph_setup);
    EXPECT_EQ(got.sheet_reset, wanted.sheet_reset);
    EXPECT_EQ(got.page_width, 132);
    EXPECT_EQ(got.page_length, 66);
    // The six texts and two page sizes take at least 22 bytes even when all texts are empty, so 20
    // bytes always end inside the configuration. The failed read must leave the page width from
    // the earlier read in place.
    write_bytes("SHORT.QSH", head.substr(0, 20));
    EXPECT_EQ(read_configuration_file("SHORT.QSH", got), ReadOutcome::NOT_A_GRADESHEET);
    EXPECT_EQ(got.page_width, 132);
}

TEST(FilesFormat, FailedWriteKeepsTheOldFile) {
    TempDir temp;
    fixture::reset();
    ASSERT_TRUE(write_gradesheet_file("KEEP.QSH"));
    const std::string old = read_bytes("KEEP.QSH");
    // Makes the new file larger than the limit set below: the 150 packed rows take 1840 bytes and
    // the letter thresholds another 240, against 2000 allowed.
    for (int i = 0; i < 150; ++i) fixture::add_student("STUDENT " + std::to_string(i));
    // A file size limit makes the write fail even for root, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, the write that crosses the
    // limit fails with EFBIG instead, which is the error the test wants to see reported.
    auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    small.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    FileResult<WriteOutcome> outcome = store_gradesheet_file("KEEP.QSH");
    // The limit holds for the whole process, so it is lifted before any check that might write
    // output or files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_EQ(outcome.outcome, WriteOutcome::WRITE_FAILED);
    EXPECT_EQ(outcome.reason, std::strerror(EFBIG));  // the system's reason, taken at the failure
    EXPECT_EQ(read_bytes("KEEP.QSH"), old);
    EXPECT_FALSE(std::filesystem::exists("KEEP.QSH.tmp"));
    EXPECT_EQ(store_gradesheet_file("NO/SUCH/DIR.QSH"), WriteOutcome::CANNOT_CREATE);
    write_bytes("PLAIN", "a file where a directory should be");
    EXPECT_EQ(store_gradesheet_file("PLAIN/X.QSH"), WriteOutcome::CANNOT_CREATE);
}

// Changes one byte at a time by its lowest bit, its highest bit and all its bits. Some changes are
// harmless, such as another letter in a name, so acceptance is allowed, but then the sizes and
// positions in the sheet must agree with each other.
TEST(FilesFormat, AnyChangedByteGivesASoundSheetOrARefusal) {
    TempDir temp;
    files_test::build_rich_sheet();
    ASSERT_TRUE(write_gradesheet_file("RICH.QSH"));
    const std::string whole = read_bytes("RICH.QSH");
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (int flip : {0x01, 0x80, 0xFF}) {
            std::string file = whole;
            file[at] = static_cast<char>(file[at] ^ flip);
            write_bytes("FLIP.QSH", file);
            reset_with_sentinel();
            if (!read_gradesheet_file("FLIP.QSH")) {
                ASSERT_TRUE(sentinel_intact());
                continue;
            }
            const std::size_t width = sheet.key_line.size();
            // The line is the I.D. field, the 20-character name, six characters for each graded
            // column and for Total, Est. and Lettr, and 42 more. With no I.D. and no columns that
            // is 20 + 18 + 42 = 80.
            ASSERT_EQ(width, static_cast<std::size_t>(sheet.id_width + 20 + 6 * (graded_count() + 3) + 42)) << at;
            ASSERT_TRUE(row_count() >= 5 && row_count() <= MAX_ROW_LINES) << at;
            for (const std::string& row : sheet.rows) ASSERT_EQ(row.size(), width) << at;
            ASSERT_EQ(sheet.max_line.size(), width);
            ASSERT_EQ(sheet.scale_line.size(), width);
            for (const KeyPrefix& line : sheet.keys) ASSERT_EQ(line.size(), 80u) << at;
            for (const std::string& text : sheet.descriptions) ASSERT_EQ(text.size(), 20u) << at;
            ASSERT_LE(sheet.config.course.size(), 30u);
            ASSERT_LE(sheet.config.sheet_setup.size(), 44u);
            // The view must point at something that exists. Columns may go up to graded_count() +
            // 2, because the three computed columns follow the graded ones.
            ASSERT_LT(sheet.view.first_row + sheet.view.cursor_row, row_count()) << at;
            ASSERT_LE(sheet.view.first_col + sheet.view.cursor_col, graded_count() + 2) << at;
            ASSERT_LT(sheet.view.keys_row, key_line_count()) << at;
        }
    }
}

// The counterpart of the refusal tests: sheets exactly at a limit must be accepted and come back
// unchanged, so a bound that is one too strict shows up here.
TEST(FilesFormat, SheetsAtEveryLimitAreReadBack) {
    TempDir temp;
    struct Case {
        const char* what;
        void (*build)();
    } cases[] = {
        {"a class of 200 students", [] {
             add_id_field(6);
             fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "10", .weight = "100"});
             fixture::add_column("Q-1", "    10");
             for (int i = 0; i < MAX_STUDENTS; ++i) fixture::add_student("STUDENT " + std::to_string(i));
             fixture::set_entry(MAX_STUDENTS - 1, 0, "7");
             // First row 190 and cursor row 9 put the cursor on row 199, the last of 200 students.
             sheet.view = {.first_col = 0, .first_row = MAX_STUDENTS - 10, .cursor_col = 0, .cursor_row = 9};
         }},
        {"200 graded columns", [] {
             fixture::add_key({.prefix = "Q-", .description = "Quiz", .max_grade = "V"});
             for (int c = 0; c < MAX_GRADED_COLUMNS; ++c)
                 fixture::add_column("Q-" + std::to_string(c), "    10", "Quiz " + std::to_string(c));
             fixture::set_entry(fixture::add_student("ONE"), MAX_GRADED_COLUMNS - 1, "9");
         }},
        {"18 key prefixes", [] {
             for (int j = 0; j < MAX_KEY_PREFIXES; ++j)
                 fixture::add_key({.prefix = std::string(1, static_cast<char>('A' + j)) + "-",
                                   .description = "Kind " + std::to_string(j), .max_grade = "10"});
             // Index 18 is the line after the 18 prefixes and the last of 19 key lines, so it must
             // survive the bounding of the view.
             sheet.view.keys_row = MAX_KEY_PREFIXES;
         }},
        {"letter thresholds of 99999 and 0", [] {
             for (auto& column : sheet.letters.threshold) {
                 column.front() = 99999.0;
                 column.back() = 0.0;
             }
         }},
        {"the largest printer page", [] { sheet.config.page_length = sheet.config.page_width = PAGE_SIZE_MAX; }},
        {"the smallest printer page", [] { sheet.config.page_length = sheet.config.page_width = PAGE_SIZE_MIN; }},
    };
    for (const Case& c : cases) {
        fixture::reset();
        c.build();
        Gradesheet saved = sheet;
        ASSERT_TRUE(write_gradesheet_file("EDGE.QSH")) << c.what;
        reset_with_sentinel();
        bool added = true;
        ASSERT_TRUE(read_gradesheet_file("EDGE.QSH", &added)) << c.what;
        EXPECT_FALSE(added) << c.what;
        files_test::expect_same_sheet(sheet, saved);
    }

    // The older layout of 200 students and the new-student line has just
    // room for the four statistics lines.
    fixture::reset();
    for (int i = 0; i < MAX_STUDENTS; ++i) fixture::add_student("STUDENT " + std::to_string(i));
    Gradesheet full = sheet;
    // Leaves 201 rows, and adding four gives exactly the 205 allowed. One row more is the case
    // refused in FileWithoutStatisticsLinesGetsThem.
    sheet.rows.resize(sheet.rows.size() - STATISTICS_LABELS.size());
    ASSERT_TRUE(write_gradesheet_file("OLD.QSH"));
    reset_with_sentinel();
    bool added = false;
    ASSERT_TRUE(read_gradesheet_file("OLD.QSH", &added));
    EXPECT_TRUE(added);
    EXPECT_EQ(sheet.rows, full.rows);
}
