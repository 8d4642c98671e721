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
    std::string command = std::string("python3 ") + XLSX_CELLS_SCRIPT + " '" + book + "' > cells.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return read_bytes("cells.txt");
}

std::set<std::string> files_here() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

// Every cell of both worksheets: text cells for I.D.s (00042 kept), names,
// letters, headings and a text entry, never a formula even for =1+1; number
// cells in the number format; no cell for a missing entry; the frozen
// header rows with the I.D. and name columns; widths that fit.
const std::string RICH_CELLS =
    "sheet GRADES\n"
    "pane frozen rows 2 columns 2\n"
    "widths 1-1:12.7109375 2-2:20.7109375 3-3:16.7109375 4-4:18.7109375 5-5:19.7109375 6-6:16.7109375 "
    "7-7:7.7109375 8-8:10.7109375 9-9:7.7109375 10-10:6.7109375 11-11:8.7109375\n"
    "A1 text bold ID\n"
    "B1 text bold Name\n"
    "C1 text bold HW-1\n"
    "D1 text bold HW-12\n"
    "E1 text bold Q-1\n"
    "F1 text bold L-1\n"
    "G1 text bold EC-1\n"
    "H1 text bold NC-1\n"
    "I1 text bold Total\n"
    "J1 text bold Est.\n"
    "K1 text bold Letter\n"
    "C2 text bold First homework\n"
    "D2 text bold Twelfth homework\n"
    "E2 text bold Quiz with own max\n"
    "F2 text bold Lab \"one\", A-F\n"
    "G2 text bold Bonus\n"
    "H2 text bold =SUM(A1)\n"
    "A3 text - 12345678901\n"
    "B3 text - ADAMS, ANN\n"
    "C3 number 0.0#### 9.5\n"
    "F3 text - A-\n"
    "I3 number 0.0#### 88.4\n"
    "K3 text - B+\n"
    "A4 text - 7\n"
    "B4 text - BAKER-SMITH, JO\n"
    "D4 number 0.0#### 10.0\n"
    "F4 text - B+\n"
    "G4 number 0.0#### 5.0\n"
    "B5 text - O\"NEIL, \"PAT\"\n"
    "E5 number 0.0#### 25.0\n"
    "H5 number 0.0#### 0.0\n"
    "A6 text - 00042\n"
    "B6 text - =1+1\n"
    "C6 number 0.0#### -3.0\n"
    "E6 text - x7\n"
    "B7 text - # of missing grades\n"
    "C7 number 0.0#### 0.0\n"
    "D7 number 0.0#### 0.0\n"
    "E7 number 0.0#### 0.0\n"
    "F7 number 0.0#### 0.0\n"
    "G7 number 0.0#### 0.0\n"
    "H7 number 0.0#### 0.0\n"
    "B8 text - Average\n"
    "C8 number 0.0#### 9.5\n"
    "B9 text - Median\n"
    "B10 text - Standard Deviation\n"
    "sheet Categories\n"
    "pane frozen rows 1 columns 0\n"
    "widths 1-1:12.7109375 2-2:14.7109375 3-3:11.7109375 4-4:11.7109375 5-5:18.7109375\n"
    "A1 text bold Key prefix\n"
    "B1 text bold Description\n"
    "C1 text bold Max Grade\n"
    "D1 text bold # to drop\n"
    "E1 text bold % of Total Grade\n"
    "A2 text - HW-\n"
    "B2 text - Homework\n"
    "C2 number - 10.0\n"
    "D2 number - 1.0\n"
    "E2 number - 40.0\n"
    "A3 text - Q-\n"
    "B3 text - Quizzes\n"
    "C3 text - V\n"
    "D3 number - 2.0\n"
    "E3 number - 30.0\n"
    "A4 text - L-\n"
    "B4 text - Lab letters\n"
    "C4 text - A\n"
    "E4 number - 30.0\n"
    "A5 text - EC-\n"
    "B5 text - *Extra credit\n"
    "C5 number - 5.0\n"
    "A6 text - NC-\n"
    "B6 text - #Practice\n"
    "C6 number - 10.0\n";

