// Shared by the report tests and the report benchmark's reader: a class of
// 25 with every kind of key prefix the reports describe.
#pragma once

#include <string>
#include <vector>

#include "files_support.h"

namespace report_test {

// Homework (max 10, lowest dropped, 30 %), tests (40 %, the final scaled
// +5), letter-graded labs (10 %), oral work by optional grading (20 %) and
// an extra-credit puzzle (5 %), I.D.s of 5; the first six students each
// show one of them, and one name holds an apostrophe. Entries of the others
// follow a fixed sequence, some left missing.
inline void build_class_sheet() {
    fixture::reset();
    add_id_field(6);
    sheet.config.course = "Algebra 1, period 3";
    sheet.config.semester = "Fall 2027";
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "10", .drop = "1", .weight = "30"});
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "40"});
    fixture::add_key({.prefix = "LB-", .description = "Labs", .max_grade = "A", .weight = "10"});
    fixture::add_key({.prefix = "OG-", .description = "Oral work", .max_grade = "10", .weight = "20",
                      .thresholds = {"27", "24", "21", "18", ""}});
    fixture::add_key({.prefix = "XB-", .description = "*Bonus", .max_grade = "10", .weight = "5"});
    const char* columns[][3] = {{"HW-1", "10", "Worksheet 1"}, {"HW-2", "10", "Worksheet 2"}, {"HW-3", "10", "Worksheet"},
                                {"HW-4", "10", "Lab sheet"},   {"T-1", "100", "Midterm"},     {"T-2", "100", "Final"},
                                {"LB-1", "A ", "Titration"},   {"LB-2", "A ", "Pendulum"},     {"OG-1", "10", "Talk 1"},
                                {"OG-2", "10", "Talk 2"},      {"OG-3", "10", "Talk 3"},      {"XB-1", "10", "Puzzle"}};
    for (const auto& column : columns) fixture::add_column(column[0], align_right(column[1], 6), column[2]);
    fixture::set_scale(5, "+5");
    std::vector<std::vector<std::string>> firsts = {
        {"8", "5", "9", "10", "85", "70", "A ", "B ", "9", "8", "9", ""},        // a dropped homework
        {"7", "", "", "9", "74", "", "B+", "", "9", "", "", ""},              // missing work
        {"10", "9", "8", "7", "91", "88", "A-", "A ", "9", "9", "10", "8"},   // extra credit
        {"6", "6", "7", "5", "65", "60", "C ", "C+", "7", "6", "", ""},        // optional grading below every threshold
        {"", "", "", "", "", "", "", "", "", "", "", ""},                     // nothing entered
        {"9", "9", "9", "9", "99", "100", "A+", "A+", "10", "10", "10", "10"}};
    const char* names[] = {"Adams, Ann", "Baker, Bo", "Clark, Cy", "Diaz, Dee", "Evans, Ed", "O'Brien, Pat"};
    unsigned state = 5;
    for (int i = 0; i < 25; ++i) {
        int row = fixture::add_student(i < 6 ? std::string(names[i]) : "Student " + std::string(1, char('A' + i)) + ", Kim");
        files_test::set_id(row, std::to_string(1041 + i));
        for (int c = 0; c < 12; ++c) {
            state = state * 1103515245u + 12345u;
            unsigned r = (state >> 16) & 0x7fff;
            std::string entry;
            if (i < 6) entry = firsts[i][c];
            else if (r % 9 != 0 && c < 6) entry = std::to_string(c < 4 ? 4 + r % 7 : 55 + r % 46);
            else if (r % 9 != 0 && c < 8) entry = std::string("A A-B+B C+C D ").substr(2 * (r % 7), 2);
            else if (r % 9 != 0 && c < 11) entry = std::to_string(5 + r % 6);
            if (!entry.empty()) fixture::set_entry(row, c, entry);
        }
    }
}

}  // namespace report_test
