#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <regex>

#include "command_support.h"
#include "grading/compute.h"
#include "grading/recalc.h"
#include "print/summary.h"
#include "report/command.h"
#include "report/file_names.h"
#include "report/student_report.h"
#include "report/text_form.h"
#include "report_support.h"

using files_test::read_bytes;
using files_test::TempDir;
using files_test::write_bytes;
using report::report_command;
using report::trimmed;

namespace {

using Result = command_test::CommandRun;

Result run_report(const std::vector<std::string_view>& args) {
    return command_test::run_command(report_command, args);
}

// What a reader of the PDF sees: its text as pdftotext lays it out.
std::string pdf_text(const std::string& pdf, const char* mode = "-layout") {
    std::string command = "pdftotext " + std::string(mode) + " '" + pdf + "' pdf.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return read_bytes("pdf.txt");
}

std::string cell_of(int row, int column) { return trimmed(std::string(cell_text(sheet.rows[row], column))); }

int count_matches(const std::string& text, const std::string& pattern) {
    std::regex re(pattern);
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

// The class sheet saved as ALGEBRA.QSH, then read back and recalculated as
// the command reads it, with every report written as PDFs into pdf/ and as
// text into txt/.
void write_class_reports(const std::vector<std::string_view>& extra = {}) {
    report_test::build_class_sheet();
    ASSERT_TRUE(write_gradesheet_file("ALGEBRA.QSH"));
    for (const char* form : {"pdf", "txt"}) {
        std::filesystem::create_directory(form);
        std::vector<std::string_view> args = extra;
        if (std::string_view(form) == "txt") args.push_back("--text");
        args.insert(args.end(), {"ALGEBRA", form});
        Result r = run_report(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "26 reports written to " + std::string(form) + "\n");
    }
    fixture::reset();
    ASSERT_TRUE(read_gradesheet_file("ALGEBRA.QSH"));
    grading::recalculate_all(fixture::storage);
}

std::string summary_of(int student) {
    std::string printed;
    print::PrintJob job;
    job.stream.capture = &printed;
    print::print_student_summary(fixture::storage, job, student);
    return printed;
}

std::string key_name(const grading::KeyFigures& key, int j) {
    std::string description = trimmed(sheet.keys[j].substr(KP_DESCRIPTION, DESCRIPTION_WIDTH));
    return key.credit == grading::KEY_CREDIT ? description : trimmed(description.substr(1));
}

// The missing entries a report lists: every empty entry of a key prefix
// that is not extra credit, in key-list and column order.
std::string missing_line(const grading::StudentFigures& f, int student) {
    std::vector<std::string> missing;
    for (int j = 0; j < f.key_count; ++j)
        for (int c = f.keys[j].first_column; c != grading::NO_COLUMN; c = f.next_column[c])
            if (f.keys[j].credit != grading::KEY_EXTRA_CREDIT && cell_of(student, c).empty())
                missing.push_back(trimmed(std::string(column_key(c))) + " " + trimmed(column_description(c)));
    if (missing.empty()) return "No missing work.";
    std::string line = std::to_string(missing.size()) + " missing: ";
    for (std::size_t i = 0; i < missing.size(); ++i) line += (i > 0 ? ", " : "") + missing[i];
    return line;
}

void expect_contains(const std::string& text, const std::string& part, const std::string& where) {
    EXPECT_NE(text.find(part), std::string::npos) << where << " lacks: " << part;
}

}  // namespace

// For every student of the class, in both forms: the Total, Est. and letter
// of the grid's cells after a recalculation and of the printed summary, each
// key prefix's percentage as the computation found it, one "dropped" mark
// per dropped entry and the missing work.
TEST(ReportFigures, EveryStudentsReportsCarryTheGridsAndTheSummarysFigures) {
    TempDir dir;
    write_class_reports();
    std::vector<std::string> stems = report::student_file_stems();
    ASSERT_EQ(stems.size(), 25u);
    for (int i = 0; i < student_count(); ++i) {
        std::string total = cell_of(i, total_column()), estimate = cell_of(i, estimate_column());
        std::string letter = cell_of(i, letter_column());
        std::string summary = summary_of(i);
        char summary_total[64];
        std::snprintf(summary_total, sizeof summary_total, "Total Grade:%7.1f%%", parse_number(total));
        expect_contains(summary, summary_total, "summary of " + stems[i]);
        expect_contains(summary, "Estimated Total Grade:" + align_right(estimate, 7) + "%   " + pad_right(letter, 2),
                        "summary of " + stems[i]);
        grading::StudentFigures f;
        ASSERT_TRUE(grading::compute_student_figures(fixture::storage, i, f));
        for (const std::string& form : {pdf_text("pdf/" + stems[i] + ".pdf"), read_bytes("txt/" + stems[i] + ".txt")}) {
            expect_contains(form, "Total Grade: " + total + " %", stems[i]);
            expect_contains(form, "Estimated Total Grade: " + estimate + " %", stems[i]);
            expect_contains(form, "Letter grade: " + (letter.empty() ? "none" : letter), stems[i]);
            // The list of missing work may wrap.
            expect_contains(std::regex_replace(form, std::regex("\n"), " "), missing_line(f, i), stems[i]);
            int dropped = 0;
            for (int j = 0; j < f.key_count; ++j) {
                const grading::KeyFigures& key = f.keys[j];
                dropped += key.dropped;
                char percent[64];
                std::snprintf(percent, sizeof percent, ": %.2f %%", key.percent);
                if (key.counted > 0) expect_contains(form, key_name(key, j) + percent, stems[i]);
                else expect_contains(form, key_name(key, j) + ": nothing counted yet.", stems[i]);
            }
            EXPECT_EQ(count_matches(form, "  +dropped"), dropped) << stems[i];
        }
    }
}

// The students of each kind, by what their reports must say, worked out by
// hand from the key prefixes' rules.
TEST(ReportFigures, EachKindOfEntryIsDescribedAsTheRulesCountIt) {
    TempDir dir;
    write_class_reports();
    struct Case {
        const char* file;
        std::vector<const char*> lines;  // regular expressions, each a line or paragraph of the text form
    } cases[] = {
        {"1041_Adams_Ann", {"HW-2 +Worksheet 2 +5 +10  dropped", "Homework: 90.00 % \\(27.00 of 30.00\\)\\.",
                            "T-2 +Final +70 +100 +\\+5 +75.00", "Tests: 80.00 % \\(160.00 of 200.00\\)\\.",
                            "LB-2 +Pendulum +B +A", "Labs: 95.00 %, the average of 2 grades\\.",
                            "Optional grading: 26.00 points reach the grade B, worth 90 %\\."}},
        {"1042_Baker_Bo", {"6 missing: HW-2 Worksheet 2, HW-3 Worksheet, T-2 Final, LB-2 Pendulum, OG-2 Talk 2, OG-3 Talk 3",
                           "HW-2 +Worksheet 2 +10  missing", "Homework: 90.00 % \\(9.00 of 10.00\\)\\.",
                           "Labs: 93.00 %, the average of 1 grade\\.", "The estimate carries the rate so far"}},
        {"1043_Clark_Cy", {"Bonus \\(XB-\\), extra credit", "Up to 5 % extra; max grade 10\\.",
                           "Bonus: 80.00 % \\(8.00 of 10.00\\)\\.", "No missing work\\."}},
        {"1044_Diaz_Dee", {"Optional grading: 13.00 points reach the grade F, worth 60 %; at the same rate over "
                           "all 3 columns, 19.50 points, it would be worth 70 %\\."}},
        {"1045_Evans_Ed", {"Homework: nothing counted yet\\.", "Letter grade: none", "Total Grade: 0.0 %"}},
        {"1046_OBrien_Pat", {"Student: O'Brien, Pat", "Letter grade: A\\+"}},
    };
    for (const Case& c : cases) {
        // A paragraph wrapped onto two lines reads as one.
        std::string text = std::regex_replace(read_bytes(std::string("txt/") + c.file + ".txt"), std::regex("\n"), " ");
        for (const char* line : c.lines)
            EXPECT_TRUE(std::regex_search(text, std::regex(std::string("(^| )") + line))) << c.file << ": " << line;
    }
}

// The class report: the students per letter grade drawn under the chart's
// bars ("B+ (3)") are those of the sheet's Lettr cells, in the letter
// table's order; every Total falls in one bin of the histogram.
TEST(ReportClass, TheLetterChartCountsTheSheetsLetters) {
    TempDir dir;
    write_class_reports();
    std::map<std::string, int> expected;
    for (int i = 0; i < student_count(); ++i) {
        std::string letter = cell_of(i, letter_column());
        expected[letter.empty() ? "none" : letter] += 1;
    }
    std::string raw = pdf_text("pdf/class.pdf", "-raw");
    std::regex bar("(^|\\s)([A-F][+-]?|none) \\((\\d+)\\)");
    std::map<std::string, int> drawn;
    std::string order;
    for (auto it = std::sregex_iterator(raw.begin(), raw.end(), bar); it != std::sregex_iterator(); ++it) {
        drawn[(*it)[2]] = std::stoi((*it)[3]);
        order += (*it)[2].str() + " ";
    }
    EXPECT_EQ(order, "A+ A A- B+ B B- C+ C C- D+ D D- F+ F none ");
    std::erase_if(drawn, [](const auto& bar) { return bar.second == 0; });
    EXPECT_EQ(drawn, expected);
    int binned = 0;
    std::regex bin("(\\d+-\\d+|100\\+) \\((\\d+)\\)");
    for (auto it = std::sregex_iterator(raw.begin(), raw.end(), bin); it != std::sregex_iterator(); ++it)
        binned += std::stoi((*it)[2]);
    EXPECT_EQ(binned, 25);
    std::string text = read_bytes("txt/class.txt");
    expect_contains(text, "25 students.", "class.txt");
    EXPECT_EQ(text.find("Adams"), std::string::npos) << "the class report names a student";
    EXPECT_EQ(raw.find("Adams"), std::string::npos) << "the class report names a student";
}

// File names: plain letters, digits and '_' whatever the I.D. and name hold.
TEST(ReportFiles, StemsArePlainLettersDigitsAndUnderscores) {
    struct Case {
        const char* id;
        const char* name;
        const char* stem;
    } cases[] = {
        {"1041", "O'Brien, Pat", "1041_OBrien_Pat"},
        {"", "Muller, Zoe", "Muller_Zoe"},
        {"A-7", "Smith-Jones,  Al ", "A_7_Smith_Jones_Al"},
        {"", " van der Berg, Jan", "van_der_Berg_Jan"},
        {"", "M\xc3\xbcller, Zo\xc3\xab", "Mller_Zo"},
        {"", "?*/..", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(report::file_stem(c.id, c.name), c.stem) << c.name;
}

// Through the command: a name an older program stored with a code page 437
// letter, one with an apostrophe, twins without an I.D. field, a student
// named like the class report and one without a name; every file created
// 0600 whatever the umask, also over an earlier file that others could read.
TEST(ReportFiles, EveryFileIsPrivateAndNamedForItsStudent) {
    TempDir dir;
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"});
    fixture::add_column("T-1", "   100", "Midterm");
    for (const char* name : {"Muller, Zoe", "O'Brien, Pat", "Lee, Kim", "Lee, Kim", "Class", ""})
        fixture::set_entry(fixture::add_student(name), 0, "80");
    ASSERT_TRUE(write_gradesheet_file("NAMES.QSH"));
    std::string bytes = read_bytes("NAMES.QSH");
    std::size_t at = bytes.find("Muller");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 1] = '\x81';  // u with diaeresis in code page 437
    write_bytes("NAMES.QSH", bytes);
    std::filesystem::create_directory("out");
    write_bytes("out/Lee_Kim.pdf", "old");
    ::chmod("out/Lee_Kim.pdf", 0644);
    mode_t previous = ::umask(022);
    Result r = run_report({"NAMES", "out"});
    ::umask(previous);
    ASSERT_EQ(r.status, 0) << r.err;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("out")) {
        names.insert(entry.path().filename().string());
        struct stat st;
        ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u) << entry.path();
    }
    EXPECT_EQ(names, (std::set<std::string>{"Muller_Zoe.pdf", "OBrien_Pat.pdf", "Lee_Kim.pdf", "Lee_Kim_2.pdf",
                                            "Class_2.pdf", "student_6.pdf", "class.pdf"}));
    expect_contains(pdf_text("out/OBrien_Pat.pdf"), "Student: O'Brien, Pat", "OBrien_Pat.pdf");
    expect_contains(pdf_text("out/Muller_Zoe.pdf"), "Student: Muller, Zoe", "Muller_Zoe.pdf");
}

