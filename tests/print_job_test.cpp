// Print jobs as the teacher starts them: the print menu, the questions, the
// printer pages are readied on, and where the bytes go.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/program.h"
#include "files_support.h"
#include "graph/bar_graph.h"
#include "model/gradesheet.h"
#include "print/bar_graph.h"
#include "print/furniture.h"
#include "print/print_menu.h"
#include "print_support.h"
#include "prompt/notes.h"
#include "screen/memory_screen.h"
#include "screen/screen.h"

using namespace app;
using namespace graph;
using namespace model;
using namespace print;
using namespace prompt;
using namespace screen;
using namespace text;

namespace {

using print_support::pages;
using print_support::until_idle;

class PrintJobs : public print_support::PrintTest {
protected:
    // Two students, one graded column.
    void small_sheet(int id_width = 0) {
        if (id_width != 0) add_id_field(id_width);
        fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "10"});
        fixture::add_column("Q-1", "10", "Quiz 1");
        fixture::set_entry(fixture::add_student("Ann"), 0, "8");
        fixture::set_entry(fixture::add_student("Bo"), 0, "9");
    }
};

const std::string NOT_READY = "Error, printer is not ready, please fix.";

// The screen at row, column 0, as long as the expected text.
std::string shown(int row, const std::string& expected) {
    return screen_text(row, 0, static_cast<int>(expected.size()));
}

}  // namespace

TEST_F(PrintJobs, PrinterStringsAndTitleBlock) {
    struct StringCase {
        std::string text;
        std::string sent;
    };
    const std::vector<StringCase> strings = {
        {"\\027E", "\x1b" "E"},
        {"\\27E", "\\27E"},  // two digits are no escape
        {"\\065\\066x", "ABx"},
        {"\\256", std::string(1, '\0')},  // modulo 256
        {"a\\", "a\\"},
        {"", ""},
    };
    PrintStream out{.capture = &printed};
    for (const StringCase& c : strings) {
        printed.clear();
        send_printer_string(out, c.text);
        EXPECT_EQ(printed, c.sent) << c.text;
    }

    struct TitleCase {
        std::string course;
        std::string semester;
        char mode;
        int page_width;
        std::string block;
    };
    const std::string thirty(30, 'c');
    const std::vector<TitleCase> titles = {
        {thirty, "", '1', 80, std::string(25, ' ') + thirty + "\n"},
        {thirty, "", '2', 132, std::string(51, ' ') + thirty + "\n"},
        {"", "Fall", '1', 132, std::string(38, ' ') + "Fall\n\n"},
        {"Art", "Fall", '2', 51, std::string(24, ' ') + "Art\n" + std::string(23, ' ') + "Fall\n\n"},
        {"", "", '1', 80, ""},
    };
    for (const TitleCase& c : titles) {
        printed.clear();
        sheet.config.course = c.course;
        sheet.config.semester = c.semester;
        sheet.config.page_width = c.page_width;
        print_title_block(out, c.mode);
        EXPECT_EQ(printed, c.block) << c.course << "/" << c.semester << " mode " << c.mode;
    }

    printed.clear();
    print_file_and_date_line(out);
    sheet.file_name = "GRADES.QSH";
    print_file_and_date_line(out);
    EXPECT_EQ(printed, std::string("Filename: ") + print_support::DATE_LINE_END + "Filename: GRADES" +
                           print_support::DATE_LINE_END);
}

TEST_F(PrintJobs, ReadyPrinterFlushesFirstAndEscGivesUp) {
    files_test::TempDir dir;
    print_to_file("job.txt");
    PrintStream out;
    ASSERT_EQ(open_printer(out), PrinterOutcome::READY);
    PrinterHold hold{out};
    EXPECT_EQ(ready_printer(out, 'n'), 0);  // no question
    print_text(out, "page one\f");
    until_idle([&] { ready_printer(out, 'y'); });
    EXPECT_EQ(shown(1, "Ready printer and press any key"), "Ready printer and press any key");
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_col(), 32);
    EXPECT_EQ(files_test::read_bytes("job.txt"), "page one\f");
    feed_key('x');
    EXPECT_EQ(ready_printer(out, 'y'), 0);
    EXPECT_EQ(shown(1, "Printing "), "Printing ");
    feed_key(CODE_ESC);
    EXPECT_EQ(ready_printer(out, 'y'), CODE_ESC);
}

