/*
 * Checks the CSV export at two levels: csv_command, gradesheet_csv and the field functions called
 * in this process, and the built gradebook-csv run as a child process. Whole outputs are compared
 * with constants that hold each record byte for byte, or taken apart again by a strict reader that
 * accepts just the form the export writes. The in-process tests go through run_command, while the
 * tool tests go through run_tool, which can also give the child a standard output that fails. Most
 * tests build or save a sheet with the shared fixture first, so a change to that sheet has to be
 * matched in the constants here.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "export/command.h"
#include "export/csv.h"
#include "export/records.h"
#include "files/gradesheet_file.h"
#include "export_support.h"
#include "files_support.h"

using namespace exporter;
using namespace files;

using files_test::read_bytes;
using files_test::TempDir;
using files_test::write_bytes;
using export_test::save_export_sheet;

// POSIX leaves the declaration of environ to the program; run_tool hands it to posix_spawn so that
// the child gets this process's environment.
extern char** environ;

namespace {

// Used both to build the expected records and to read them in parse_typed_csv, so both sides agree
// on one record end.
constexpr std::string_view CRLF = "\r\n";

// Ends one record; callers write the fields, quotes and commas themselves, so quoting mistakes of
// the export cannot hide behind a shared helper.
std::string line(std::string_view fields) { return std::string(fields) + std::string(CRLF); }

// Eleven fields: two for the student, six grade columns and three result columns. Every record
// expected for this sheet therefore has ten commas, empty fields included.
const std::string KEY_HEADER =
    line(R"("ID","Name","HW-1","HW-12","Q-1","L-1","EC-1","NC-1","Total","Est.","Letter")");
// The raw string needs a delimiter of its own, x, because the text '=SUM(A1)" contains a
// parenthesis followed by a quote, which would end a plain raw string there.
const std::string DESCRIPTION_HEADER = line(
    R"x("ID","Name","First homework","Twelfth homework","Quiz with own max","Lab ""one"", A-F","Bonus","'=SUM(A1)",)x"
    R"("Total","Est.","Letter")");
// Points possible, then the scales: HW-1 +2, Q-1 *1.1 and the Total -3.
const std::string MAX_AND_SCALE = line(R"(,"Max-score",10,10,25,"A",5,10,,,)") +
                                  line(R"(,"Scale","'+2",,"*1.1",,,,"'-3",,)");
// Entries of the scaled columns as the Total counts them (9.5 + 2, 25 *
// 1.1); -3 and x7 are no entries a scale applies to.
const std::string STUDENTS = MAX_AND_SCALE + line(R"("12345678901","ADAMS, ANN",11.5,,,"A-",,,88.4,,"B+")") +
                             line(R"("7","BAKER-SMITH, JO",,10,,"B+",5,,,,)") +
                             line(R"(,"O""NEIL, ""PAT""",,,27.5,,,0,,,)") +
                             line(R"("00042","'=1+1",-3,,"x7",,,,,,)");
// Differs from STUDENTS in two fields only: 9.5 in place of 11.5 and 25 in place of 27.5. The
// Total of 88.4 and the Scale record are the same in both, since --raw changes how entries are
// written and not the results.
const std::string RAW_STUDENTS = MAX_AND_SCALE + line(R"("12345678901","ADAMS, ANN",9.5,,,"A-",,,88.4,,"B+")") +
                                 line(R"("7","BAKER-SMITH, JO",,10,,"B+",5,,,,)") +
                                 line(R"(,"O""NEIL, ""PAT""",,,25,,,0,,,)") +
                                 line(R"("00042","'=1+1",-3,,"x7",,,,,,)");
// Expected unchanged with and without --raw: the HW-1 average stays 9.5, the entry as typed, even
// where the student's own field reads 11.5.
const std::string STATISTICS = line(R"(,"# of missing grades",0,0,0,0,0,0,,,)") +
                               line(R"(,"Average",9.5,,,,,,,,)") +
                               line(R"(,"Median",,,,,,,,,)") +
                               line(R"(,"Standard Deviation",,,,,,,,,)");

// What one in-process run gives back; text the command sends to its error stream is dropped, so
// tests of messages use run_tool.
struct Result {
    int status;
    std::string out;
};

// The command in this process, its output caught in a temporary file.
Result run_command(const std::vector<std::string_view>& args) {
    // tmpfile gives a nameless file that goes away on fclose, so catching the output adds nothing
    // to the directory the command searches.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int status = csv_command(args, out, err);
    // The stream stands at its end after the writing, and C requires a positioning call before an
    // update stream turns from writing to reading.
    std::rewind(out);
    std::string text;
    // The result of fgetc is kept in an int so that a byte of value 255 is not mistaken for EOF.
    for (int ch; (ch = std::fgetc(out)) != EOF;) text += static_cast<char>(ch);
    std::fclose(out);
    std::fclose(err);
    return {status, text};
}

// Strict reader for the export's form: a field quoted (text), a number
// without quotes, or nothing (empty); CR LF after every record. A field
// outside this form fails the test.
std::vector<Record> parse_typed_csv(std::string_view text) {
    // Each turn of the loop below reads one field and the separator after it. A record joins the
    // result only once its CR LF is seen, so after a failure the caller gets just the complete
    // records before it.
    std::vector<Record> records;
    Record record;
    std::size_t i = 0;
    while (i < text.size()) {
        Field field;
        if (text[i] != '"') {
            // A field without quotes runs up to the next comma or CR. Two commas in a row give a
            // length of 0 and so an EMPTY field, which is how the export writes a blank cell.
            std::size_t end = text.find_first_of(",\r", i);
            field.text = text.substr(i, end - i);
            field.kind = field.text.empty() ? FieldKind::EMPTY : FieldKind::NUMBER;
            // Asks the export's own typed_field whether the bare text is a number, so text such as
            // B+ that lost its quotes is reported and not silently read as a string.
            if (!field.text.empty() && typed_field(field.text).kind != FieldKind::NUMBER) {
                ADD_FAILURE() << "field without quotes that is neither empty nor a number at byte " << i;
                return records;
            }
            i = end;
        } else {
            field.kind = FieldKind::TEXT;
            // Takes the text up to the closing quote. A quote followed by another stands for one
            // quote and the second is skipped: "O""NEIL" is read as O"NEIL. Commas and line breaks
            // inside the quotes are plain text here.
            for (++i; i < text.size(); ++i) {
                if (text[i] != '"') field.text += text[i];
                else if (i + 1 < text.size() && text[i + 1] == '"') field.text += text[++i];
                else break;
            }
            // Steps over the closing quote, so that i stands on the separator as it does after a
            // field without quotes.
            ++i;
        }
        record.push_back(field);
        // With i at the very end of the text, substr gives an empty string and not an error, so a
        // text that stops right after a field ends up in the failure branch below.
        if (text.substr(i, 1) == ",") {
            ++i;
        } else if (text.substr(i, 2) == CRLF) {
            i += 2;
            records.push_back(record);
            record.clear();
        } else {
            ADD_FAILURE() << "no comma or CR LF after the field ending at byte " << i;
            return records;
        }
    }
    // Reached with fields pending when the text stops just after a comma, since the loop then ends
    // before another field or a CR LF is read.
    EXPECT_TRUE(record.empty()) << "last record without CR LF";
    return records;
}

// Keeps the texts and drops the kinds, for tests that compare with a reader such as Python's, to
// which every field is a string.
std::vector<std::vector<std::string>> parse_csv(std::string_view text) {
    std::vector<std::vector<std::string>> texts;
    for (const Record& record : parse_typed_csv(text)) {
        texts.emplace_back();
        for (const Field& field : record) texts.back().push_back(field.text);
    }
    return texts;
}

// Where the child's standard output goes: the file tool.out, the device /dev/full on which each
// write fails with ENOSPC, or a pipe that nobody reads, where writing raises SIGPIPE or fails with
// EPIPE.
enum class Stdout { CAPTURED, FULL_DISK, CLOSED_PIPE };

// What a child run leaves behind; out is filled only for Stdout::CAPTURED and is empty otherwise.
struct ToolRun {
    int status;  // exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// Runs the built gradebook-csv in the current directory, with SIGPIPE at
// its default whatever this process does with it.
ToolRun run_tool(const std::vector<std::string>& args, Stdout where = Stdout::CAPTURED) {
    // The pointers lead into the caller's args, which must outlive the spawn; the casts are there
    // because posix_spawn takes pointers to non-const char.
    std::vector<char*> argv{const_cast<char*>(GRADEBOOK_CSV_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // The argument list has to end in a null pointer, as this is how posix_spawn finds its end.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // -1 marks that no pipe was made, which the close after the spawn relies on.
    int pipe_ends[2] = {-1, -1};
    // O_TRUNC matters because a test may run the tool several times in one directory: without it a
    // short output would keep the tail of a longer one before it.
    if (where == Stdout::CAPTURED)
        posix_spawn_file_actions_addopen(&actions, 1, "tool.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (where == Stdout::FULL_DISK) posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    if (where == Stdout::CLOSED_PIPE) {
        // The read end is closed before the child starts, so no process holds a reader and the
        // child's first write to the pipe already fails.
        EXPECT_EQ(::pipe(pipe_ends), 0);
        ::close(pipe_ends[0]);
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    }
    // Standard error goes to its own file in every mode, so the message can be checked even when
    // standard output is broken.
    posix_spawn_file_actions_addopen(&actions, 2, "tool.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    // An ignored signal stays ignored across exec. If this process ignored SIGPIPE, the child
    // would inherit that and seem to cope with a closed pipe without doing anything for it.
    posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
    // The signal set above has no effect unless this flag is set too.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    // Returns an error number directly, 0 for success, and does not report through errno.
    int spawned = posix_spawn(&child, GRADEBOOK_CSV_PATH, &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The child has its own copy of the write end by now; this one would otherwise stay open for
    // the rest of the test process.
    if (pipe_ends[1] >= 0) ::close(pipe_ends[1]);
    EXPECT_EQ(spawned, 0) << GRADEBOOK_CSV_PATH;
    // Stays 0 if nothing was spawned, which would read as a normal exit with status 0; the check
    // above is what reports that case.
    int wait_status = 0;
    if (spawned == 0) ::waitpid(child, &wait_status, 0);
    // A child ended by a signal is told apart from one that exits, as a shell does it: SIGPIPE,
    // signal 13 on Linux, would give 141.
    int status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    // The files are read only after waitpid, when the child has written all it is going to write.
    return {status, where == Stdout::CAPTURED ? read_bytes("tool.out") : "", read_bytes("tool.err")};
}

}  // namespace

// Runs one saved sheet under six sets of options. Header, student records and statistics are put
// together from separate constants, so each option is shown to change its own part and leave the
// others alone.
TEST(ExportCsv, RichSheetByteForByteWithEveryOption) {
    TempDir temp;
    save_export_sheet();
    struct Case {
        std::vector<std::string_view> options;
        std::string expected;
    } cases[] = {
        {{}, KEY_HEADER + STUDENTS},
        {{"--descriptions"}, DESCRIPTION_HEADER + STUDENTS},
        {{"--statistics"}, KEY_HEADER + STUDENTS + STATISTICS},
        {{"--statistics", "--descriptions"}, DESCRIPTION_HEADER + STUDENTS + STATISTICS},
        {{"--raw"}, KEY_HEADER + RAW_STUDENTS},
        {{"--raw", "--statistics"}, KEY_HEADER + RAW_STUDENTS + STATISTICS},
    };
    for (Case& c : cases) {
        std::vector<std::string_view> args = c.options;
        args.push_back("GRADES");
        Result got = run_command(args);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.out, c.expected) << testing::PrintToString(c.options);
    }
}

// A name an older program stored with a code page 437 letter: the letter
// folded, every cell still in its field.
TEST(ExportCsv, OlderProgramsLetterInANameKeepsTheFields) {
    TempDir temp;
    save_export_sheet();
    std::string file = read_bytes("GRADES.QSH");
    std::size_t at = file.find("BAKER-SMITH");
    // Stops here if the name is not in the file; writing at an offset made from npos would be out
    // of range.
    ASSERT_NE(at, std::string::npos);
    // Overwrites the A of BAKER in place, one byte for one byte, so the file keeps its length and
    // nothing after the name moves.
    file[at + 1] = '\x84';  // a umlaut
    write_bytes("GRADES.QSH", file);
    Result got = run_command({"GRADES"});
    EXPECT_EQ(got.status, 0);
    std::string students = STUDENTS;
    // The folded letter is a lower-case a, so BAKER becomes BaKER and every other byte of the
    // records must stay as it was.
    students.replace(students.find("BAKER"), 5, "BaKER");
    EXPECT_EQ(got.out, KEY_HEADER + students);
}

// A file of the older layout, saved without statistics lines: the export
// computes them from the entries as the grade book's retrieve does.
TEST(ExportCsv, OlderLayoutGetsItsStatisticsComputed) {
    TempDir temp;
    fixture::reset();
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "10", .weight = "100"});
    fixture::add_column("Q-1", "    10", "Quiz");
    fixture::add_column("Q-2", "    10", "Quiz");
    fixture::set_entry(fixture::add_student("LEE"), 0, "7");
    // NG has both entries and LEE only the first, so Q-1 has two values to compute from and Q-2
    // has one value and one gap.
    int ng = fixture::add_student("NG");
    fixture::set_entry(ng, 0, "9.5");
    fixture::set_entry(ng, 1, "6");
    sheet.rows.resize(sheet.rows.size() - 4);  // students and the new-student line only
    ASSERT_TRUE(write_gradesheet_file("OLD.QSH"));
    // Clears the sheet in memory after saving, so that the result can only come from the file.
    fixture::reset();
    Result got = run_command({"--statistics", "old"});
    EXPECT_EQ(got.status, 0);
    // Q-1 holds 7 and 9.5: average and median are 8.25, written 8.2, and the deviation divides by
    // n - 1, so 2.5 / sqrt(2) = 1.77 is written 1.8. Q-2 misses one entry, and its other three
    // statistics stay empty.
    EXPECT_EQ(got.out, line(R"("Name","Q-1","Q-2","Total","Est.","Letter")") + line(R"("Max-score",10,10,,,)") +
                           line(R"("LEE",7,,,,)") +
                           line(R"("NG",9.5,6,,,)") + line(R"("# of missing grades",0,1,0,0,2)") +
                           line(R"("Average",8.2,,0.0,0.0,)") + line(R"("Median",8.2,,0.0,0.0,)") +
                           line(R"("Standard Deviation",1.8,,0.0,0.0,)"));
}

// An entry of a scaled column as the Total counts it, in the decimals the
// result holds exactly; --raw gives it as typed. Each case is one column
// with its scale, one entry, and the field both ways.
TEST(ExportCsv, ScaledEntriesAsTheTotalCountsThem) {
    // The table fixes the limits of scaling. 3 with -5 gives 0 and not -2, while 10 with *1.5
    // gives 15 although the maximum is 10. Letters count as numbers: B+ with +5 gives 98, so it
    // counts 93, and A with *1.1 gives 110, so it counts 100. The entry x7 is no score and stays
    // quoted text.
    struct Case {
        std::string_view max, scale, entry, counted;
    } cases[] = {
        {"100", "+5", "71", "76"},       {"10", "*1.1", "7", "7.7"},     {"10", "*1.1", "7.5", "8.25"},
        {"10", "*1.5", "10", "15"},      {"10", "-5", "3", "0"},         {"10", "+0.25", "9.5", "9.75"},
        {"10", "*0.5", "9", "4.5"},      {"A", "+5", "B+", "98"},        {"A", "*1.1", "A ", "110"},
        {"10", "+2", "x7", "\"x7\""},    {"10", "+0", "7", "7"},         {"10", "-0.5", "0.5", "0"},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty sheet; otherwise columns and students of the cases
        // before would add fields and records.
        fixture::reset();
        fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = std::string(c.max), .weight = "100"});
        fixture::add_column("T-1", align_right(c.max, 6), "Test");
        fixture::set_scale(0, c.scale);
        fixture::set_entry(fixture::add_student("LEE"), 0, c.entry);
        // A scale of +0 changes nothing, and the export is expected to leave out the Scale record
        // altogether.
        bool scaled = c.scale != "+0";
        std::string max = c.max == "A" ? R"("A")" : std::string(c.max);
        // A spreadsheet may take a text starting with + or - for a formula, so +5 is expected as
        // "'+5"; one starting with * gets quotes only, as in "*1.1".
        std::string guarded_scale = (c.scale[0] == '*' ? "\"" : "\"'") + std::string(c.scale) + "\"";
        std::string head = line(R"("Name","T-1","Total","Est.","Letter")") + line(R"("Max-score",)" + max + ",,,") +
                           (scaled ? line(R"("Scale",)" + guarded_scale + ",,,") : "");
        // The entry as --raw must give it, a number bare and a letter quoted; the blank after the
        // A in "A " is trimmed away.
        std::string typed = csv_field(typed_field(c.entry));
        EXPECT_EQ(gradesheet_csv({}), head + line(R"("LEE",)" + std::string(c.counted) + ",,,")) << c.scale;
        EXPECT_EQ(gradesheet_csv({.descriptions = false, .statistics = false, .raw = true}),
                  head + line(R"("LEE",)" + typed + ",,,"))
            << c.scale;
    }
}

// Without an I.D. field there is no ID heading and no empty field in its place: records start with
// the name. A sheet with neither columns nor students still gives its header and its Max-score
// record.
TEST(ExportCsv, SheetsWithoutIdField) {
    fixture::reset();
    EXPECT_EQ(gradesheet_csv({}), line(R"("Name","Total","Est.","Letter")") + line(R"("Max-score",,,)"));
    fixture::add_column("Q-1", "    10", "Quiz");
    int lee = fixture::add_student("LEE");
    fixture::set_entry(lee, 0, "7");
    EXPECT_EQ(gradesheet_csv({.descriptions = true, .statistics = false, .raw = false}),
              line(R"("Name","Quiz","Total","Est.","Letter")") + line(R"("Max-score",10,,,)") + line(R"("LEE",7,,,)"));
}

// A cell's field kind, its trimmed text and how the CSV writes it.
TEST(ExportCsv, TypedFieldRule) {
    // A number here is an optional minus, digits and at most one point, with at least one digit:
    // .5 and 5. pass, while a lone point, 1e5 and +1.5 are text. Only blanks are trimmed, so a
    // leading tab or CR stays. Text starting with =, +, -, @, tab or CR gets the apostrophe, and
    // leading zeros of a number are kept.
    struct Case {
        std::string_view cell;
        FieldKind kind;
        std::string_view csv;
    } cases[] = {
        {"   9.5", FieldKind::NUMBER, "9.5"},     {"    10", FieldKind::NUMBER, "10"},
        {"     0", FieldKind::NUMBER, "0"},       {"    -3", FieldKind::NUMBER, "-3"},
        {"  -0.5", FieldKind::NUMBER, "-0.5"},    {"    .5", FieldKind::NUMBER, ".5"},
        {"    5.", FieldKind::NUMBER, "5."},      {" 00042", FieldKind::NUMBER, "00042"},
        {"      ", FieldKind::EMPTY, ""},         {"", FieldKind::EMPTY, ""},
        {"    A ", FieldKind::TEXT, R"("A")"},    {"    B-", FieldKind::TEXT, R"("B-")"},
        {"    F+", FieldKind::TEXT, R"("F+")"},   {"    x7", FieldKind::TEXT, R"("x7")"},
        {"     -", FieldKind::TEXT, R"("'-")"},   {"     .", FieldKind::TEXT, R"(".")"},
        {"    -.", FieldKind::TEXT, R"("'-.")"},  {" 1.2.3", FieldKind::TEXT, R"("1.2.3")"},
        {"   --1", FieldKind::TEXT, R"("'--1")"}, {"    1-", FieldKind::TEXT, R"("1-")"},
        {"   1e5", FieldKind::TEXT, R"("1e5")"},  {"  +1.5", FieldKind::TEXT, R"("'+1.5")"},
        {"  =1+1", FieldKind::TEXT, R"("'=1+1")"}, {"    @x", FieldKind::TEXT, R"("'@x")"},
        {"    -x", FieldKind::TEXT, R"("'-x")"},  {"\t1", FieldKind::TEXT, "\"'\t1\""},
        {"\r=1", FieldKind::TEXT, "\"'\r=1\""},  {"  9 5", FieldKind::TEXT, R"("9 5")"},
    };
    for (const Case& c : cases) {
        Field field = typed_field(c.cell);
        EXPECT_EQ(field.kind, c.kind) << c.cell;
        EXPECT_EQ(csv_field(field), c.csv) << c.cell;
    }
}

// Every kind of field between two others, read back by the strict reader:
// the same kind and text (a text a spreadsheet would take for a formula
// with its apostrophe), the neighbours untouched.
TEST(ExportCsv, FieldEncodingsReadBackTyped) {
    // Stands on both sides of the field under test; a quote or comma that is written wrongly would
    // spill over and change one of the two.
    const Field neighbour = text_field("x");
    // 00042 appears both as NUMBER and as TEXT with the same characters, so only the quotes in the
    // output let the reader tell the kinds apart.
    struct Case {
        Field field;
        std::string_view read_text;
    } cases[] = {
        {{FieldKind::EMPTY, "", {}}, ""},
        {{FieldKind::NUMBER, "9.5", {}}, "9.5"},
        {{FieldKind::NUMBER, "-3", {}}, "-3"},
        {{FieldKind::NUMBER, "00042", {}}, "00042"},
        {{FieldKind::TEXT, "00042", {}}, "00042"},
        {{FieldKind::TEXT, "B-", {}}, "B-"},
        {{FieldKind::TEXT, "a,b", {}}, "a,b"},
        {{FieldKind::TEXT, "O\"NEIL", {}}, "O\"NEIL"},
        {{FieldKind::TEXT, "\"\"", {}}, "\"\""},
        {{FieldKind::TEXT, "=1+1", {}}, "'=1+1"},
        {{FieldKind::TEXT, "-x", {}}, "'-x"},
        {{FieldKind::TEXT, "+5", {}}, "'+5"},
        {{FieldKind::TEXT, "line\r\nbreak", {}}, "line\r\nbreak"},
    };
    for (const Case& c : cases) {
        std::string encoded = csv_field(neighbour) + "," + csv_field(c.field) + "," + csv_field(neighbour) + "\r\n";
        std::vector<Record> read = parse_typed_csv(encoded);
        // Must stop the test on a mismatch, as the lines below index the record and its fields
        // without looking.
        ASSERT_EQ(read.size(), 1u) << encoded;
        ASSERT_EQ(read[0].size(), 3u) << encoded;
        EXPECT_EQ(read[0][0], neighbour) << encoded;
        EXPECT_EQ(read[0][1].kind, c.field.kind) << encoded;
        EXPECT_EQ(read[0][1].text, c.read_text) << encoded;
        EXPECT_EQ(read[0][2], neighbour) << encoded;
    }
}

// I.D.s, names and headings are text whatever they hold; quotes double.
TEST(ExportCsv, TextFieldsAreQuotedAndGuarded) {
    // Unlike typed_field, text_field does not look for numbers: 00042 is quoted, and -12 gets the
    // apostrophe. An empty text gives nothing at all, not a pair of quotes. Two quotes become six:
    // each doubled, plus the pair around the field.
    struct Case {
        std::string_view text, csv;
    } cases[] = {{"00042", R"("00042")"}, {"-12", R"("'-12")"}, {"", ""}, {"a,b", R"("a,b")"},
                 {R"(say "hi")", R"("say ""hi""")"}, {R"("")", R"("""""")"}, {R"(="a")", R"("'=""a""")"},
                 {"O'NEIL", R"("O'NEIL")"}, {"a=b", R"("a=b")"}};
    for (const Case& c : cases) EXPECT_EQ(csv_field(text_field(c.text)), c.csv) << c.text;
}

TEST(ExportCsv, FindsTheFileAsRetrieveDoes) {
    TempDir temp;
    // All the files saved below hold the same one-student sheet, so a single expected text serves
    // every spelling; what is tested is that a file is found at all.
    fixture::reset();
    fixture::add_student("ONE");
    std::filesystem::create_directories("class");
    ASSERT_TRUE(write_gradesheet_file("GRADES.QSH"));
    ASSERT_TRUE(write_gradesheet_file("class/MATH-1.QSH"));
    ASSERT_TRUE(write_gradesheet_file("lower.qsh"));
    // An absolute path through a folder with blanks and one with a long name, so that limits meant
    // for a gradesheet's own name are not applied to its folders.
    std::string deep = (temp.dir / "class" / "with a blank" / "longer-than-a-name").string();
    std::filesystem::create_directories(deep);
    ASSERT_TRUE(write_gradesheet_file(deep + "/X.QSH"));
    const std::string expected =
        line(R"("Name","Total","Est.","Letter")") + line(R"("Max-score",,,)") + line(R"("ONE",,,)");
    // lower.qsh is not a name the grade book writes, but retrieve finds it
    // for lower, as it finds any listed name typed in other letter cases.
    for (const std::string& typed :
         std::vector<std::string>{"grades", "GRADES", "grades.qsh", "GRADES.QSH", "./grades", "class/math-1",
                                  "class\\math-1.Qsh", "lower.qsh", "lower", "LOWER", deep + "/X", deep + "/X.QSH"}) {
        Result got = run_command({typed});
        EXPECT_EQ(got.status, 0) << typed;
        EXPECT_EQ(got.out, expected) << typed;
    }
    // The first path tried for a bare name is the upper-case one with its extension.
    EXPECT_EQ(gradesheet_paths_for("grades").front(), "GRADES.QSH");
}

TEST(ExportCsv, OutputReadsBackFieldByField) {
    TempDir temp;
    save_export_sheet();
    Result got = run_command({"--statistics", "GRADES"});
    ASSERT_EQ(got.status, 0);
    auto records = parse_csv(got.out);
    // Header, Max-score and Scale records, then four students, then four statistics lines; the
    // indexes used below follow from this order.
    ASSERT_EQ(records.size(), 3u + 4u + 4u);
    for (const auto& record : records) EXPECT_EQ(record.size(), 11u);
    EXPECT_EQ(records[1][1], "Max-score");
    EXPECT_EQ(records[1][5], "A");
    EXPECT_EQ(records[2][4], "*1.1");
    EXPECT_EQ(records[3][1], "ADAMS, ANN");
    EXPECT_EQ(records[4][0], "7");
    EXPECT_EQ(records[5][1], "O\"NEIL, \"PAT\"");
    EXPECT_EQ(records[5][4], "27.5");
    EXPECT_EQ(records[3][5], "A-");
    EXPECT_EQ(records[6][0], "00042");
    // The guarding apostrophe is part of the field's text and is still there after reading.
    EXPECT_EQ(records[6][1], "'=1+1");
    EXPECT_EQ(records[10][1], "Standard Deviation");

    // Only the comparison with Python is left out where it is missing: the checks above have
    // already run by then, though the test is reported as skipped.
    if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 csv module";
    // The exact bytes are saved, and Python opens them with newline='' so that its csv module sees
    // the CR LF itself.
    write_bytes("export.csv", got.out);
    // Python prints each record's fields joined by a unit separator.
    ASSERT_EQ(std::system("python3 -c \"import csv,sys\n"
                          "rows = csv.reader(open('export.csv', newline=''))\n"
                          "sys.stdout.write(''.join(chr(31).join(r) + chr(10) for r in rows))\" > python.txt"),
              0);
    // Builds the text Python should print. A unit separator does not occur in these fields, so the
    // comma in ADAMS, ANN cannot pass for a field boundary.
    std::string expected;
    for (const auto& record : records) {
        for (std::size_t i = 0; i < record.size(); ++i) expected += (i ? "\x1f" : "") + record[i];
        expected += '\n';
    }
    EXPECT_EQ(read_bytes("python.txt"), expected);
}

// The built program must give the same bytes as csv_command does in this process, so it is
// compared with the same constants.
TEST(ExportTool, ExportsAndHelps) {
    TempDir temp;
    save_export_sheet();
    ToolRun run = run_tool({"--statistics", "grades"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, KEY_HEADER + STUDENTS + STATISTICS);
    EXPECT_EQ(run.err, "");

    ToolRun help = run_tool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // Some parts hold a line feed, which pins where the help text breaks its lines; rewrapping
    // that text means changing them here too.
    for (std::string_view part :
         {"Usage: gradebook-csv [--descriptions] [--statistics] [--raw] FILE", "--descriptions", "--statistics",
          "--raw", "--help", "--version", "Max-score record", "Scale\nrecord", "Nothing else is computed",
          "quoted fields as\ntext", "leading\napostrophe ('=1+1)", "empty field"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    EXPECT_EQ(run_tool({"-h"}).out, help.out);

    ToolRun version = run_tool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "gradebook-csv " GRADEBOOK_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// A command line the command does not take: the reason and the usage on
// standard error, status 2, nothing read or written.
TEST(ExportTool, UsageErrorsGiveStatusTwo) {
    TempDir temp;
    save_export_sheet();
    const std::string usage =
        "Usage: gradebook-csv [--descriptions] [--statistics] [--raw] FILE\n"
        "       gradebook-csv --layout NAME FILE\n"
        "       gradebook-csv --help | --version\n";
    // Covers which complaint wins when several could apply: an unknown option is reported even
    // after --help. In --layout final the word final is taken as the layout's name, so the file is
    // what is missing.
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{}, "no gradesheet file given"},
        {{"grades", "cut"}, "one gradesheet file at a time"},
        {{"--totals", "grades"}, "unknown option --totals"},
        {{"--help", "-x"}, "unknown option -x"},
        {{"--layout", "sis", "grades"}, "unknown layout sis (--layout help lists them)"},
        {{"grades", "--layout"}, "--layout needs a NAME (--layout help lists them)"},
        {{"--layout", "final"}, "no gradesheet file given"},
        {{"--statistics", "--layout", "final", "grades"}, "--layout takes none of --descriptions, --statistics and --raw"},
        {{"--raw", "--layout", "final", "grades"}, "--layout takes none of --descriptions, --statistics and --raw"},
    };
    for (const Case& c : cases) {
        ToolRun run = run_tool(c.args);
        std::string what = testing::PrintToString(c.args);
        EXPECT_EQ(run.status, 2) << what;
        EXPECT_EQ(run.out, "") << what;
        // Comparing the whole of standard error makes a second message, or a usage text that
        // differs in one line, fail as well.
        EXPECT_EQ(run.err, "gradebook-csv: " + c.problem + "\n" + usage) << what;
    }
}

TEST(ExportTool, FailuresWriteOneLineToStderrAndNothingToStdout) {
    TempDir temp;
    save_export_sheet();
    std::string whole = read_bytes("GRADES.QSH");
    // Three bytes short and, below, four bytes too long: a gradesheet must end exactly where its
    // content does, so both are refused.
    write_bytes("CUT.QSH", whole.substr(0, whole.size() - 3));
    write_bytes("LONG.QSH", whole + "more");
    write_bytes("notes.txt", "\"ADAMS, ANN\",\"9\"\r\n");
    std::filesystem::create_directories("class");
    // A plain open of a FIFO for reading waits for a writer, and none comes here, so a tool that
    // opened it before looking at its kind would hang.
    ASSERT_EQ(::mkfifo("PIPE.QSH", 0644), 0);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"pipe"}, "pipe: not a regular file"},
        {{"/dev/null"}, "/dev/null: not a regular file"},
        {{"cut"}, "cut: not a gradesheet file"},
        {{"LONG.QSH"}, "LONG.QSH: not a gradesheet file"},
        {{"notes.txt"}, "notes.txt: not a gradesheet file"},
        {{"missing"}, "missing: " + std::string(std::strerror(ENOENT))},
        {{"class"}, "class: " + std::string(std::strerror(EISDIR))},
    };
    // The messages name the file as it was typed, cut and not CUT.QSH, and status 1 sets these
    // failures apart from the 2 of a wrong command line.
    for (const Case& c : cases) {
        ToolRun run = run_tool(c.args);
        std::string what = testing::PrintToString(c.args);
        EXPECT_EQ(run.status, 1) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_EQ(run.err, "gradebook-csv: " + c.message + "\n") << what;
    }
}

TEST(ExportTool, WriteErrorsGiveStatusOne) {
    TempDir temp;
    save_export_sheet();
    // The sheet itself is good, so the failure can only come from writing; the tool has to notice
    // it even though buffered output may not fail before it is flushed.
    ToolRun full = run_tool({"grades"}, Stdout::FULL_DISK);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "gradebook-csv: standard output: " + std::string(std::strerror(ENOSPC)) + "\n");
    ToolRun closed = run_tool({"grades"}, Stdout::CLOSED_PIPE);
    // run_tool puts SIGPIPE back to its default, which would end the child with 141 here. A status
    // of 1 shows that the tool deals with the signal itself and gets to report EPIPE.
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "gradebook-csv: standard output: " + std::string(std::strerror(EPIPE)) + "\n");
}
