#include <gtest/gtest.h>

#include <string>

#include "app/program.h"
#include "editor_support.h"
#include "fixture.h"
#include "grading/recalc.h"
#include "undo/history.h"

using namespace app;
using namespace model;
using namespace screen;
using namespace undo;

using namespace grading;

namespace {

using editor_support::place;

// T- (max 100, 100 %) with T-1 = 70 and T-2 missing, everything calculated
// and saved.
void two_tests() {
    fixture::reset();
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"});
    fixture::add_column("T-1", "100");
    fixture::add_column("T-2", "100");
    int student = fixture::add_student("ADAMS, ANN");
    fixture::set_entry(student, 0, "70");
    recalculate_all(fixture::storage);
    forget_history();
    mark_sheet_saved();
}

// Runs gradesheet steps until the program waits for a key it was not given.
void run_steps() { ASSERT_FALSE(fixture::steps_until_idle()) << "the program ended"; }

void press_alt_n(int column, int row, std::string_view typed) {
    place(column, row);
    feed_scan(SCAN_ALT_N);
    feed_text(typed);
}

// The message line once the program waits for the next command.
std::string ask_on_grid(int column, int row, std::string_view typed) {
    press_alt_n(column, row, typed);
    run_steps();
    return editor_support::trimmed(screen_row(1));
}

// The error that waits for a key.
std::string refused_on_grid(int column, int row, std::string_view typed) {
    return editor_support::refusal([&] {
        press_alt_n(column, row, typed);
        while (gradesheet_step() != CODE_ESC) {
        }
    });
}

TEST(NeededScoreKey, AnswersOnTheMessageLineAndChangesNothing) {
    two_tests();
    std::string before = editor_support::snapshot();
    // 89.9 brings T- to 79.95, which the contribution rounds half up to 80.0.
    EXPECT_EQ(ask_on_grid(1, 0, "80\r"), "ADAMS, ANN needs 89.9 on T-2 (max 100) for 80: Total 80.0");
    // A refused target is asked again; with calculation off the answer is the same.
    run_flags.calculation_on = false;
    std::string again = "x\r ";
    again += static_cast<char>(CODE_BACKSPACE);
    EXPECT_EQ(ask_on_grid(1, 0, again + "a+\r"), "ADAMS, ANN needs 135.9 on T-2 (max 100) for A+: Total 103.0");
    EXPECT_EQ(ask_on_grid(1, 0, "30\r"), "ADAMS, ANN has 30 with any score on T-2: Total 35.0 with 0");
    EXPECT_EQ(ask_on_grid(1, 0, "600\r"), "ADAMS, ANN cannot reach 600 on T-2: Total 535.0 with 999.9");
    EXPECT_EQ(ask_on_grid(1, 0, std::string(1, static_cast<char>(CODE_ESC))).find("ADAMS"), std::string::npos);
    EXPECT_EQ(editor_support::snapshot(), before);
    EXPECT_EQ(undo_depth(), 0);
    EXPECT_FALSE(sheet_changed_since_save());
}

TEST(NeededScoreKey, RefusedTargetsAndCellsThatAreNoStudentsEntry) {
    two_tests();
    std::string before = editor_support::snapshot();
    const std::string target = "must be a letter grade with a Total boundary or a number.";
    EXPECT_EQ(refused_on_grid(1, 0, "x\r"), target);
    EXPECT_EQ(refused_on_grid(1, 0, "\r"), target);
    sheet.letters.threshold[1][0] = -1.0;  // A+ blanked in the Total Grade column
    EXPECT_EQ(refused_on_grid(1, 0, "A+\r"), target);
    const std::string cell = "To find a needed score highlight a student's graded entry.";
    EXPECT_EQ(refused_on_grid(-1, 0, ""), cell);             // the name
    EXPECT_EQ(refused_on_grid(total_column(), 0, ""), cell);  // Total
    EXPECT_EQ(refused_on_grid(1, 1, ""), cell);              // the new-student line
    EXPECT_EQ(refused_on_grid(1, -2, ""), cell);             // the Max-score line
    EXPECT_EQ(editor_support::snapshot(), before);
}

}  // namespace