TEST_F(PrintJobs, MenuChoicesAndExplanations) {
    small_sheet();
    until_idle([] { print_menu(fixture::storage); });
    EXPECT_EQ(shown(1, "Enter option (1-5)"), "Enter option (1-5)");
    EXPECT_EQ(shown(8, "   (80 columns/line, 60 lines/page, standard print."), "   (80 columns/line, 60 lines/page, standard print.");
    EXPECT_EQ(shown(12, "5  Print names & scores for selected columns"), "5  Print names & scores for selected columns");
    EXPECT_EQ(cursor_col(), 20);

    struct Case {
        char key;
        int row;
        std::string text;
    };
    const std::vector<Case> hints = {
        {'4', 15, "Return to Gradesheet, highlight desired students & type <alt>P"},
        {'5', 16, "& type <alt>P.  A report will be printed showing the student names"},
    };
    for (const Case& c : hints) {
        use_memory_screen();
        feed_key('x');  // not an option: the menu again
        feed_key(c.key);
        feed_key(' ');  // any key returns without printing
        print_menu(fixture::storage);
        EXPECT_EQ(keys_pending(), 0);
        EXPECT_EQ(shown(c.row, c.text), c.text);
        EXPECT_EQ(shown(19, "Press any key to continue"), "Press any key to continue");
    }
    feed_key(CODE_ESC);
    print_menu(fixture::storage);
    EXPECT_EQ(printed, "");
}

TEST_F(PrintJobs, IdQuestionOnlyForSheetAndColumnJobsWithAnIdField) {
    struct Case {
        int id_width;
        int kind;
        bool asked;
    };
    const std::vector<Case> cases = {
        {0, PRINT_SHEET_DEFAULT, false}, {6, PRINT_SHEET_DEFAULT, true},  {6, PRINT_SHEET_CONFIGURED, true},
        {6, PRINT_COLUMN, true},         {6, PRINT_ALL_SUMMARIES, false}, {12, PRINT_ONE_SUMMARY, false},
    };
    for (const Case& c : cases) {
        print_support::reset(printed);
        small_sheet(c.id_width);
        until_idle([&] { print_job(fixture::storage, c.kind, 0); });
        std::string row = c.asked ? screen_text(5, 0, 18) : screen_text(1, 0, 28);
        EXPECT_EQ(row, c.asked ? "Enter option (1-3)" : "Pause between pages (y or n)") << c.kind;
        if (!c.asked) continue;
        EXPECT_EQ(shown(1, "1    Print I.D. Number only"), "1    Print I.D. Number only");
        EXPECT_EQ(cursor_col(), 18);
        feed_text("7");  // ignored
        feed_text("1");
        until_idle([&] { print_job(fixture::storage, c.kind, 0); });
        EXPECT_EQ(shown(1, "Pause between pages (y or n)"), "Pause between pages (y or n)");
        EXPECT_EQ(cursor_col(), 29);
    }
}

TEST_F(PrintJobs, PauseAnswerDecidesWhenThePrinterIsReadied) {
    small_sheet();
    // Pause n: one question before the whole job.
    feed_text("nx");
    print_job(fixture::storage, PRINT_ALL_SUMMARIES, 0);
    EXPECT_EQ(keys_pending(), 0);
    EXPECT_EQ(pages(printed).size(), 2u);

    // Pause y: before every summary; Esc at the second stops there.
    printed.clear();
    feed_text("yx");
    feed_key(CODE_ESC);
    print_job(fixture::storage, PRINT_ALL_SUMMARIES, 0);
    EXPECT_EQ(keys_pending(), 0);
    EXPECT_EQ(pages(printed).size(), 1u);

    // Esc at a question: no job, and the printer is free for the next one.
    printed.clear();
    feed_key(CODE_ESC);
    print_job(fixture::storage, PRINT_SHEET_DEFAULT, 0);
    feed_text("n");
    feed_key(CODE_ESC);
    print_job(fixture::storage, PRINT_SHEET_DEFAULT, 0);
    EXPECT_EQ(printed, "");
    feed_text("nx");
    print_job(fixture::storage, PRINT_COLUMN, 0);
    EXPECT_EQ(pages(printed).size(), 1u);
}