// The text form of one student, byte for byte, with the needed-score line
// for the next letter up worded as Alt-N words it: D (70) to D+ (73) needs
// 76.6 on the empty T-2, as T- then gives (70 + 76.6) x 90 / 200 = 65.97,
// rounded 66.0, and Q- 7.0 (75.9 would bring T- to 65.7 only).
TEST(ReportText, OneStudentByteForByte) {
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "90"});
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "10", .drop = "1", .weight = "10"});
    fixture::add_key({.prefix = "XB-", .description = "*Bonus", .max_grade = "10", .weight = "2"});
    fixture::add_column("T-1", "   100", "Midterm");
    fixture::add_column("T-2", "   100", "Final");
    fixture::add_column("Q-1", "    10", "");
    fixture::add_column("Q-2", "    10", "Fractions");
    fixture::add_column("XB-1", "    10", "Puzzle");
    int adams = fixture::add_student("ADAMS, ANN");
    fixture::set_entry(adams, 0, "70");
    fixture::set_entry(adams, 2, "4");
    fixture::set_entry(adams, 3, "7");
    grading::recalculate_all(fixture::storage);
    report::ReportOptions options{"2 January 2027", "ALGEBRA", 1};
    EXPECT_EQ(report::text_form(report::student_report(fixture::storage, adams, options)),
              "Progress report, 2 January 2027\n"
              "Gradesheet ALGEBRA\n"
              "\n"
              "Student: ADAMS, ANN\n"
              "1 missing: T-2 Final\n"
              "\n"
              "Tests (T-)\n"
              "90 % of the Total Grade; max grade 100.\n"
              "  Key     Description            Score     Max\n"
              "  T-1     Midterm                   70     100\n"
              "  T-2     Final                            100  missing\n"
              "Tests: 70.00 % (70.00 of 100.00).\n"
              "\n"
              "Quizzes (Q-)\n"
              "10 % of the Total Grade; max grade 10; the lowest 1 dropped.\n"
              "  Key     Description            Score     Max\n"
              "  Q-1                                4      10  dropped\n"
              "  Q-2     Fractions                  7      10\n"
              "Quizzes: 70.00 % (7.00 of 10.00).\n"
              "\n"
              "Bonus (XB-), extra credit\n"
              "Up to 2 % extra; max grade 10.\n"
              "  Key     Description            Score     Max\n"
              "  XB-1    Puzzle                            10\n"
              "Bonus: nothing counted yet.\n"
              "\n"
              "Grade\n"
              "Total Grade: 70.0 %\n"
              "Estimated Total Grade: 70.0 %\n"
              "Letter grade: D\n"
              "ADAMS, ANN needs 76.6 on T-2 (max 100) for D+: Total 73.0\n");
}

