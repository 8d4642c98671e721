/*
 * Prints whole gradesheets into a string and checks the text: how columns split into bands and
 * rows into pages, the ruled lines, the I.D. choices, the legend and the printer strings. A test
 * fills the shared sheet first, through build_sheet or single fixture calls, then runs the class's
 * print helper, which wraps print_gradesheet in a print job, and cuts the captured bytes up with
 * pages and lines. Tests that loop over cases reset the sheet and the capture before each one,
 * since both are shared and would otherwise pile up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "grading/recalc.h"
#include "model/gradesheet.h"
#include "print/sheet_printout.h"
#include "print_support.h"
#include "screen/screen.h"

using namespace model;
using namespace print;
using namespace screen;

using namespace grading;

namespace {

using print_support::lines;
using print_support::pages;

// Quiz columns Q-1.. with max 10 and students "Student N" whose entries
// differ per column; everything computed.
void build_sheet(int graded, int students, int id_width = 0) {
    if (id_width != 0) add_id_field(id_width);
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "10"});
    for (int k = 0; k < graded; ++k) fixture::add_column("Q-" + std::to_string(k + 1), "10", "Quiz " + std::to_string(k + 1));
    for (int i = 0; i < students; ++i) {
        int row = fixture::add_student("Student " + std::to_string(i + 1));
        // The number ends one place before the end of the I.D. field, which leaves a blank ahead
        // of the name: width 6 puts 100 at offsets 2 to 4. A nonzero width below 4 would make the
        // offset negative and replace would throw.
        if (id_width != 0) sheet.rows[row].replace(id_width - 4, 3, std::to_string(100 + i));
        // The remainder keeps entries between 0 and 10, the maximum of the columns. Student 4 gets
        // 3 in Q-1, the value the ruled line test expects.
        for (int k = 0; k < graded; ++k) fixture::set_entry(row, k, std::to_string((i + k) % 11));
    }
    recalculate_all(fixture::storage);
}

class SheetPrintout : public print_support::PrintTest {
protected:
    // The result is 0 for a finished job and CODE_ESC for one given up at a readiness question.
    // Tests that keep pause 'n' queue no keys.
    int print(char mode, char pause = 'n', char id_option = ID_NONE) {
        return with_job(pause, id_option, [&](PrintJob& job) { return print_gradesheet(job, mode); });
    }
};

// Lines of a page: the file and date line first when there is no course.
constexpr int KEY_LINE = 1;
constexpr int FIRST_ROW_LINE = 5;

}  // namespace

TEST_F(SheetPrintout, DefaultSettingsOnePage) {
    sheet.config.course = "Algebra I";
    sheet.config.semester = "Fall 2024";
    sheet.file_name = "ALG.QSH";
    build_sheet(6, 5);
    for (int k = 0; k < 6; ++k) fixture::set_entry(0, k, "10");
    fixture::set_entry(4, 5, "");  // Total and Est. differ: the marker after Lettr
    // build_sheet computed the totals before these entries changed, so they must be computed again
    // or the printout would show the old ones.
    recalculate_all(fixture::storage);
    EXPECT_EQ(print('1'), 0);
    print_support::expect_golden(printed, "sheet_default.txt");
}

TEST_F(SheetPrintout, BandsOfWholeColumns) {
    struct Case {
        int graded;
        int id_width;
        char mode;
        int page_width;
        std::vector<std::string> key_lines;  // one page per band
    };
    // The name part is 20 characters wide and a column 6. Six graded columns and the four closing
    // ones, the last with a blank heading, make 20 + 60 = 80 and fit; a seventh makes 86 and
    // pushes the blank one to a second band. With a 12-wide I.D. and width 50, 18 characters
    // remain, so three columns a band.
    const std::string key = "                 Key";
    const std::string id12(12, ' ');
    const std::vector<Case> cases = {
        {6, 0, '1', 80, {key + "   Q-1   Q-2   Q-3   Q-4   Q-5   Q-6 Total Est.  Lettr      "}},
        {7, 0, '1', 80, {key + "   Q-1   Q-2   Q-3   Q-4   Q-5   Q-6   Q-7 Total Est.  Lettr", key + "      "}},
        {8, 0, '1', 80, {key + "   Q-1   Q-2   Q-3   Q-4   Q-5   Q-6   Q-7   Q-8 Total Est. ", key + " Lettr      "}},
        // The page width is ignored with the default settings.
        {8, 0, '1', 50, {key + "   Q-1   Q-2   Q-3   Q-4   Q-5   Q-6   Q-7   Q-8 Total Est. ", key + " Lettr      "}},
        {2, 12, '2', 50, {id12 + key + "   Q-1   Q-2 Total", id12 + key + " Est.  Lettr      "}},
    };
    for (const Case& c : cases) {
        print_support::reset(printed);
        sheet.config.page_width = c.page_width;
        build_sheet(c.graded, 3, c.id_width);
        print(c.mode);
        std::vector<std::string> got;
        // Three students fit on one page, so each page is one band and its key line names the
        // columns in it.
        for (const std::string& page : pages(printed)) got.push_back(lines(page)[KEY_LINE]);
        EXPECT_EQ(got, c.key_lines) << c.graded << " graded, I.D. " << c.id_width << ", mode " << c.mode;
    }
}

TEST_F(SheetPrintout, PagesOfRowLinesPaddedToOneLessThanAPage) {
    struct Case {
        int students;
        std::vector<int> row_lines;  // per page
    };
    // 45 row lines fit on a page of 49; 50 leave the last one for a second page.
    const std::vector<Case> cases = {{40, {45}}, {45, {49, 1}}};
    for (const Case& c : cases) {
        print_support::reset(printed);
        // Five statistics lines follow the students: 40 students make 45 row lines, and 45 make
        // 50.
        build_sheet(2, c.students);
        print('1');
        std::vector<std::string> all = pages(printed);
        ASSERT_EQ(all.size(), c.row_lines.size()) << c.students;
        for (std::size_t p = 0; p < all.size(); ++p) {
            std::vector<std::string> page = lines(all[p]);
            // File and date line, three header lines, an empty line, at least
            // 48 row or padding lines, the legend.
            int body = std::max(c.row_lines[p], 48);
            // For 45 row lines the body is padded to 48, so the page has 5 + 48 + 1 = 54 lines;
            // the full page of 49 has 55.
            ASSERT_EQ(page.size(), static_cast<std::size_t>(FIRST_ROW_LINE + body + 1)) << c.students;
            for (int i = c.row_lines[p]; i < body; ++i) EXPECT_EQ(page[FIRST_ROW_LINE + i], "") << i;
            EXPECT_EQ(page.back(), "  Q-1 Quiz 1 /  Q-2 Quiz 2 /");
        }
        // The last statistics line must close the last page, so no row is lost at the page break.
        EXPECT_EQ(lines(all.back())[FIRST_ROW_LINE + c.row_lines.back() - 1].substr(0, 18), "Standard Deviation");
    }
}

TEST_F(SheetPrintout, EveryFourthStudentLineOfAPageIsRuled) {
    build_sheet(1, 9);
    print('1');
    std::vector<std::string> page = lines(pages(printed)[0]);
    for (int r = 0; r < row_count(); ++r) {
        bool ruled = page[FIRST_ROW_LINE + r].find('_') != std::string::npos;
        // Row 11 would be the next fourth line, but with nine students it is a statistics line and
        // stays unruled.
        EXPECT_EQ(ruled, r == 3 || r == 7) << page[FIRST_ROW_LINE + r];
    }
    EXPECT_EQ(page[FIRST_ROW_LINE + 3], "Student 4________________3___3.0___3.0____________");
}

TEST_F(SheetPrintout, IdOptionOnStudentLinesOnly) {
    struct Case {
        char option;
        std::string student;
    };
    const std::vector<Case> cases = {
        {ID_ONLY, "  100 " + std::string(20, ' ')},
        {NAME_ONLY, std::string(6, ' ') + "Student 1           "},
        {ID_AND_NAME, "  100 Student 1           "},
    };
    for (const Case& c : cases) {
        print_support::reset(printed);
        build_sheet(1, 1, 6);
        print('1', 'n', c.option);
        std::vector<std::string> page = lines(pages(printed)[0]);
        EXPECT_EQ(page[FIRST_ROW_LINE].substr(0, 26), c.student) << c.option;
        // With one student, offset 2 is a statistics line. Its label and the heading stay the same
        // whichever option is chosen.
        EXPECT_EQ(page[FIRST_ROW_LINE + 2].substr(0, 26), "      # of missing grades ") << c.option;
        EXPECT_EQ(page[FIRST_ROW_LINE - 2].substr(0, 10), "ID #  Name") << c.option;
    }
}

TEST_F(SheetPrintout, LegendWrapsBeforeTheBandWidth) {
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "10"});
    for (const char* key : {"Q-1", "Q-2", "Q-3"}) fixture::add_column(key, "10", std::string("Long description ") + key);
    print('1');
    std::vector<std::string> page = lines(pages(printed)[0]);
    // Two items of 28 characters fit in the band's 80, a third does not.
    ASSERT_GE(page.size(), 2u);
    EXPECT_EQ(page[page.size() - 2], "  Q-1 Long description Q-1 /  Q-2 Long description Q-2 /");
    EXPECT_EQ(page.back(), "  Q-3 Long description Q-3 /");
}

TEST_F(SheetPrintout, ConfigurationSettingsSendTheStringsAroundTheJob) {
    sheet.config.sheet_setup = "\\027E";
    sheet.config.sheet_reset = "\\027@";
    sheet.config.page_length = 50;  // 39 row lines a page
    build_sheet(8, 40);             // two bands of two pages
    EXPECT_EQ(print('2'), 0);
    EXPECT_EQ(printed.substr(0, 2), "\x1b" "E");
    // The 45 row lines split into 39 and 6 in each of the two bands.
    EXPECT_EQ(pages(printed).size(), 4u);
    EXPECT_EQ(printed.substr(printed.rfind('\f')), "\f\x1b@");

    // Pause y, given up at the third page: two pages, no reset string.
    print_support::reset(printed);
    sheet.config.sheet_setup = "\\027E";
    sheet.config.sheet_reset = "\\027@";
    sheet.config.page_length = 50;
    build_sheet(8, 40);
    // Each page asks once: two keys release two pages, and the Esc answers the question before the
    // third.
    feed_text("xx");
    feed_key(CODE_ESC);
    EXPECT_EQ(print('2', 'y'), CODE_ESC);
    EXPECT_EQ(keys_pending(), 0);
    EXPECT_EQ(pages(printed).size(), 2u);
    EXPECT_EQ(printed.back(), '\f');
}