TEST_F(PrintJobs, PrinterThatCannotBeOpened) {
    small_sheet();
    print_to_file("/nonexistent-directory/job.txt");
    feed_text("n");
    until_idle([] { print_job(fixture::storage, PRINT_SHEET_DEFAULT, 0); });
    EXPECT_EQ(shown(1, NOT_READY), NOT_READY);

    std::array<std::string, 25> lines;
    until_idle([&] { print_bar_graph(lines, 36); });
    EXPECT_EQ(shown(1, NOT_READY), NOT_READY);
}

TEST_F(PrintJobs, RealJobsThroughLprAndIntoPrnTxt) {
    small_sheet();
    feed_text("nx");
    print_job(fixture::storage, PRINT_ONE_SUMMARY, 1);
    std::string expected = printed;
    ASSERT_NE(expected, "");

    files_test::TempDir dir;
    std::string path = std::getenv("PATH");
    print_to_system();
    // Without lpr on PATH the job is appended to PRN.TXT.
    setenv("PATH", dir.dir.c_str(), 1);
    mode_t umask_before = ::umask(022);
    for (int job = 0; job < 2; ++job) {
        feed_text("nx");
        print_job(fixture::storage, PRINT_ONE_SUMMARY, 1);
    }
    ::umask(umask_before);
    EXPECT_EQ(files_test::read_bytes("PRN.TXT"), expected + expected);
    struct stat st {};  // made private whatever the umask allows
    ASSERT_EQ(::stat("PRN.TXT", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // A stand-in lpr first on PATH stores its standard input.
    std::filesystem::create_directory("bin");
    files_test::write_bytes("bin/lpr", "#!/bin/sh\ncat > \"$(dirname \"$0\")/../spooled\"\n");
    chmod("bin/lpr", 0755);
    setenv("PATH", ((dir.dir / "bin").string() + ":" + path).c_str(), 1);
    feed_text("nx");
    print_job(fixture::storage, PRINT_ONE_SUMMARY, 1);
    EXPECT_EQ(files_test::read_bytes("spooled"), expected);
    EXPECT_EQ(files_test::read_bytes("PRN.TXT"), expected + expected);

    // A spooler that fails is reported, not taken for a printed job.
    files_test::write_bytes("bin/lpr", "#!/bin/sh\ncat > /dev/null\nexit 1\n");
    feed_text("nx");
    until_idle([] { print_job(fixture::storage, PRINT_ONE_SUMMARY, 1); });
    EXPECT_EQ(shown(1, NOT_READY), NOT_READY);
    setenv("PATH", path.c_str(), 1);
}

TEST_F(PrintJobs, MainMenuAndAltPOnTheGradesheet) {
    small_sheet();
    feed_text("p");
    until_idle([] { main_menu(fixture::storage); });
    EXPECT_EQ(shown(1, "Enter option (1-5)"), "Enter option (1-5)");

    struct Case {
        int column;
        int row;
        std::string first_printed_line;  // of the second page line
    };
    const std::vector<Case> cases = {
        {-1, 1, "Bo                  "},      // the summary of the student
        {0, 0, "Quiz 1                 (  Q-1)"},  // the report of the column
        {0, -2, "Quiz 1                 (  Q-1)"},
        {-1, 2, ""},                      // the new-student line: nothing
    };
    for (const Case& c : cases) {
        use_memory_screen();
        printed.clear();
        run_flags.calculation_on = false;
        sheet.view = ViewState{};
        sheet.view.cursor_col = c.column;
        sheet.view.cursor_row = c.row;
        feed_scan(SCAN_ALT_P);
        if (!c.first_printed_line.empty()) feed_text("nx");
        until_idle([] { gradesheet_step(); });
        EXPECT_TRUE(run_flags.calculation_on);
        std::vector<std::string> lines = print_support::lines(printed);
        EXPECT_EQ(lines.size() > 1 ? lines[1] : "", c.first_printed_line) << c.column << "," << c.row;
    }
}

TEST_F(PrintJobs, BarGraphFromTheTopLineBetweenItsStrings) {
    sheet.config.course = "Algebra I";
    sheet.config.graph_setup = "\\015";
    sheet.config.graph_reset = "\\018";
    std::array<std::string, 25> lines;
    for (int i = 0; i < 25; ++i) {
        lines[i] = std::string(5, static_cast<char>('A' + i)) + std::string(131, static_cast<char>('a' + i));
        lines[i][36] = '<';
        lines[i][110] = '>';  // the last position printed
        lines[i][111] = '!';
    }
    feed_key('x');
    print_bar_graph(lines, 36);
    std::string expected = "\x0f" + std::string(31, ' ') + "Algebra I\n" + std::string(35, ' ') + "\n\n\n";
    for (int i = 24; i >= 0; --i)
        expected += std::string(5, static_cast<char>('A' + i)) + "<" + std::string(73, static_cast<char>('a' + i)) + ">\n";
    EXPECT_EQ(printed, expected + "\f\x12");

    printed.clear();
    feed_key(CODE_ESC);
    print_bar_graph(lines, 36);
    EXPECT_EQ(printed, "");
    feed_key('x');
    print_bar_graph(lines, 36);  // the printer was closed after the Esc
    EXPECT_NE(printed, "");
}

TEST_F(PrintJobs, AltPOnTheBarGraphPrintsTheWindowShown) {
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "20"});
    fixture::add_column("Q-1", "20", "Quiz 1");
    for (const char* entry : {"10", "15", "20", "20"}) fixture::set_entry(fixture::add_student("S"), 0, entry);
    feed_scan(SCAN_RIGHT);
    feed_scan(SCAN_ALT_P);
    feed_key('x');
    until_idle([] { bar_graph(fixture::storage, 0); });
    // Course and semester lines, two empty lines, graph line 24, then the
    // lines the screen shows on rows 0 to 23; rows 0 and 1 also hold the
    // command and scale texts.
    std::vector<std::string> lines = print_support::lines(pages(printed).at(0));
    ASSERT_EQ(lines.size(), 29u);
    for (int row = 2; row < 24; ++row) EXPECT_EQ(lines[5 + row], screen_row(row)) << row;
}