// A page of each report drawn at 30 dpi has ink on it, and the paper is
// the size asked for.
TEST(ReportPdf, PagesAreDrawnOnThePaperAskedFor) {
    TempDir dir;
    write_class_reports({"--paper", "letter"});
    for (const char* pdf : {"pdf/1041_Adams_Ann.pdf", "pdf/class.pdf"}) {
        std::string command = std::string("pdftoppm -gray -r 30 -f 1 -l 1 ") + pdf + " page";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::string image = read_bytes("page-1.pgm");
        int width = 0, height = 0, most = 0, read = 0;
        ASSERT_EQ(std::sscanf(image.c_str(), "P5 %d %d %d%n", &width, &height, &most, &read), 3);
        std::string pixels = image.substr(static_cast<std::size_t>(read) + 1);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
        long dark = std::count_if(pixels.begin(), pixels.end(), [](char p) { return static_cast<unsigned char>(p) < 128; });
        EXPECT_GT(dark, static_cast<long>(pixels.size()) / 200) << pdf;
        EXPECT_LT(dark, static_cast<long>(pixels.size()) / 4) << pdf;
        ASSERT_EQ(std::system((std::string("pdfinfo ") + pdf + " > info.txt").c_str()), 0);
        EXPECT_TRUE(std::regex_search(read_bytes("info.txt"), std::regex("Page size: +612 x 792 pts"))) << pdf;
    }
    Result r = run_report({"--paper=A4", "--student", "Clark, Cy", "ALGEBRA", "pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(std::system("pdfinfo pdf/1043_Clark_Cy.pdf > info.txt"), 0);
    EXPECT_TRUE(std::regex_search(read_bytes("info.txt"), std::regex("Page size: +595.276 x 841.89 pts")));
}

// --student by I.D. or by name in any case writes that one report only.
TEST(ReportCommand, OneStudentByIdOrName) {
    TempDir dir;
    report_test::build_class_sheet();
    ASSERT_TRUE(write_gradesheet_file("ALGEBRA.QSH"));
    for (const char* who : {"1042", "baker, bo"}) {
        std::filesystem::remove_all("one");
        std::filesystem::create_directory("one");
        Result r = run_report({"--text", "--student", who, "ALGEBRA", "one"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "1 report written to one\n");
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("one")) names.insert(entry.path().filename().string());
        EXPECT_EQ(names, std::set<std::string>{"1042_Baker_Bo.txt"}) << who;
    }
}

// Failures: one line naming what failed and status 1; a command line it
// does not take: the usage and status 2. Nothing is written either way.
TEST(ReportCommand, FailuresAndUsageMistakes) {
    TempDir dir;
    report_test::build_class_sheet();
    ASSERT_TRUE(write_gradesheet_file("ALGEBRA.QSH"));
    write_bytes("DAMAGED.QSH", "not a gradesheet");
    write_bytes("afile", "");
    std::filesystem::create_directory("out");
    struct Case {
        std::vector<std::string_view> args;
        int status;
        const char* message;  // the first line on standard error
    } cases[] = {
        {{"NOSUCH", "out"}, 1, "gradebook-report: NOSUCH: No such file or directory"},
        {{"DAMAGED", "out"}, 1, "gradebook-report: DAMAGED: not a gradesheet file"},
        {{"ALGEBRA", "afile"}, 1, "gradebook-report: afile: not a folder"},
        {{"ALGEBRA", "nowhere"}, 1, "gradebook-report: nowhere: No such file or directory"},
        {{"--needed", "X-9", "ALGEBRA", "out"}, 1, "gradebook-report: --needed X-9: no such graded column"},
        {{"--student", "Nobody", "ALGEBRA", "out"}, 1, "gradebook-report: --student Nobody: no such student"},
        {{}, 2, "gradebook-report: FILE and OUTDIR are both needed"},
        {{"ALGEBRA"}, 2, "gradebook-report: FILE and OUTDIR are both needed"},
        {{"ALGEBRA", "out", "more"}, 2, "gradebook-report: one gradesheet file and one folder at a time"},
        {{"--paper", "a5", "ALGEBRA", "out"}, 2, "gradebook-report: --paper takes a4 or letter, not a5"},
        {{"ALGEBRA", "out", "--student"}, 2, "gradebook-report: --student needs a value"},
        {{"--pdf", "ALGEBRA", "out"}, 2, "gradebook-report: unknown option --pdf"},
    };
    for (const Case& c : cases) {
        Result r = run_report(c.args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
        if (c.status == 1) EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        else EXPECT_NE(r.err.find("Usage: gradebook-report"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_TRUE(std::filesystem::is_empty("out"));
    Result help = run_report({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: gradebook-report", 0), 0u);
    EXPECT_EQ(run_report({"--version"}).out, "gradebook-report " GRADEBOOK_VERSION "\n");
}

// Points mode (no weights): HW- (max 10) 8 and a missing entry, T- (max
// 100) 85 give 93.0 points of 110 counted, 84.5 %, and an estimate of
// 120 x 84.545... / 100 = 101.5; the class histogram bins the percent.
TEST(ReportFigures, PointsModeReportsPointsAndTheirPercent) {
    TempDir dir;
    fixture::reset();
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "10"});
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100"});
    fixture::add_column("HW-1", "    10", "Worksheet");
    fixture::add_column("HW-2", "    10", "Lab sheet");
    fixture::add_column("T-1", "   100", "Midterm");
    int lee = fixture::add_student("Lee, Kim");
    fixture::set_entry(lee, 0, "8");
    fixture::set_entry(lee, 2, "85");
    ASSERT_TRUE(write_gradesheet_file("POINTS.QSH"));
    std::filesystem::create_directory("out");
    Result r = run_report({"--text", "POINTS", "out"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string student = read_bytes("out/Lee_Kim.txt");
    for (const char* line : {"\nTotal points: 93.0\n", "\nPercent: 84.5 %\n", "\nEstimated Total points: 101.5\n",
                             "\nHomework: 80.00 % (8.00 of 10.00).\n", "\n1 missing: HW-2 Lab sheet\n"})
        expect_contains(student, line, "Lee_Kim.txt");
    EXPECT_EQ(student.find("of the Total Grade"), std::string::npos) << student;
    std::string klass = read_bytes("out/class.txt");
    expect_contains(klass, "Students per percent of the points, in steps of 10 %", "class.txt");
    expect_contains(klass, "\n  80-89    1  #\n", "class.txt");
}

// A gradesheet without students or columns still has its class report,
// with empty charts.
TEST(ReportCommand, EmptyGradesheetGivesAnEmptyClassReport) {
    TempDir dir;
    fixture::reset();
    ASSERT_TRUE(write_gradesheet_file("EMPTY.QSH"));
    std::filesystem::create_directory("out");
    Result r = run_report({"EMPTY", "out"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1 report written to out\n");
    std::string text = pdf_text("out/class.pdf", "-raw");
    expect_contains(text, "0 students.", "class.pdf");
    expect_contains(text, "F (0)", "class.pdf");
    expect_contains(text, "No graded columns yet.", "class.pdf");
}

// A control character a gradesheet line may hold (Esc) reaches neither a
// text report, where it would command the terminal it is shown on, nor a
// PDF, which has no glyph for it.
TEST(ReportText, ControlCharactersPrintAsQuestionMarks) {
    TempDir dir;
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"});
    fixture::add_column("T-1", "   100", "Mid\x1b[2Jterm");
    fixture::set_entry(fixture::add_student("Ray\x1b]0;x\x07, Al"), 0, "80");
    ASSERT_TRUE(write_gradesheet_file("CONTROL.QSH"));
    std::filesystem::create_directory("out");
    ASSERT_EQ(run_report({"--text", "CONTROL", "out"}).status, 0);
    ASSERT_EQ(run_report({"CONTROL", "out"}).status, 0);
    std::string text = read_bytes("out/Ray_0_x_Al.txt") + read_bytes("out/class.txt");
    EXPECT_EQ(std::count_if(text.begin(), text.end(), [](char c) { return c != '\n' && (c < 32 || c == 127); }), 0);
    expect_contains(text, "Student: Ray?]0;x?, Al", "Ray_0_x_Al.txt");
    expect_contains(text, "Mid?[2Jterm", "class.txt");
    expect_contains(pdf_text("out/Ray_0_x_Al.pdf"), "Student: Ray?]0;x?, Al", "Ray_0_x_Al.pdf");
}

// Without --paper the locale's LC_PAPER decides: US Letter for en_US, A4
// for C. The en_US locale is compiled for the test where the system has
// its source.
TEST(ReportPdf, PaperFollowsTheLocalesPaper) {
    TempDir dir;
    if (std::system("localedef -i en_US -f UTF-8 ./en_US.UTF-8 > /dev/null 2>&1") != 0 &&
        !std::filesystem::exists("en_US.UTF-8"))
        GTEST_SKIP() << "no en_US locale source for localedef";
    std::string locpath = std::filesystem::current_path().string();
    const char* all = std::getenv("LC_ALL");
    std::string kept_all = all != nullptr ? all : "";
    ::unsetenv("LC_ALL");
    ::setenv("LOCPATH", locpath.c_str(), 1);
    ::setenv("LC_PAPER", "en_US.UTF-8", 1);
    EXPECT_EQ(report::locale_paper(), report::Paper::LETTER);
    ::setenv("LC_PAPER", "C", 1);
    EXPECT_EQ(report::locale_paper(), report::Paper::A4);
    ::unsetenv("LC_PAPER");
    ::unsetenv("LOCPATH");
    if (all != nullptr) ::setenv("LC_ALL", kept_all.c_str(), 1);
}
