// Driving an import by keys on the memory back end: import files written
// into a scratch directory, a small gradesheet to import into, and runs
// that stop where the import waits for a key the test did not give.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "files_support.h"
#include "fixture.h"
#include "screen/memory_screen.h"
#include "text/text.h"

using namespace model;
using namespace screen;

namespace import_test {

// The bytes of a file under tests/fixtures.
inline std::string fixture_bytes(const std::string& name) {
    return files_test::read_bytes(std::string(GRADEBOOK_TEST_FIXTURES) + "/" + name);
}

// True when action ended by itself; false when it waited for another key.
template <typename Action>
bool ran_to_end(Action action) {
    try {
        action();
        return true;
    } catch (const KeysExhausted&) {
        return false;
    }
}

inline std::string trimmed_row(int row) {
    std::string text = screen_row(row);
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

// I.D. field of id_width (0 for none); key prefixes Q- (max 50) and L-
// (letter grades), columns Q-1 and L-1; the students in order, with
// their I.D.s when there is a field.
struct Student {
    std::string name;
    std::string id = "";
};

constexpr int Q_COLUMN = 0;
constexpr int L_COLUMN = 1;

inline void build_sheet(int id_width, std::initializer_list<Student> students) {
    fixture::reset();
    if (id_width > 0) add_id_field(id_width);
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "50", .weight = "60"});
    fixture::add_key({.prefix = "L-", .description = "Labs", .max_grade = "A", .weight = "40"});
    fixture::add_column("Q-1", "    50", "First quiz");
    fixture::add_column("L-1", "    A ", "First lab");
    for (const Student& student : students) {
        int row = fixture::add_student(student.name);
        if (id_width > 0) files_test::set_id(row, student.id);
    }
}

inline std::string name_of(int student) { return std::string(sheet.rows[student].substr(sheet.id_width, NAME_WIDTH)); }
inline std::string id_of(int student) { return sheet.rows[student].substr(0, sheet.id_width - 1); }

}  // namespace import_test
