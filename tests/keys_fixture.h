// Driving the edit-keys screen from the tests: a gradesheet with one key
// prefix of every kind, the cursor, and the two ways of running the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor_support.h"
#include "fixture.h"
#include "keys/edit_keys.h"
#include "keys/key_rules.h"

using namespace keys;
using namespace model;
using namespace screen;

namespace keys_fixture {

// Rows of the sheet built by standard_sheet().
constexpr int HW = 0;     // credit, Max Grade 10, drop 1, 40 %; columns HW-1, HW-12
constexpr int QUIZ = 1;   // variable Max Grade, drop 2; columns
constexpr int BONUS = 2;  // extra credit, Max Grade 5; column EC-1
constexpr int NOTE = 3;   // no credit, Max Grade 1
constexpr int TEST = 4;   // Max Grade 100, drop 4, optional grading A at 90
constexpr int NEW_KEY = 5;

inline void standard_sheet() {
    fixture::reset();
    fixture::add_key({"HW-", "Homework", "10", "1", "40"});
    fixture::add_key({"Q-", "Quiz", "V", "2"});
    fixture::add_key({"EC-", "*Bonus", "5"});
    fixture::add_key({"NC-", "#Attendance", "1"});
    fixture::KeySpec test{"T-", "Tests", "100", "4"};
    test.thresholds[0] = "90";
    fixture::add_key(test);
    fixture::add_column("HW-1", "10");
    fixture::add_column("HW-12", "10");
    fixture::add_column("Q-1", "20");
    fixture::add_column("Q-12", "30");
    fixture::add_column("EC-1", "5");
}

inline void go_to(int row, int field) {
    sheet.view.keys_row = row;
    sheet.view.keys_field = field;
}

// Text typed into the current field, ended with Enter.
inline void type(std::string_view text) {
    feed_text(text);
    feed_key(CODE_ENTER);
}

// Runs the screen until it waits for a key the test did not give, so the
// screen can be read as the user sees it at that moment.
inline void run_until_waiting() { EXPECT_THROW(edit_keys_screen(fixture::storage), KeysExhausted); }

// Runs the screen until it is left; every fed key must have been used.
inline void run_to_end() {
    edit_keys_screen(fixture::storage);
    EXPECT_EQ(keys_pending(), 0);
}

inline std::string field_of(int row, int field) {
    const KeyField& f = key_field(field);
    const std::string& line = row == KEYS_HEADER_ROW ? sheet.keys_header : sheet.keys[row];
    return line.substr(f.start, f.width);
}

// The error on the message line as shown, or "" when no error is shown.
inline std::string shown_error() { return editor_support::shown_error_text().value_or(""); }

// A message as show_error leaves it on the screen (at most 60 characters).
inline std::string as_shown(std::string_view message) { return std::string(message.substr(0, 60)); }

}  // namespace keys_fixture