namespace {

// A stand-in spooler: a shell script made executable.
std::string stand_in(const std::string& name, const std::string& script) {
    files_test::write_bytes(name, "#!/bin/sh\n" + script);
    chmod(name.c_str(), 0755);
    return (std::filesystem::current_path() / name).string();
}

// Polls for a file, up to 5 s; true when it came.
bool appeared(const std::filesystem::path& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) usleep(10000);
    return std::filesystem::exists(path);
}

std::filesystem::path stand_in_mark;
std::vector<std::string> message_line_at_flush;

// At each flush of the screen: what the message line showed then, after
// waiting until the stand-in has left its mark.
void wait_for_the_stand_in() {
    message_line_at_flush.push_back(screen_row(1));
    appeared(stand_in_mark);
}

}  // namespace

TEST_F(PrintJobs, FailingPrinterStopsTheJobAtOnceAndSaysWhy) {
    small_sheet();
    for (int i = 0; i < 60; ++i) fixture::add_student("S" + std::to_string(i));  // two pages
    files_test::TempDir dir;
    // It fails at once: its message, its input closed, then its mark.
    const std::string reason = "lpr: The printer or class does not exist.";
    print_to_spooler(stand_in("failing-lpr", "echo '" + reason + "' >&2\nexec 0<&-\ntouch closed\nexit 1\n"));
    stand_in_mark = dir.dir / "closed";
    for (char pause : {'y', 'n'}) {
        use_memory_screen();
        std::filesystem::remove(stand_in_mark);
        set_flush_hook(wait_for_the_stand_in);
        feed_key(pause);
        feed_key('x');
        until_idle([] { print_job(fixture::storage, PRINT_SHEET_DEFAULT, 0); });
        set_flush_hook(nullptr);
        // One readiness question, then the message waits for a key (not
        // the next page's question); the reason as far as it fits.
        EXPECT_EQ(screen_row(1), (NOT_READY + " " + reason).substr(0, 80)) << pause;
    }

    // A full disk: the system's reason, after the first page.
    print_to_file("/dev/full");
    use_memory_screen();
    feed_text("yx");
    until_idle([] { print_job(fixture::storage, PRINT_SHEET_DEFAULT, 0); });
    EXPECT_EQ(screen_row(1), NOT_READY + " No space left on device" + std::string(3, ' ') + "Press any key");

    // Ended well by its status, but with the job unread and no word: the
    // broken pipe is the reason.
    print_to_spooler(stand_in("quitting-lpr", "exec 0<&-\ntouch closed\nexit 0\n"));
    use_memory_screen();
    std::filesystem::remove(stand_in_mark);
    set_flush_hook(wait_for_the_stand_in);
    feed_text("nx");
    until_idle([] { print_job(fixture::storage, PRINT_ONE_SUMMARY, 0); });
    set_flush_hook(nullptr);
    EXPECT_EQ(screen_text(1, 0, 52), NOT_READY + " Broken pipe");
    EXPECT_EQ(screen_text(1, 67, 13), "Press any key");
}

