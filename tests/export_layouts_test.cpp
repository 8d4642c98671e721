/*
 * Checks the --layout forms of the CSV export by their exact bytes and by reading them back
 * through the importer. save_class builds a small class, computes it, saves it as CLASS.QSH and
 * clears the memory, so each export has to work from the file. The Totals and letters it returns
 * are the expected values for layouts that carry results, which keeps the grading rules out of
 * these tests. The import tests then start an empty gradesheet, queue the keystrokes that answer
 * the prompts, and compare students and entries with what was saved.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "command_support.h"
#include "export/command.h"
#include "export/layouts.h"
#include "files/gradesheet_file.h"
#include "files_support.h"
#include "grading/recalc.h"
#include "import/import.h"
#include "screen/memory_screen.h"

using namespace exporter;
using namespace model;

using files_test::TempDir;

namespace {

using Result = command_test::CommandRun;

// Binds the shared runner to csv_command; the tests look at its status, output and error text.
Result run_csv(const std::vector<std::string_view>& args) { return command_test::run_command(csv_command, args); }

// Quizzes out of 10 curved by *1.5 (Q-1 "Quiz 1"), a test of variable
// maximum 40 without a description (T-1); I.D.s with leading zeros, a
// missing entry, a score whose curve gives three decimals, a name without
// a comma and one that a spreadsheet would take for a formula. Computed and
// saved as CLASS.QSH; the Totals and letters as the sheet holds them.
std::vector<std::string> save_class(bool with_ids = true) {
    // Counted quiz scores follow from the *1.5: 8.5 gives 12.75, 10 gives 15, and 7.25 gives
    // 10.875, which the layouts write as 10.88. T-1 has no scale and keeps its entries.
    fixture::reset();
    if (with_ids) add_id_field(6);
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "10", .weight = "50"});
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "V", .weight = "50"});
    fixture::add_column("Q-1", "    10", "Quiz 1");
    fixture::add_column("T-1", "    40", "");
    fixture::set_scale(0, "*1.5");
    struct Student {
        const char *name, *id, *quiz, *test;
    } students[] = {
        {"MULLER, ZOE", "00123", "8.5", "33"},
        {"SMITH, JOHN", "042", "", "40"},
        {"LEE", "7", "7.25", ""},
        {"=EVIL, EVE", "9", "10", "20"},
    };
    for (const Student& s : students) {
        int row = fixture::add_student(s.name);
        if (with_ids) files_test::set_id(row, s.id);
        fixture::set_entry(row, 0, s.quiz);
        fixture::set_entry(row, 1, s.test);
    }
    // Has to come after the last entry and before the results are read below, or the Totals and
    // letters would not match the entries.
    grading::recalculate_all(fixture::storage);
    // Two strings for each student in sheet order: the Total of student s is at 2 * s and the
    // letter at 2 * s + 1. The tests index it that way.
    std::vector<std::string> computed;
    for (int s = 0; s < student_count(); ++s)
        for (int column : {total_column(), letter_column()})
            computed.emplace_back(text::trim_blanks(fixture::cell(s, column)));
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(files::write_gradesheet_file("CLASS.QSH"));
    // Empties the sheet in memory, so that what the tests export was really read from CLASS.QSH.
    fixture::reset();
    return computed;
}

}  // namespace

TEST(ExportLayouts, EachLayoutWritesItsHeaderAndCountedScores) {
    TempDir dir;
    std::vector<std::string> computed = save_class();
    // Fills in the computed results, so a change to the grading does not make this layout test
    // fail.
    auto final_row = [&](int s, const std::string& id_and_name) {
        return id_and_name + "," + computed[2 * s] + "," + computed[2 * s + 1] + "\r\n";
    };
    // Names are split at the comma where a layout has two name fields; LEE has none and counts as
    // a last name alone. T-1 has no description, so its own name stands in the heading. The
    // apostrophe guards whichever field begins with the equals sign: the full name, or the last
    // name alone.
    struct Case {
        std::string layout, bytes;
    } cases[] = {
        {"final", "ID,Name,Total,Letter\r\n" + final_row(0, "00123,\"MULLER, ZOE\"") +
                      final_row(1, "042,\"SMITH, JOHN\"") + final_row(2, "7,LEE") +
                      final_row(3, "9,\"'=EVIL, EVE\"")},
        {"points-line",
         "Student,ID,SIS User ID,SIS Login ID,Section,Quiz 1,T-1\r\n"
         "Points Possible,,,,,10,40\r\n"
         "\"MULLER, ZOE\",,00123,,,12.75,33\r\n"
         "\"SMITH, JOHN\",,042,,,,40\r\n"
         "LEE,,7,,,10.88,\r\n"
         "\"'=EVIL, EVE\",,9,,,15,20\r\n"},
        {"course-total",
         "First name,Surname,ID number,Institution,Department,Email address,Assignment: Quiz 1,Assignment: T-1,"
         "Course total,Last downloaded from this course\r\n"
         "ZOE,MULLER,00123,,,,12.75,33," + computed[0] + ",TIME\r\n"
         "JOHN,SMITH,042,,,,,40," + computed[2] + ",TIME\r\n"
         ",LEE,7,,,,10.88,," + computed[4] + ",TIME\r\n"
         "EVE,\"'=EVIL\",9,,,,15,20," + computed[6] + ",TIME\r\n"},
        {"org-id",
         "OrgDefinedId,Last Name,First Name,Quiz 1 Points Grade <Numeric MaxPoints:10>,"
         "T-1 Points Grade <Numeric MaxPoints:40>,End-of-Line Indicator\r\n"
         "#00123,MULLER,ZOE,12.75,33,#\r\n"
         "#042,SMITH,JOHN,,40,#\r\n"
         "#7,LEE,,10.88,,#\r\n"
         "#9,\"'=EVIL\",EVE,15,20,#\r\n"},
        {"tab-utf16",
         "Last Name\tFirst Name\tUsername\tStudent ID\tLast Access\tAvailability\t"
         "Quiz 1 [Total Pts: 10 Score]\tT-1 [Total Pts: 40 Score]\r\n"
         "MULLER\tZOE\t\t00123\t\t\t12.75\t33\r\n"
         "SMITH\tJOHN\t\t042\t\t\t\t40\r\n"
         "LEE\t\t\t7\t\t\t10.88\t\r\n"
         "\"'=EVIL\"\tEVE\t\t9\t\t\t15\t20\r\n"},
    };
    for (const Case& c : cases) {
        Result run = run_csv({"--layout", c.layout, "class"});
        EXPECT_EQ(run.status, 0) << c.layout;
        EXPECT_EQ(run.err, "") << c.layout;
        std::string bytes = run.out;
        // The last field is a time that differs on each run. A run of ten or more digits at the
        // end of a record is replaced by TIME; the Totals before it do not match the pattern and
        // are still compared.
        if (c.layout == "course-total") bytes = std::regex_replace(bytes, std::regex(",[0-9]{10,}\r\n"), ",TIME\r\n");
        if (c.layout == "tab-utf16") {
            ASSERT_TRUE(bytes.starts_with("\xFF\xFE")) << "no byte-order mark";
            std::string ascii;
            // Starts after the two bytes of the mark. In little-endian UTF-16 an ASCII character
            // is its own byte followed by a zero byte, so the low bytes alone give back the text.
            for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
                EXPECT_EQ(bytes[i + 1], '\0') << i;
                ascii += bytes[i];
            }
            // The loop passes over a single byte left at the end, so an odd length has to be
            // caught here.
            EXPECT_EQ(bytes.size() % 2, 0u);
            bytes = ascii;
        }
        EXPECT_EQ(bytes, c.bytes) << c.layout;
    }
}

TEST(ExportLayouts, WithoutAnIdFieldTheIdsAreEmpty) {
    TempDir dir;
    save_class(false);
    Result run = run_csv({"--layout", "org-id", "class"});
    EXPECT_EQ(run.status, 0);
    // The CR LF in front ties the match to the start of a record. The I.D. field must be quite
    // empty, without the # that goes before an I.D. in this layout.
    EXPECT_NE(run.out.find("\r\n,MULLER,ZOE,12.75,33,#\r\n"), std::string::npos) << run.out;
}

TEST(ExportLayouts, HelpListsEveryLayoutOnALineOfItsOwn) {
    // No gradesheet is saved or named here: the listing has to work without one.
    Result run = run_csv({"--layout", "help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> names;
    std::size_t start = 0;
    // Takes one line per turn, each ended by a line feed; the name is what stands before the first
    // blank.
    for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = run.out.substr(start, end - start);
        EXPECT_LE(line.size(), 80u) << line;
        names.push_back(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"final", "points-line", "course-total", "org-id", "tab-utf16"}));
    for (const std::string& name : names) EXPECT_TRUE(layout_known(name)) << name;
    // help asks for the listing, so it must not be the name of a layout as well.
    EXPECT_FALSE(layout_known("help"));
}

TEST(ExportLayouts, NumbersInHundredthsRoundedHalfUp) {
    // 10.875 and 0.125 are exact in binary, so they are true ties and must go up, to 10.88 and
    // 0.13; rounding ties to even would give 0.12 for the second. 91.8749 lies below the tie and
    // goes down. Zeros at the end are dropped, so 10 is not written as 10.00.
    struct Case {
        double value;
        std::string text;
    } cases[] = {{10, "10"}, {8.5, "8.5"}, {10.875, "10.88"}, {0.125, "0.13"}, {91.8749, "91.87"}, {0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(layout_number(c.value), c.text) << c.value;
}

// Layouts read back by the class-list import into a new gradesheet: the
// same names, and from the final grades the same I.D.s (a name that looks
// like a formula keeps the apostrophe that guards it).
TEST(ExportLayouts, LayoutsImportBackAsTheSameStudents) {
    // option is the first key given to the import: 2 brings in I.D.s and names, 1 names alone. The
    // expected strings are the I.D., a blank and the name, so a student without an I.D. starts
    // with the blank.
    struct Case {
        std::string layout;
        char option;
        std::vector<std::string> students;
    } cases[] = {
        {"final", '2', {"00123 MULLER, ZOE", "042 SMITH, JOHN", "7 LEE", "9 '=EVIL, EVE"}},
        {"course-total", '1', {" MULLER, ZOE", " SMITH, JOHN", " LEE", " '=EVIL, EVE"}},
        {"org-id", '1', {" MULLER, ZOE", " SMITH, JOHN", " LEE", " '=EVIL, EVE"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        save_class();
        Result run = run_csv({"--layout", c.layout, "class"});
        ASSERT_EQ(run.status, 0) << c.layout;
        files_test::write_bytes("LAYOUT.CSV", run.out);
        // The new sheet has the I.D. field but no students, so all those found afterwards came
        // from the layout.
        fixture::reset();
        add_id_field(6);
        // The keys are queued before the import starts, as it reads its answers from there: the
        // option, the file name and Enter.
        screen::feed_text(std::string(1, c.option) + "LAYOUT.CSV\r");
        importer::import_names(fixture::storage);
        std::vector<std::string> students;
        for (int s = 0; s < student_count(); ++s)
            students.push_back(std::string(text::trim_blanks(id_area(student_line(s)))) + " " +
                               std::string(text::trim_blanks(name_area(student_line(s)))));
        EXPECT_EQ(students, c.students) << c.layout;
    }
}

// Every layout out, read back into a new gradesheet with the same columns
// (Q-1 "Quiz 1", T-1 without a description; for the final grades a column
// described "Total"): the names import (I.D.s and names), then Alt-I by
// I.D. on the first column, all the columns the file names at once. The
// same students, I.D.s and counted scores.
TEST(ExportLayouts, EachLayoutRoundTripsNamesIdsAndCountedScores) {
    for (std::string layout : {"final", "points-line", "course-total", "org-id", "tab-utf16"}) {
        TempDir dir;
        std::vector<std::string> computed = save_class();
        Result run = run_csv({"--layout", layout, "class"});
        ASSERT_EQ(run.status, 0) << layout;
        files_test::write_bytes("LAYOUT.CSV", run.out);
        fixture::reset();
        add_id_field(6);
        // No scale is set in the new sheet, so the counted 12.75 is stored as it is; with the *1.5
        // it would be curved a second time.
        fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "20", .weight = "50"});
        fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "50"});
        // The final layout carries a Total and a letter but no single scores, so its one column is
        // described as Total for the import to match that heading.
        bool final_grades = layout == "final";
        fixture::add_column(final_grades ? "T-1" : "Q-1", final_grades ? "   100" : "    20",
                            final_grades ? "Total" : "Quiz 1");
        if (!final_grades) fixture::add_column("T-1", "    40", "");
        screen::feed_text("2LAYOUT.CSV\r");
        importer::import_names(fixture::storage);
        std::vector<std::string> students;
        for (int s = 0; s < student_count(); ++s)
            students.push_back(std::string(text::trim_blanks(id_area(student_line(s)))) + " " +
                               std::string(text::trim_blanks(name_area(student_line(s)))));
        // Four students and no more: the Points Possible record of points-line must not come in as
        // a fifth.
        EXPECT_EQ(students, (std::vector<std::string>{"00123 MULLER, ZOE", "042 SMITH, JOHN", "7 LEE", "9 '=EVIL, EVE"}))
            << layout;
        // The entries are compared student by student below, which says nothing useful if the
        // count is wrong, so the test stops here.
        ASSERT_EQ(student_count(), 4) << layout;
        sheet.view = {};
        screen::feed_text("2LAYOUT.CSV\ry");
        // Column 0 is the only one passed in, yet T-1 must be filled too wherever the file names
        // it.
        importer::import_scores(fixture::storage, 0);
        // One list per column, in student order. LEE's quiz comes back as 10.88 and not 10.875,
        // because the layout has already rounded it.
        std::vector<std::vector<std::string>> expected = {{"12.75", "", "10.88", "15"}, {"33", "40", "", "20"}};
        // The even places of computed are the Totals; the letters between them are not imported as
        // scores.
        if (final_grades) expected = {{computed[0], computed[2], computed[4], computed[6]}};
        for (std::size_t c = 0; c < expected.size(); ++c) {
            std::vector<std::string> entries;
            for (int s = 0; s < student_count(); ++s)
                entries.emplace_back(text::trim_blanks(fixture::cell(s, static_cast<int>(c))));
            EXPECT_EQ(entries, expected[c]) << layout << " column " << c;
        }
    }
}
