// Shared by the file tests: a scratch directory that is also the current
// directory, a gradesheet that uses every kind of field, and a field-by-field
// comparison of two gradesheets.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/gradesheet_file.h"
#include "fixture.h"

using namespace files;
using namespace model;
using namespace text;

namespace files_test {

// Gives file tests a place to write and a known gradesheet to write there. A test holds a TempDir,
// so relative names land in its directory; build_rich_sheet fills the global sheet, save_rich_file
// writes it out, and expect_same_sheet compares the returned copy with what a later read produced.
// The current directory and the sheet are both process-wide, so these helpers suit one test at a
// time.
struct TempDir {
    std::filesystem::path previous;
    std::filesystem::path dir;
    TempDir() {
        // The counter separates directories within a process and the process number separates
        // processes: process 4321 gets gradebook-files-4321-1, then -2.
        static int counter = 0;
        previous = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() /
              ("gradebook-files-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Process numbers recur, so a directory left by an earlier run may bear this name; its
        // files must not show up here.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    ~TempDir() {
        // Step out first, so that the process is not left standing in a deleted directory.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
};

// A file that cannot be opened yields an empty string, the same as an empty file.
inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content; the stream closes on return, so a read right after sees every byte.
inline void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Fills all but the last character of the I.D. field, which stays as it was: at an id_width of 12,
// the id takes positions 0 to 10.
inline void set_id(int student, std::string_view id) {
    sheet.rows[student].replace(0, sheet.id_width - 1, align_right(id, sheet.id_width - 1));
}

// I.D. field of 12, key prefixes of every kind, letter grades, scales, a
// changed letter table, printer strings with escapes, a moved view.
inline void build_rich_sheet() {
    fixture::reset();
    // The field and the columns come before the students: add_student makes each line at the
    // current line_width() and puts the name at id_width.
    add_id_field(12);
    // The weights 40, 30 and 30 below bring Total % to 100; add_key sums them anew each time.
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "10", .drop = "1",
                      .weight = "40", .percent_flag = true, .thresholds = {"90", "80", "70", "60", "50"}});
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "V", .drop = "2", .weight = "30"});
    fixture::add_key({.prefix = "L-", .description = "Lab letters", .max_grade = "A", .weight = "30"});
    fixture::add_key({.prefix = "EC-", .description = "*Extra credit", .max_grade = "5"});
    fixture::add_key({.prefix = "NC-", .description = "#Practice", .max_grade = "10"});
    fixture::add_column("HW-1", "    10", "First homework");
    fixture::add_column("HW-12", "    10", "Twelfth homework");
    fixture::add_column("Q-1", "    25", "Quiz with own max");
    fixture::add_column("L-1", "     A", "Lab one");
    fixture::add_column("EC-1", "     5", "Bonus");
    fixture::add_column("NC-1", "    10", "");
    fixture::set_scale(0, "+2");
    fixture::set_scale(2, "*1.1");
    fixture::set_scale(total_column(), "-3");
    int a = fixture::add_student("ADAMS, ANN");
    int b = fixture::add_student("BAKER-SMITH, JO");
    set_id(a, "12345678901");
    set_id(b, "7");
    fixture::set_entry(a, 0, "9.5");
    fixture::set_entry(a, 3, "A-");
    fixture::set_entry(b, 1, "10");
    fixture::set_entry(b, 3, "B+");
    fixture::set_entry(b, 4, "5");
    // Put in as six-character cell texts, not computed from the entries.
    set_cell(sheet.rows[a], total_column(), "  88.4");
    set_cell(sheet.rows[a], letter_column(), "    B+");
    sheet.rows[a][differs_position()] = '#';
    set_cell(sheet.rows[average_row()], 0, "   9.5");
    sheet.keys_header.replace(58, 1, "a");
    sheet.letters.threshold[0][1] = 99;
    sheet.letters.threshold[1][3] = -1.0;
    sheet.letters.threshold[1][0] = 1000.5;
    // The doubled backslashes leave a backslash and digits in the text, not the control character
    // itself.
    sheet.config = {.course = "Math 101 \\027E", .semester = "Fall \\\\ spring",
                    .sheet_setup = "\\027(s16.67H\\027&l8D", .sheet_reset = "\\027E",
                    .graph_setup = "\\015\\012", .graph_reset = "\\255", .page_width = 132, .page_length = 66};
    sheet.view = {.first_col = 1, .first_row = 1, .cursor_col = 2, .cursor_row = 1,
                  .keys_field = 6, .keys_row = 2, .reserved = 0};
}

// The rich gradesheet written to path; returns the sheet as saved.
inline Gradesheet save_rich_file(const std::string& path = "RICH.QSH") {
    build_rich_sheet();
    // Copied before the write, so the result is independent of anything done to sheet afterwards.
    Gradesheet saved = sheet;
    EXPECT_TRUE(write_gradesheet_file(path));
    return saved;
}

// Numbers must match exactly, without tolerance. A mismatch does not stop the later checks, so one
// run shows every differing field; view.reserved is not compared.
inline void expect_same_sheet(const Gradesheet& a, const Gradesheet& b) {
    EXPECT_EQ(a.id_width, b.id_width);
    EXPECT_EQ(a.key_line, b.key_line);
    EXPECT_EQ(a.max_line, b.max_line);
    EXPECT_EQ(a.scale_line, b.scale_line);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.descriptions, b.descriptions);
    EXPECT_EQ(a.keys, b.keys);
    EXPECT_EQ(a.keys_header, b.keys_header);
    EXPECT_EQ(a.letters.threshold, b.letters.threshold);
    EXPECT_EQ(a.config.course, b.config.course);
    EXPECT_EQ(a.config.semester, b.config.semester);
    EXPECT_EQ(a.config.sheet_setup, b.config.sheet_setup);
    EXPECT_EQ(a.config.sheet_reset, b.config.sheet_reset);
    EXPECT_EQ(a.config.graph_setup, b.config.graph_setup);
    EXPECT_EQ(a.config.graph_reset, b.config.graph_reset);
    EXPECT_EQ(a.config.page_width, b.config.page_width);
    EXPECT_EQ(a.config.page_length, b.config.page_length);
    EXPECT_EQ(a.total_percent, b.total_percent);
    EXPECT_EQ(a.view.first_col, b.view.first_col);
    EXPECT_EQ(a.view.first_row, b.view.first_row);
    EXPECT_EQ(a.view.cursor_col, b.view.cursor_col);
    EXPECT_EQ(a.view.cursor_row, b.view.cursor_row);
    EXPECT_EQ(a.view.keys_field, b.view.keys_field);
    EXPECT_EQ(a.view.keys_row, b.view.keys_row);
}

}  // namespace files_test