TEST_F(PrintJobs, PrintingIsOnTheTerminalWhileTheSpoolerRuns) {
    small_sheet();
    files_test::TempDir dir;
    // It waits for its go (up to 5 s) before it reads the job.
    print_to_spooler(stand_in("slow-lpr",
                              "i=0\nwhile [ ! -e go ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done\n"
                              "[ -e go ] || exit 1\ncat > spooled\n"));
    stand_in_mark = dir.dir / "spooled";  // not there while it waits
    message_line_at_flush.clear();
    set_flush_hook([] {
        message_line_at_flush.push_back(screen_row(1));
        if (std::filesystem::exists(stand_in_mark)) message_line_at_flush.back() += " after the spooler";
        files_test::write_bytes("go", "");
    });
    feed_text("nx");
    print_job(fixture::storage, PRINT_COLUMN, 0);
    set_flush_hook(nullptr);
    ASSERT_FALSE(message_line_at_flush.empty());
    EXPECT_EQ(message_line_at_flush[0], "Printing" + std::string(72, ' '));
    EXPECT_NE(files_test::read_bytes("spooled").find("Quiz 1"), std::string::npos);
}

TEST_F(PrintJobs, NoteSaysWhereAJobThatEndedWellWent) {
    small_sheet();
    files_test::TempDir dir;
    std::string path = std::getenv("PATH");
    print_to_system();
    setenv("PATH", dir.dir.c_str(), 1);  // no lpr: PRN.TXT
    struct Case {
        std::string keys;
        std::string note;  // on the message line of the screen returned to
    };
    const std::string here = std::filesystem::current_path().string();
    const std::vector<Case> cases = {
        {"nx", "printed to PRN.TXT in " + here},
        {"y\x1b", ""},  // Esc before the page: no note
    };
    for (const Case& c : cases) {
        use_memory_screen();
        feed_text(c.keys);
        print_job(fixture::storage, PRINT_COLUMN, 0);
        show_note();
        EXPECT_EQ(screen_text(1, 0, static_cast<int>(c.note.size()) + 1), c.note + " ") << c.keys;
    }
    setenv("PATH", path.c_str(), 1);

    print_to_spooler(stand_in("lpr", "cat > /dev/null\n"));
    feed_text("nx");
    print_job(fixture::storage, PRINT_ONE_SUMMARY, 0);
    show_note();
    EXPECT_EQ(screen_text(1, 0, 12), "sent to lpr ");

    // A long directory is shortened from its left to fit the line.
    std::string deep = std::string(70, 'd');
    std::filesystem::create_directories(deep);
    print_to_file(deep + "/job.txt");
    feed_text("nx");
    print_job(fixture::storage, PRINT_ONE_SUMMARY, 0);
    show_note();
    std::string line = screen_row(1);
    EXPECT_EQ(line.substr(0, 25), "printed to job.txt in ...");
    EXPECT_EQ(line.substr(75), "ddddd");
    EXPECT_EQ(screen_text(2, 0, 5), "     ");

    // The bar graph's print-out: on the graph's screen it returns to.
    print_to_file("graph.txt");
    use_memory_screen();
    feed_scan(SCAN_ALT_P);
    feed_key('x');
    until_idle([] { bar_graph(fixture::storage, 0); });
    EXPECT_EQ(screen_row(1), pad_right("printed to graph.txt in " + here, 80));
}

