#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "export/workbook_check.h"
#include "export/workbook_numbers.h"
#include "export/xlsx.h"
#include "export_support.h"
#include "files_support.h"

using namespace exporter;
using namespace files;

using export_test::save_export_sheet;
using files_test::read_bytes;
using files_test::TempDir;
using files_test::write_bytes;

namespace {

// In these tests status 0 is success, 1 a file that could not be read or written, and 2 a faulty
// command line.
struct Result {
    int status;
    std::string out, err;
};

// A stream in memory, so that the tests need no temporary file of their own
// (the full-disk test runs where no file can grow).
struct Caught {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    std::string taken() {
        std::fclose(stream);
        std::string result(text, size);
        std::free(text);
        return result;
    }
};

// The command in this process, its output and messages caught.
Result run_xlsx(const std::vector<std::string_view>& args) {
    Caught out, err;
    int status = xlsx_command(args, out.stream, err.stream);
    return {status, out.taken(), err.taken()};
}

// What the workbook holds, sheet by sheet and cell by cell, as the reader
// script prints it (sheet XML read with Python's zipfile).
std::string workbook_cells(const std::string& book) {
    // The single quotes let a book name contain blanks, but not a single quote. The output goes to
    // cells.txt in the current directory, so a test that compares directory listings must do so
    // before it calls this.
    std::string command = std::string("python3 ") + XLSX_CELLS_SCRIPT + " '" + book + "' > cells.txt";
    // EXPECT is used because ASSERT works only in functions that return void. After a failure the
    // caller still compares whatever cells.txt holds.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return read_bytes("cells.txt");
}

// A set makes the comparison independent of the order in which the directory is read. Directories
// and pipes are listed too, but nothing inside a subdirectory is.
std::set<std::string> files_here() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

// The whole workbook of the rich sheet, golden/workbook_rich.txt: on the
// grades worksheet text cells for I.D.s (00042 kept), names, letters,
// headings and a text entry, never a formula even for =1+1; number cells
// in the format of their decimals, the value stored as the cell's decimal;
// the Max-score and Scale records; scaled entries as counted, in their
// own colour with the typed entry in a comment; letters centred, missing
// entries shaded, the statistics in italics below a rule; the header rows
// frozen with the I.D. and name columns and printed on every page,
// landscape one page wide with course, semester, date and page number;
// the key prefixes' rules and the letter table; the Distribution with its
// two column charts.
std::string golden_workbook(const std::string& name) {
    return read_bytes(std::string(GOLDEN_DIR) + "/" + name);
}

TEST(ExportXlsx, RichSheetCellByCell) {
    TempDir temp;
    save_export_sheet();
    Result r = run_xlsx({"--statistics", "--descriptions", "grades", "grades.xlsx"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(workbook_cells("grades.xlsx"), golden_workbook("workbook_rich.txt"));
}

// The grades worksheet alone, as the reader script prints it.
std::string grades_worksheet(const std::string& book) {
    std::string cells = workbook_cells(book);
    return cells.substr(0, cells.find("sheet Categories\n"));
}

// Without --descriptions the keys, Max-score and Scale rows are frozen and
// printed on every page, without --statistics the students end the
// worksheet, with --raw the scaled entries are as typed, plain and without
// comment.
TEST(ExportXlsx, OptionsChangeTheRecords) {
    TempDir temp;
    save_export_sheet();
    ASSERT_EQ(run_xlsx({"--raw", "grades", "plain.xlsx"}).status, 0);
    std::string plain = workbook_cells("plain.xlsx");
    for (std::string_view part : {"pane frozen rows 3 columns 2\n", "\nB3 text italic Scale\n",
                                  "\nA4 text - 12345678901\n", "\nC4 number 0.0 9.5\n", "\nE6 number 0 25\n",
                                  "\nH7 blank shaded \nsheet Categories\n",
                                  "\ndefined _xlnm.Print_Titles GRADES!$A:$B,GRADES!$1:$3\n"})
        EXPECT_NE(plain.find(part), std::string::npos) << part << "\n" << plain;
    EXPECT_EQ(plain.find("comment"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("# of missing grades"), std::string::npos) << plain;
    // A gradesheet file named with accented letters names its worksheet so.
    write_bytes("Math\xc3\xa9.QSH", read_bytes("GRADES.QSH"));
    ASSERT_EQ(run_xlsx({"Math\xc3\xa9.QSH", "accents.xlsx"}).status, 0);
    EXPECT_EQ(workbook_cells("accents.xlsx").substr(0, 13), "sheet Math\xc3\xa9\n");
}

// Each number cell in the format of the decimals it was saved with and its
// value stored as that decimal; Total and Est. with one decimal, counts
// whole. No I.D. field: only the name column is frozen and repeated; no
// scaled column: no Scale record; a course and semester with '&'.
TEST(ExportXlsx, NumbersShowTheGridsValue) {
    TempDir temp;
    fixture::reset();
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "10", .weight = "100"});
    fixture::add_column("Q-1", "    10", "Quiz");
    fixture::add_column("Q-2", "  10.5", "Quiz");
    int lee = fixture::add_student("LEE");
    fixture::set_entry(lee, 0, "9.25");
    fixture::set_entry(lee, 1, "7.50");
    int ng = fixture::add_student("NG");
    fixture::set_entry(ng, 0, "9");
    fixture::set_entry(ng, 1, ".5");
    set_cell(sheet.rows[lee], total_column(), "  82.9");
    set_cell(sheet.rows[lee], estimate_column(), "  82.9");
    set_cell(sheet.rows[lee], letter_column(), "    B-");
    set_cell(sheet.rows[ng], total_column(), "1000");
    set_cell(sheet.rows[missing_row()], 0, "     1");
    set_cell(sheet.rows[average_row()], 0, "   9.1");
    sheet.config.course = "Math & Art";
    sheet.config.semester = "Fall";
    ASSERT_TRUE(write_gradesheet_file("NOIDS.QSH"));
    ASSERT_EQ(run_xlsx({"--statistics", "noids", "noids.xlsx"}).status, 0);
    EXPECT_EQ(grades_worksheet("noids.xlsx"),
              "sheet NOIDS\n"
              "pane frozen rows 2 columns 1\n"
              "page landscape fit 1x0 gridlines printed\n"
              "oddHeader &LMath && Art&RFall\n"
              "oddFooter &L&D&RPage &P of &N\n"
              "widths 1-1:20.7109375 2-2:5.7109375 3-3:5.7109375 4-4:7.7109375 5-5:6.7109375 6-6:8.7109375\n"
              "A1 text bold Name\n"
              "B1 text bold Q-1\n"
              "C1 text bold Q-2\n"
              "D1 text bold Total\n"
              "E1 text bold Est.\n"
              "F1 text bold Letter\n"
              "A2 text italic Max-score\n"
              "B2 number italic,0 10\n"
              "C2 number italic,0.0 10.5\n"
              "A3 text - LEE\n"
              "B3 number 0.00 9.25\n"
              "C3 number 0.00 7.5\n"
              "D3 number 0.0 82.9\n"
              "E3 number 0.0 82.9\n"
              "F3 text center B-\n"
              "A4 text - NG\n"
              "B4 number 0 9\n"
              "C4 number 0.0 0.5\n"
              "D4 number 0 1000\n"
              "A5 text italic,rule # of missing grades\n"
              "B5 number italic,rule,0 1\n"
              "C5 number italic,rule,0 0\n"
              "D5 blank italic,rule \n"
              "E5 blank italic,rule \n"
              "F5 blank italic,rule \n"
              "A6 text italic Average\n"
              "B6 number italic,0.0 9.1\n"
              "A7 text italic Median\n"
              "A8 text italic Standard Deviation\n");
    EXPECT_NE(workbook_cells("noids.xlsx").find("\ndefined _xlnm.Print_Titles NOIDS!$A:$A,NOIDS!$1:$2\n"),
              std::string::npos);
}

TEST(ExportXlsx, WorksheetNames) {
    struct Case {
        std::string_view path, name;
    } cases[] = {
        {"GRADES.QSH", "GRADES"},
        {"class/MATH-1.QSH", "MATH-1"},
        {"lower.qsh", "lower"},
        {"notes.txt", "notes.txt"},
        {"a b [1]:*?.QSH", "a b _1____"},
        {"'quoted'", "_quoted_"},
        {"CATEGORIES.QSH", "Grades"},
        {"categories", "Grades"},
        {".QSH", "Grades"},
        {"a-name-much-longer-than-a-worksheet-takes.QSH", "a-name-much-longer-than-a-works"},
        {"DISTRIBUTION.qsh", "Grades"},
        {"Math_\xc3\xa9t\xc3\xa9.QSH", "Math_\xc3\xa9t\xc3\xa9"},  // accented letters kept
        {"\xe6\x95\xb0\xe5\xad\xa6", "\xe6\x95\xb0\xe5\xad\xa6"},      // three-byte characters
        {"bad\xff\xc3(.QSH", "bad__("},                  // bytes of no character
        {"tab\tand\x7f", "tab_and_"},
    };
    for (const Case& c : cases) EXPECT_EQ(worksheet_name_for(c.path), c.name) << c.path;
    // 31 characters, not 31 bytes; a character beyond U+FFFF counts twice,
    // as spreadsheets count, and is never split.
    auto repeated = [](std::string_view text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    };
    const std::string e_acute = "\xc3\xa9", clipboard = "\xf0\x9f\x93\x8b";
    EXPECT_EQ(worksheet_name_for(repeated(e_acute, 40) + ".QSH"), repeated(e_acute, 31));
    EXPECT_EQ(worksheet_name_for(repeated("x", 30) + clipboard), repeated("x", 30));
    EXPECT_EQ(worksheet_name_for(repeated("x", 29) + clipboard + "y"), repeated("x", 29) + clipboard);
}

// A new workbook is its owner's alone; a replaced one keeps its mode.
TEST(ExportXlsx, ReplacesAnExistingWorkbookKeepingItsPermissions) {
    TempDir temp;
    save_export_sheet();
    mode_t umask_before = ::umask(022);
    ASSERT_EQ(run_xlsx({"grades", "grades.xlsx"}).status, 0);
    ::umask(umask_before);
    struct stat st {};
    ASSERT_EQ(::stat("grades.xlsx", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(::chmod("grades.xlsx", 0640), 0);
    std::set<std::string> before = files_here();
    ASSERT_EQ(run_xlsx({"--statistics", "--descriptions", "grades", "grades.xlsx"}).status, 0);
    EXPECT_EQ(files_here(), before);
    ASSERT_EQ(::stat("grades.xlsx", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(workbook_cells("grades.xlsx"), golden_workbook("workbook_rich.txt"));
    // Upper-case .XLSX is a workbook's name too.
    ASSERT_EQ(run_xlsx({"grades", "UPPER.XLSX"}).status, 0);
    EXPECT_EQ(read_bytes("UPPER.XLSX").substr(0, 4), "PK\x03\x04");
}

// Every failure: one line on standard error, status 1, and no file made
// or changed (no partial workbook, no temporary file left). OUT must be a
// workbook: another class's gradesheet, its backup, a name without .xlsx
// and a file of that name that is no ZIP are refused as they stand.
TEST(ExportXlsx, FailuresLeaveNoFileBehind) {
    TempDir temp;
    save_export_sheet();
    std::string whole = read_bytes("GRADES.QSH");
    write_bytes("CUT.QSH", whole.substr(0, whole.size() - 3));
    write_bytes("GEOMETRY.QSH", whole);
    write_bytes("GEOMETRY.BAK", whole);
    write_bytes("notes.txt", "notes");
    write_bytes("book.xlsx", whole);  // a gradesheet under a workbook's name
    write_bytes("old.xlsx", "an older workbook");
    std::filesystem::create_directories("class.xlsx");
    ASSERT_EQ(::mkfifo("pipe.xlsx", 0644), 0);
    const std::string not_a_workbook = ": not a workbook; the output must end in .xlsx";
    struct Case {
        std::vector<std::string_view> args;
        std::string message;
    } cases[] = {
        {{"cut", "new.xlsx"}, "cut: not a gradesheet file"},
        {{"missing", "new.xlsx"}, "missing: " + std::string(std::strerror(ENOENT))},
        {{"grades", "GEOMETRY.QSH"}, "GEOMETRY.QSH" + not_a_workbook},
        {{"grades", "GEOMETRY.BAK"}, "GEOMETRY.BAK" + not_a_workbook},
        {{"grades", "GRADES.QSH"}, "GRADES.QSH" + not_a_workbook},
        {{"grades", "notes.txt"}, "notes.txt" + not_a_workbook},
        {{"grades", "new"}, "new" + not_a_workbook},
        {{"grades", "/dev/stdout"}, "/dev/stdout" + not_a_workbook},
        {{"grades", "old.xlsx"}, "old.xlsx" + not_a_workbook},
        {{"grades", "nowhere/new.xlsx"}, "nowhere/new.xlsx: " + std::string(std::strerror(ENOENT))},
        {{"grades", "class.xlsx"}, "class.xlsx: " + std::string(std::strerror(EISDIR))},
        {{"grades", "pipe.xlsx"}, "pipe.xlsx: not a regular file"},
        {{"book.xlsx", "book.xlsx"}, "book.xlsx: is the gradesheet file itself"},
    };
    std::set<std::string> before = files_here();
    for (const Case& c : cases) {
        std::string what = testing::PrintToString(c.args);
        Result r = run_xlsx(c.args);
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_EQ(r.err, "gradebook-xlsx: " + c.message + "\n") << what;
        EXPECT_EQ(files_here(), before) << what;
    }
    for (std::string_view name : {"GEOMETRY.QSH", "GEOMETRY.BAK", "book.xlsx", "GRADES.QSH"})
        EXPECT_EQ(read_bytes(std::string(name)), whole) << name;
    EXPECT_EQ(read_bytes("old.xlsx"), "an older workbook");
    EXPECT_EQ(read_bytes("notes.txt"), "notes");
}

// OUT "-": the whole workbook on standard output, no file made; refused
// while standard output is a terminal.
TEST(ExportXlsx, DashWritesToStandardOutput) {
    TempDir temp;
    save_export_sheet();
    std::set<std::string> before = files_here();
    Result r = run_xlsx({"--statistics", "--descriptions", "grades", "-"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(files_here(), before);
    write_bytes("piped.xlsx", r.out);
    EXPECT_EQ(workbook_cells("piped.xlsx"), golden_workbook("workbook_rich.txt"));

    int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    std::FILE* tty = std::fopen(::ptsname(terminal), "w");
    ASSERT_NE(tty, nullptr);
    Caught err;
    EXPECT_EQ(xlsx_command({"grades", "-"}, tty, err.stream), 1);
    EXPECT_EQ(err.taken(), "gradebook-xlsx: standard output: is a terminal; give OUT.xlsx or a pipe\n");
    std::fclose(tty);
    ::close(terminal);
}

TEST(ExportXlsx, CommandLine) {
    TempDir temp;
    const std::string usage =
        "Usage: gradebook-xlsx [--descriptions] [--statistics] [--raw] FILE OUT.xlsx\n"
        "       gradebook-xlsx --help | --version\n";
    struct Case {
        std::vector<std::string_view> args;
        std::string problem;
    } cases[] = {
        {{}, "FILE and OUT are both needed"},
        {{"grades"}, "FILE and OUT are both needed"},
        {{"grades", "a.xlsx", "b.xlsx"}, "one gradesheet file and one workbook at a time"},
        {{"--sheet", "grades", "a.xlsx"}, "unknown option --sheet"},
    };
    for (const Case& c : cases) {
        Result r = run_xlsx(c.args);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "gradebook-xlsx: " + c.problem + "\n" + usage);
    }
    EXPECT_TRUE(files_here().empty());

    Result help = run_xlsx({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.substr(0, usage.size()), usage);
    for (std::string_view part : {"--descriptions", "--statistics", "--raw", "--version", "Categories", "Distribution",
                                  "temporary name", "must end in .xlsx", "OUT -", "Max-score"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    Result version = run_xlsx({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "gradebook-xlsx " GRADEBOOK_VERSION "\n");
}

// As an ordinary user: a workbook that may not be written or read, or a
// directory where no file may be made, is refused and nothing changes.
TEST(FilesPermissions, WorkbookWhereItMayNotBeWritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root passes every permission check";
    TempDir temp;
    save_export_sheet();
    ASSERT_EQ(run_xlsx({"grades", "locked.xlsx"}).status, 0);
    const std::string earlier = read_bytes("locked.xlsx");
    ASSERT_EQ(::chmod("locked.xlsx", 0444), 0);
    ASSERT_EQ(run_xlsx({"grades", "unreadable.xlsx"}).status, 0);
    ASSERT_EQ(::chmod("unreadable.xlsx", 0200), 0);  // not to be called no workbook
    std::filesystem::create_directories("shut");
    ASSERT_EQ(::chmod("shut", 0555), 0);
    std::set<std::string> before = files_here();
    for (std::string_view out : {"locked.xlsx", "unreadable.xlsx", "shut/new.xlsx"}) {
        Result r = run_xlsx({"grades", out});
        EXPECT_EQ(r.status, 1) << out;
        EXPECT_EQ(r.err, "gradebook-xlsx: " + std::string(out) + ": " + std::strerror(EACCES) + "\n");
    }
    EXPECT_EQ(files_here(), before);
    EXPECT_TRUE(std::filesystem::is_empty("shut"));
    EXPECT_EQ(read_bytes("locked.xlsx"), earlier);
    ::chmod("shut", 0755);
}

// The stored text of a number cell becomes the shortest decimal of its
// value; text cells, blanks and anything else stay as they are.
TEST(ExportXlsx, NumberTextsStoredShortest) {
    struct Case {
        std::string_view xml, stored;
    } cases[] = {
        {R"(<c r="C10" s="3"><v>82.90000000000001</v></c>)", R"(<c r="C10" s="3"><v>82.9</v></c>)"},
        {R"(<c r="E2"><v>9.199999999999999</v></c>)", R"(<c r="E2"><v>9.2</v></c>)"},
        {R"(<c r="A1"><v>9</v></c><c r="B1"><v>0.05</v></c>)", R"(<c r="A1"><v>9</v></c><c r="B1"><v>0.05</v></c>)"},
        {R"(<c r="A1" t="s"><v>12.30000000000001</v></c>)", R"(<c r="A1" t="s"><v>12.30000000000001</v></c>)"},
        {R"(<c r="A1" s="2"/><c r="B1" s="1"><v>-3</v></c>)", R"(<c r="A1" s="2"/><c r="B1" s="1"><v>-3</v></c>)"},
        {R"(<cols><col min="1"/></cols><c r="A1"><v>x</v></c>)",
         R"(<cols><col min="1"/></cols><c r="A1"><v>x</v></c>)"},
        {R"(<c r="A1"><v>1000.5</v></c><c r="A2)", R"(<c r="A1"><v>1000.5</v></c><c r="A2)"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortest_numbers(std::string(c.xml)), c.stored) << c.xml;
}

// The Distribution counts every student's Lettr cell under its letter, in
// the letter table's order without the letters never given, and every
// Total by whole percentages of the most possible in bins of ten; a blank
// Total is left out.
TEST(ExportXlsx, DistributionOfTheTotals) {
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"});
    fixture::add_column("T-1", "   100", "Test");
    sheet.letters.threshold[1][1] = -1.0;  // "A" never given
    struct Student {
        std::string_view total, letter;
    } students[] = {{"   5.0", "      "}, {"   9.9", "      "}, {"  10.0", "    F "}, {"  99.9", "    A-"},
                    {" 100.0", "    A+"}, {" 131.0", "    A+"}, {"      ", "    A-"}, {"  85.5", "    B "}};
    for (const Student& st : students) {
        int s = fixture::add_student("S");
        set_cell(sheet.rows[s], total_column(), st.total);
        set_cell(sheet.rows[s], letter_column(), st.letter);
    }
    Distribution d = total_distribution();
    EXPECT_EQ(d.letters, (std::vector<std::string>{"A+", "A-", "B+", "B", "B-", "C+", "C", "C-", "D+", "D", "D-",
                                                   "F+", "F"}));
    EXPECT_EQ(d.letter_counts, (std::vector<int>{2, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(d.bins.front(), "0-9 %");
    EXPECT_EQ(d.bins.back(), "100 % and over");
    EXPECT_EQ(d.bin_counts, (std::vector<int>{2, 1, 0, 0, 0, 0, 0, 0, 1, 1, 2}));
}

// The check a finished workbook passes before it takes OUT's place: each
// damage a failed write can leave is found, a whole workbook passes.
TEST(ExportXlsx, CheckFindsEveryDamagedWorkbook) {
    TempDir temp;
    save_export_sheet();
    ASSERT_EQ(run_xlsx({"--statistics", "grades", "whole.xlsx"}).status, 0);
    EXPECT_EQ(check_workbook("whole.xlsx", workbook_worksheet_count()), files::WriteOutcome::SAVED);
    EXPECT_TRUE(is_zip_archive("whole.xlsx"));
    std::string whole = read_bytes("whole.xlsx");
    write_bytes("cut.xlsx", whole.substr(0, whole.size() / 2));
    write_bytes("empty.xlsx", "");
    std::string flipped = whole;
    std::size_t data = flipped.find("xl/worksheets/sheet1.xml") + 40;  // inside the part's deflated bytes
    flipped[data] = static_cast<char>(flipped[data] ^ 0x55);
    write_bytes("flipped.xlsx", flipped);
    // Parts rewritten whole in a sound archive: one cut short, one left out.
    ASSERT_EQ(std::system("python3 -c \"import zipfile\n"
                          "src = zipfile.ZipFile('whole.xlsx')\n"
                          "for out, cut, drop in (('short.xlsx', 'xl/worksheets/sheet1.xml', ''),"
                          " ('nostyles.xlsx', '', 'xl/styles.xml')):\n"
                          "    with zipfile.ZipFile(out, 'w') as z:\n"
                          "        for name in src.namelist():\n"
                          "            body = src.read(name)\n"
                          "            if name == cut: body = body[:len(body) // 2]\n"
                          "            if name != drop: z.writestr(name, body)\n\""),
              0);
    for (std::string_view name : {"cut.xlsx", "empty.xlsx", "flipped.xlsx", "short.xlsx", "nostyles.xlsx"})
        EXPECT_EQ(check_workbook(std::string(name), workbook_worksheet_count()).reason,
                  "the workbook written is damaged")
            << name;
    EXPECT_EQ(check_workbook("whole.xlsx", workbook_worksheet_count() + 1).reason, "the workbook written is damaged");
    EXPECT_FALSE(is_zip_archive("cut.xlsx"));
}