TEST(ExportXlsx, RichSheetCellByCell) {
    TempDir temp;
    save_export_sheet();
    Result r = run_xlsx({"--statistics", "--descriptions", "grades", "grades.xlsx"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(workbook_cells("grades.xlsx"), RICH_CELLS);
}

// Without --descriptions one header row is frozen, without --statistics
// the students end the worksheet; without an I.D. field only Name is frozen.
TEST(ExportXlsx, OptionsAndSheetsWithoutIdField) {
    TempDir temp;
    save_export_sheet();
    ASSERT_EQ(run_xlsx({"grades", "plain.xlsx"}).status, 0);
    std::string plain = workbook_cells("plain.xlsx");
    EXPECT_NE(plain.find("pane frozen rows 1 columns 2\n"), std::string::npos) << plain;
    EXPECT_NE(plain.find("\nA2 text - 12345678901\n"), std::string::npos) << plain;
    EXPECT_NE(plain.find("\nE5 text - x7\nsheet Categories\n"), std::string::npos) << plain;

    fixture::reset();
    fixture::add_column("Q-1", "    10", "Quiz");
    fixture::set_entry(fixture::add_student("LEE"), 0, "9.25");
    ASSERT_TRUE(write_gradesheet_file("NOIDS.QSH"));
    ASSERT_EQ(run_xlsx({"noids", "noids.xlsx"}).status, 0);
    EXPECT_EQ(workbook_cells("noids.xlsx"),
              "sheet NOIDS\n"
              "pane frozen rows 1 columns 1\n"
              "widths 1-1:6.7109375 2-2:5.7109375 3-3:7.7109375 4-4:6.7109375 5-5:8.7109375\n"
              "A1 text bold Name\n"
              "B1 text bold Q-1\n"
              "C1 text bold Total\n"
              "D1 text bold Est.\n"
              "E1 text bold Letter\n"
              "A2 text - LEE\n"
              "B2 number 0.0#### 9.25\n"
              "sheet Categories\n"
              "pane frozen rows 1 columns 0\n"
              "widths 1-1:12.7109375 2-2:13.7109375 3-3:11.7109375 4-4:11.7109375 5-5:18.7109375\n"
              "A1 text bold Key prefix\n"
              "B1 text bold Description\n"
              "C1 text bold Max Grade\n"
              "D1 text bold # to drop\n"
              "E1 text bold % of Total Grade\n");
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
    };
    for (const Case& c : cases) EXPECT_EQ(worksheet_name_for(c.path), c.name) << c.path;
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
    EXPECT_EQ(workbook_cells("grades.xlsx"), RICH_CELLS);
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
    EXPECT_EQ(workbook_cells("piped.xlsx"), RICH_CELLS);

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
        "Usage: gradebook-xlsx [--descriptions] [--statistics] FILE OUT.xlsx\n"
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
    for (std::string_view part : {"--descriptions", "--statistics", "--version", "Categories", "temporary name"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    Result version = run_xlsx({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "gradebook-xlsx " GRADEBOOK_VERSION "\n");
}

// As an ordinary user: a workbook that may not be written, or a directory
// where no file may be made, is refused and nothing changes.
TEST(FilesPermissions, WorkbookWhereItMayNotBeWritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root passes every permission check";
    TempDir temp;
    save_export_sheet();
    write_bytes("locked.xlsx", "an older workbook");
    ASSERT_EQ(::chmod("locked.xlsx", 0444), 0);
    std::filesystem::create_directories("shut");
    ASSERT_EQ(::chmod("shut", 0555), 0);
    std::set<std::string> before = files_here();
    for (std::string_view out : {"locked.xlsx", "shut/new.xlsx"}) {
        Result r = run_xlsx({"grades", out});
        EXPECT_EQ(r.status, 1) << out;
        EXPECT_EQ(r.err, "gradebook-xlsx: " + std::string(out) + ": " + std::strerror(EACCES) + "\n");
    }
    EXPECT_EQ(files_here(), before);
    EXPECT_TRUE(std::filesystem::is_empty("shut"));
    EXPECT_EQ(read_bytes("locked.xlsx"), "an older workbook");
    ::chmod("shut", 0755);
}

// The check a finished workbook passes before it takes OUT's place: each
// damage a failed write can leave is found, a whole workbook passes.
TEST(ExportXlsx, CheckFindsEveryDamagedWorkbook) {
    TempDir temp;
    save_export_sheet();
    ASSERT_EQ(run_xlsx({"--statistics", "grades", "whole.xlsx"}).status, 0);
    EXPECT_EQ(check_workbook("whole.xlsx", workbook_worksheet_count()), "");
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
        EXPECT_EQ(check_workbook(std::string(name), workbook_worksheet_count()), "the workbook written is damaged")
            << name;
    EXPECT_EQ(check_workbook("whole.xlsx", workbook_worksheet_count() + 1), "the workbook written is damaged");
    EXPECT_FALSE(is_zip_archive("cut.xlsx"));
}