TEST_F(PrintJobs, PrnTxtThatCannotBeOpenedSaysWhy) {
    small_sheet();
    files_test::TempDir dir;
    std::string path = std::getenv("PATH");
    print_to_system();
    setenv("PATH", dir.dir.c_str(), 1);
    std::filesystem::create_directory("PRN.TXT");
    feed_text("n");
    until_idle([] { print_job(fixture::storage, PRINT_SHEET_DEFAULT, 0); });
    EXPECT_EQ(screen_row(1), NOT_READY + " Is a directory" + std::string(12, ' ') + "Press any key");
    std::array<std::string, 25> lines;
    use_memory_screen();
    until_idle([&] { print_bar_graph(lines, 36); });
    EXPECT_EQ(screen_text(1, 0, 55), NOT_READY + " Is a directory");
    setenv("PATH", path.c_str(), 1);
}

namespace {

// The stand-in's process (it leaves its pid in the file) has ended: gone,
// or only waiting to be reaped by whoever adopted it.
bool process_ended(const std::string& pid_file) {
    std::string pid = files_test::read_bytes(pid_file);
    while (!pid.empty() && pid.back() == '\n') pid.pop_back();
    if (pid.empty()) return false;
    for (int i = 0; i < 200; ++i) {
        std::string stat = files_test::read_bytes("/proc/" + pid + "/stat");
        std::size_t end = stat.rfind(')');
        if (stat.empty() || (end != std::string::npos && stat.compare(end + 2, 1, "Z") == 0)) return true;
        usleep(10000);
    }
    return false;
}

}  // namespace

// An lpr that takes nothing, or takes the job and never ends, ends the job
// after the wait limit with its reason; Esc ends it at once. Either way lpr
// and what it started are ended.
TEST_F(PrintJobs, PrinterThatHangsEndsTheJob) {
    small_sheet();
    for (int i = 0; i < 60; ++i) fixture::add_student("S" + std::to_string(i));  // summaries beyond a pipe's room
    files_test::TempDir dir;
    const std::string never_reads = stand_in("deaf-lpr", "echo $$ > lpr.pid\nsleep 1000\n");
    const std::string never_ends = stand_in("stuck-lpr", "echo $$ > lpr.pid\ncat > /dev/null\nsleep 1000\n");
    struct Case {
        const char* what;
        std::string lpr;
        int kind;
        int argument;
        std::string reason;
    } cases[] = {
        {"a job the pipe holds, never read", never_reads, PRINT_ONE_SUMMARY, 0, "lpr took no data for 2 s"},
        {"a job larger than the pipe, never read", never_reads, PRINT_ALL_SUMMARIES, 0, "lpr took no data for 2 s"},
        {"read whole, lpr never ends", never_ends, PRINT_ONE_SUMMARY, 0, "lpr did not end for 2 s"},
    };
    limit_printer_wait(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("lpr.pid");
        print_to_spooler(c.lpr);
        use_memory_screen();
        feed_text("nx");
        until_idle([&] { print_job(fixture::storage, c.kind, c.argument); });
        EXPECT_EQ(screen_row(1), pad_right(NOT_READY + " " + c.reason, 67) + "Press any key");
        EXPECT_TRUE(process_ended("lpr.pid"));
    }
    // An lpr that drops its input and never ends: the failed job waits for
    // it no longer than the limit either.
    const std::string drops_input = stand_in("closed-lpr", "echo $$ > lpr.pid\nexec 0<&-\nsleep 1000\n");
    std::filesystem::remove("lpr.pid");
    print_to_spooler(drops_input);
    use_memory_screen();
    feed_text("nx");
    until_idle([&] { print_job(fixture::storage, PRINT_ALL_SUMMARIES, 0); });
    EXPECT_EQ(screen_row(1).substr(0, NOT_READY.size()), NOT_READY);
    EXPECT_TRUE(process_ended("lpr.pid"));
    // Esc while lpr stalls: the job is cancelled at once, long before the limit.
    limit_printer_wait(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Esc: ") + c.what);
        std::filesystem::remove("lpr.pid");
        print_to_spooler(c.lpr);
        use_memory_screen();
        feed_text("nx\x1b");
        print_job(fixture::storage, c.kind, c.argument);
        EXPECT_EQ(keys_pending(), 0);
        show_note();
        EXPECT_EQ(screen_text(1, 0, 20), "print job cancelled ");
        EXPECT_TRUE(process_ended("lpr.pid"));
    }
    limit_printer_wait(0);
}
