// Shared by the export tests: the gradesheet both exports are checked on.
#pragma once

#include <gtest/gtest.h>

#include "files/gradesheet_file.h"
#include "files_support.h"

using namespace files;
using namespace model;
using namespace text;

namespace export_test {

// The file tests' rich gradesheet (I.D. field of 12, letter grades, blanks,
// names with commas, a Total that does not follow from the scores, which
// the export must show as saved), a student and a description with double
// quotes, and the fields a spreadsheet would misread: an I.D. of digits
// with leading zeros, a name and a description that look like formulas,
// a negative score and a text entry; saved as GRADES.QSH.
inline void save_export_sheet() {
    files_test::build_rich_sheet();
    int student = fixture::add_student("O\"NEIL, \"PAT\"");
    fixture::set_entry(student, 2, "25");
    fixture::set_entry(student, 5, "0");
    int formula = fixture::add_student("=1+1");
    files_test::set_id(formula, "00042");
    fixture::set_entry(formula, 0, "-3");
    fixture::set_entry(formula, 2, "x7");
    sheet.descriptions[3] = pad_right("Lab \"one\", A-F", DESCRIPTION_WIDTH);
    sheet.descriptions[5] = pad_right("=SUM(A1)", DESCRIPTION_WIDTH);
    ASSERT_TRUE(write_gradesheet_file("GRADES.QSH"));
    fixture::reset();
}

}  // namespace export_test
