/*
 * Prints the report of one gradesheet column and compares the text that comes out. Each test
 * builds a sheet, has the fixture class run a print job into a string, then splits that string
 * into pages and lines. Between them the tests cover a full page against a stored golden file, the
 * value, percentage and letter shown for an entry, the titles, and the page breaks. Output
 * collects in the shared string, so a second report in one test needs it emptied first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "model/gradesheet.h"
#include "print/column_report.h"
#include "print_support.h"

using namespace model;
using namespace print;
using namespace text;

namespace {

using print_support::lines;
using print_support::pages;

class ColumnReport : public print_support::PrintTest {
protected:
    // Expects the job to end with 0 and returns everything printed so far, not just this report's
    // part.
    std::string report(int column, char id_option = ID_NONE) {
        EXPECT_EQ(with_job('n', id_option, [&](PrintJob& job) { return print_column_report(job, column); }), 0);
        return printed;
    }
};

// Lines of a page without course and semester: the file and date line,
// the title line, an empty line, three header lines, an empty line.
constexpr std::size_t TITLE_LINE = 1;
// Counted from zero: three single lines, three header lines and an empty line come before it.
constexpr std::size_t FIRST_STUDENT_LINE = 7;

}  // namespace

TEST_F(ColumnReport, GradedColumnWithIdField) {
    add_id_field(6);
    sheet.config.course = "Algebra I";
    sheet.file_name = "ALG.QSH";
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "V"});
    int k = fixture::add_column("HW-12", "50", "Homework 12");
    // A number, a letter grade and a missing entry, so the golden page shows all three kinds of
    // line.
    const char* entries[][3] = {{"101", "Ann", "40"}, {"102", "Bo", "B+"}, {"103", "Cy", ""}};
    for (const auto& e : entries) {
        int row = fixture::add_student(e[1]);
        // With an I.D. width of 6 the three digits fill positions 2 to 4, and the area's last
        // position stays blank.
        sheet.rows[row].replace(2, 3, e[0]);
        fixture::set_entry(row, k, e[2]);
    }
    print_support::expect_golden(report(k, ID_AND_NAME), "column_report.txt");
}

// Traces for a maximum of 50: an entry of 40 prints as 40 / 50 = 80.0 percent, and with a scale of
// +5 as 45 / 50 = 90.0. Total is taken as a percentage already and ignores its scale. A missing
// entry ends the line right after its blank cell.
TEST_F(ColumnReport, ValuesPercentageAndLetterOfAnEntry) {
    struct Case {
        const char* name;
        const char* max;    // of the graded column
        const char* scale;  // of the column reported
        const char* entry;
        int column;  // 0 the graded column, 1 Total, 3 Lettr
        // What must follow the six-character cell: the value, the percentage correct and the
        // letter.
        std::string after_cell;
    };
    const std::vector<Case> cases = {
        {"max 50, 40", "50", "", "40", 0, "           40.0      80.0    C "},
        {"scaled +5", "50", "+5", "40", 0, "           45.0      90.0    B "},
        {"a letter at its All Entries value", "50", "", "B+", 0, "           93.0      93.0    B+"},
        // Without a maximum there is no percentage correct.
        {"blank maximum", "", "", "40", 0, "           40.0       0.0      "},
        {"zero maximum", "0", "", "40", 0, "           40.0       0.0      "},
        {"Total, unscaled", "50", "", "85.0", 1, "           85.0      85.0    C+"},
        {"Total keeps its value though scaled", "50", "+5", "85.0", 1, "           85.0      85.0    C+"},
        {"Lettr at its Total Grade value", "50", "", "B+", 3, "           93.0      93.0    B+"},
        {"missing", "50", "", "", 0, ""},
    };
    for (const Case& c : cases) {
        print_support::reset(printed);
        fixture::add_column("Q-1", c.max, "Quiz 1");
        int row = fixture::add_student("Ann");
        // Total, Est. and Lettr come after the graded columns, so case numbers 1 to 3 count on
        // from Total.
        int column = c.column == 0 ? 0 : c.column - 1 + total_column();
        fixture::set_entry(row, column, c.entry);
        // An empty scale leaves the cell at its initial "+0", which means unscaled.
        if (*c.scale != '\0') fixture::set_scale(column, c.scale);
        std::string line = lines(pages(report(column))[0])[FIRST_STUDENT_LINE];
        EXPECT_EQ(line, "Ann                 " + align_right(c.entry, 6) + c.after_cell) << c.name;
    }
}

TEST_F(ColumnReport, TitleOfEachColumnKind) {
    fixture::add_column("HW-12", "10", "Homework 12");
    fixture::add_student("Ann");
    // A graded column's title is its description padded to 20 characters, three blanks, and the
    // last five characters of its key cell in parentheses. Computed columns have fixed titles
    // without a key.
    const std::vector<std::string> titles = {"Homework 12            (HW-12)", "Total Grade", "Estimated Total Grade",
                                             "Letter grade"};
    for (int column = 0; column < 4; ++column) {
        // Without this, the first page would still be that of the previous column.
        printed.clear();
        std::vector<std::string> page = lines(pages(report(column))[0]);
        EXPECT_EQ(page[TITLE_LINE], titles[column]);
        EXPECT_EQ(page[TITLE_LINE + 1], "");
    }
}

TEST_F(ColumnReport, PagesOfFiftyStudentsAndNothingWithoutStudents) {
    fixture::add_column("Q-1", "10", "Quiz 1");
    // With no students not even a heading is printed, so the string is still empty for the next
    // report.
    EXPECT_EQ(report(0), "");
    for (int i = 0; i < 120; ++i) fixture::set_entry(fixture::add_student("S" + std::to_string(i)), 0, "7");
    std::vector<std::string> all = pages(report(0));
    ASSERT_EQ(all.size(), 3u);
    const std::size_t counts[] = {50, 50, 20};
    for (std::size_t p = 0; p < 3; ++p) {
        std::vector<std::string> page = lines(all[p]);
        EXPECT_EQ(page.size(), FIRST_STUDENT_LINE + counts[p]);
        // The split lines have lost their line ends, so one is added back to match the expected
        // date text. No file name is set, so none follows the label.
        EXPECT_EQ(page[0] + "\n", std::string("Filename: ") + print_support::DATE_LINE_END);
        EXPECT_EQ(page[TITLE_LINE], "Quiz 1                 (  Q-1)");
        // The pages must start with S0, S50 and S100, so no student is lost or repeated at a
        // break.
        EXPECT_EQ(page[FIRST_STUDENT_LINE].substr(0, NAME_WIDTH), pad_right("S" + std::to_string(50 * p), NAME_WIDTH));
    }
    // The last page is ejected too, although it holds only 20 students.
    EXPECT_EQ(printed.back(), '\f');
}
