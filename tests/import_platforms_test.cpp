// Gradebook exports of learning platforms and school systems (the fixtures
// tests/fixtures/platform-*) read by the names import and by Alt-I: the
// school's I.D.s, no extra students, the assignment columns found by their
// titles, several of them in one import.
#include <gtest/gtest.h>

#include <cstdio>

#include "editor_support.h"
#include "import/import.h"
#include "import/import_file.h"
#include "import/table.h"
#include "import_support.h"
#include "prompt/notes.h"

using files_test::TempDir;
using files_test::write_bytes;
using import_test::id_of;
using import_test::name_of;
using import_test::ran_to_end;
using importer::import_names;
using importer::import_scores;

namespace {

const char* const PLATFORM_FILES[] = {"platform-points-possible.csv", "platform-course-total.csv",
                                      "platform-org-id.csv", "platform-tab-utf16.xls"};

std::vector<std::string> students_on_sheet() {
    std::vector<std::string> students;
    for (int s = 0; s < student_count(); ++s)
        students.push_back(std::string(text::trim_blanks(id_of(s))) + "|" + std::string(text::trim_blanks(name_of(s))));
    return students;
}

// I.D. field of 6, Q-1 "Quiz 1" (of 10) and T-1 "Unit test" (of 50), and
// the fixtures' three students by I.D. in another order and other letters.
void build_class() {
    fixture::reset();
    add_id_field(6);
    fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "10", .weight = "50"});
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "50", .weight = "50"});
    fixture::add_column("Q-1", "    10", "Quiz 1");
    fixture::add_column("T-1", "    50", "Unit test");
    for (auto [name, id] : {std::pair{"NGUYEN, THI", "1007"}, {"MULLER, ZOE", "00123"}, {"SMITH, JOHN", "042"}})
        files_test::set_id(fixture::add_student(name), id);
}

std::string whole_screen() {
    std::string all;
    for (int row = 0; row < SCREEN_ROWS; ++row) all += screen_row(row) + "\n";
    return all;
}

// The entries of a column as values ("8.50" as 8.5), empty ones empty.
std::vector<std::string> column_entries(int column) {
    std::vector<std::string> entries;
    for (int s = 0; s < student_count(); ++s) {
        std::string entry(text::trim_blanks(fixture::cell(s, column)));
        char value[32] = "";
        if (!entry.empty()) std::snprintf(value, sizeof value, "%g", text::parse_number(entry));
        entries.emplace_back(value);
    }
    return entries;
}

}  // namespace

// Main menu (I) option 2: the school's I.D.s (not the platform's ID, not a
// login, without the '#' that keeps the zeros), "Last, First" or the two
// name columns; the Points Possible line and the test student are no
// students.
TEST(PlatformExports, NamesImportTakesTheSchoolsIdsAndOnlyTheClass) {
    for (const char* name : PLATFORM_FILES) {
        TempDir dir;
        write_bytes("EXPORT.CSV", import_test::fixture_bytes(name));
        import_test::build_sheet(6, {});
        feed_text("2EXPORT.CSV\r");
        ASSERT_TRUE(ran_to_end([] { import_names(fixture::storage); })) << name << "\n" << whole_screen();
        EXPECT_EQ(students_on_sheet(),
                  (std::vector<std::string>{"00123|Muller, Zoe", "00042|Smith, John", "01007|Nguyen, Thi"}))
            << name;
        prompt::show_note();
        EXPECT_EQ(import_test::trimmed_row(1), "3 students imported.") << name;
    }
}

// Alt-I by I.D. and by name on Q-1: both assignment columns are offered and
// imported in one go, with one summary; the missing score stays empty.
TEST(PlatformExports, AltIImportsEveryColumnTheFileNames) {
    for (const char* name : PLATFORM_FILES) {
        for (char option : {'1', '2'}) {
            TempDir dir;
            write_bytes("EXPORT.CSV", import_test::fixture_bytes(name));
            build_class();
            editor_support::place(0, 0);
            feed_text(std::string(1, option) + "EXPORT.CSV\r");
            EXPECT_FALSE(ran_to_end([] { import_scores(fixture::storage, 0); }));
            std::string offer = whole_screen();
            EXPECT_NE(offer.find("Quiz 1 -> Q-1"), std::string::npos) << name << "\n" << offer;
            EXPECT_NE(offer.find("Unit test -> T-1"), std::string::npos) << name << "\n" << offer;
            build_class();
            editor_support::place(0, 0);
            feed_text(std::string(1, option) + "EXPORT.CSV\ry");
            ASSERT_TRUE(ran_to_end([] { import_scores(fixture::storage, 0); })) << name << option << whole_screen();
            EXPECT_EQ(column_entries(0), (std::vector<std::string>{"9.25", "8.5", ""})) << name << option;
            EXPECT_EQ(column_entries(1), (std::vector<std::string>{"38.5", "41", "47"})) << name << option;
            prompt::show_note();
            std::string summary = import_test::trimmed_row(1);
            EXPECT_TRUE(summary.starts_with("Q-1: 2 scores imported, 1 ") &&
                        summary.ends_with("; T-1: 3 scores imported."))
                << name << option << "\n" << whole_screen();
        }
    }
}

// Answered n, only the column under the cursor: its confirm question shows
// the file's Points Possible beside the column's Max-score.
TEST(PlatformExports, OnlyTheColumnUnderTheCursorWithItsPointsPossible) {
    TempDir dir;
    write_bytes("EXPORT.CSV", import_test::fixture_bytes("platform-points-possible.csv"));
    build_class();
    editor_support::place(1, 0);
    feed_text("2EXPORT.CSV\rn");
    EXPECT_FALSE(ran_to_end([] { import_scores(fixture::storage, 1); }));
    EXPECT_EQ(import_test::trimmed_row(3), "Importing into: key:            T-1   Max-score: 50  Points Possible: 50.00");
    EXPECT_EQ(import_test::trimmed_row(5), "Importing from: column 'Unit test (48002)' of EXPORT.CSV");
    build_class();
    editor_support::place(1, 0);
    feed_text("2EXPORT.CSV\rny");
    ASSERT_TRUE(ran_to_end([] { import_scores(fixture::storage, 1); }));
    EXPECT_EQ(column_entries(0), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(column_entries(1), (std::vector<std::string>{"38.5", "41", "47"}));
}

// Esc on the offer imports nothing.
TEST(PlatformExports, EscOnTheOfferImportsNothing) {
    TempDir dir;
    write_bytes("EXPORT.CSV", import_test::fixture_bytes("platform-org-id.csv"));
    build_class();
    editor_support::place(0, 0);
    feed_text("2EXPORT.CSV\r\x1b");
    ASSERT_TRUE(ran_to_end([] { import_scores(fixture::storage, 0); }));
    EXPECT_EQ(column_entries(0), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(column_entries(1), (std::vector<std::string>{"", "", ""}));
}

TEST(PlatformExports, HeaderTitlesWithoutThePlatformsDecorations) {
    struct Case {
        std::string header, title;
    } cases[] = {
        {"Quiz 1 (48001)", "Quiz 1"},
        {"Assignment: Quiz 1", "Quiz 1"},
        {"Quiz: Unit test", "Unit test"},
        {"Quiz 1 Points Grade <Numeric MaxPoints:10>", "Quiz 1"},
        {"Unit test [Total Pts: 50 Score] |1234568", "Unit test"},
        {"Lab 2 Weighted Grade <Numeric MaxPoints:5 Weight:2>", "Lab 2"},
        {"Quiz 1 [Total Pts: 10 Score]", "Quiz 1"},
        {"Points Grade", "Points Grade"},
        {"Quiz:", "Quiz:"},
        {"Full Name (Last, First)", "Full Name"},
    };
    for (const Case& c : cases) EXPECT_EQ(importer::header_title(c.header), c.title) << c.header;
}

// Tab-separated UTF-16, with and without its byte-order mark, in either
// byte order: the same lines.
TEST(PlatformExports, Utf16WithOrWithoutItsByteOrderMark) {
    std::string marked = import_test::fixture_bytes("platform-tab-utf16.xls");
    std::string little = marked.substr(2), big = little;
    for (std::size_t i = 0; i + 1 < big.size(); i += 2) std::swap(big[i], big[i + 1]);
    std::vector<std::string> expected;
    for (const importer::ImportLine& line : importer::import_data_lines(marked)) expected.push_back(line.text);
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(expected[1], "\"Muller\"\t\"Zoe\"\t\"zmuller\"\t\"00123\"\t\"2027-01-02 14:05:11\"\t\"Available\"\t"
                           "\"8.50000\"\t\"41.00000\"");
    for (const std::string& bytes : {little, big}) {
        std::vector<std::string> read;
        for (const importer::ImportLine& line : importer::import_data_lines(bytes)) read.push_back(line.text);
        EXPECT_EQ(read, expected);
    }
    TempDir dir;
    write_bytes("NOMARK.TXT", big);
    importer::ImportFile file = importer::read_import_file("NOMARK.TXT");
    EXPECT_EQ(file.result, importer::FileRead::READ);
    EXPECT_EQ(file.lines.size(), 4u);
}

// File bytes against the students the names import adds (option 2): the
// school's number before a platform's own ID, a login or e-mail never an
// I.D., a plain ID when it is the only one.
TEST(PlatformExports, WhichColumnGivesTheId) {
    struct Case {
        std::string bytes;
        std::vector<std::string> students;
    } cases[] = {
        {"Student,ID,SIS User ID,SIS Login ID\n\"Lee, Ann\",48213,00123,alee\n", {"00123|Lee, Ann"}},
        {"Student,ID,SIS Login ID\n\"Lee, Ann\",48213,alee\n", {"48213|Lee, Ann"}},
        {"OrgDefinedId,Username,Last Name,First Name\n#007,#alee,Lee,Ann\n", {"007|Lee, Ann"}},
        {"Username,Last Name,First Name,Student ID\nalee,Lee,Ann,0042\n", {"0042|Lee, Ann"}},
        {"Email address,First name,Surname,ID number\na@b.org,Ann,Lee,123\n", {"123|Lee, Ann"}},
        {"Student,SIS User ID\n    Points Possible,\n\"Lee, Ann\",5\n\"Student, Test\",\n", {"5|Lee, Ann"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        write_bytes("EXPORT.CSV", c.bytes);
        import_test::build_sheet(6, {});
        feed_text("2EXPORT.CSV\r");
        ASSERT_TRUE(ran_to_end([] { import_names(fixture::storage); })) << c.bytes << "\n" << whole_screen();
        EXPECT_EQ(students_on_sheet(), c.students) << c.bytes;
    }
}

// Several columns at once into a number and a letter-graded column, each
// checked by its own kind: a letter grade in the number column is refused
// for that column alone, the other still imports.
TEST(PlatformExports, SeveralColumnsEachCheckedByItsKind) {
    TempDir dir;
    write_bytes("S.CSV", "ID,First quiz,First lab\n345,40,B+\n7,x,A\n");
    import_test::build_sheet(6, {{"SMITH, JOHN", "345"}, {"BROWN, BOB", "7"}});
    editor_support::place(import_test::L_COLUMN, 0);
    feed_text("2S.CSV\ry");
    // The summary is longer than the message line: shown until a key.
    EXPECT_FALSE(ran_to_end([] { import_scores(fixture::storage, import_test::L_COLUMN); }));
    EXPECT_EQ(import_test::trimmed_row(0) + import_test::trimmed_row(1),
              "Q-1: 1 score imported; 1 line skipped; line 3: 'x' is not a score; L-1: 2 scores imported.  Press any key");
    EXPECT_EQ(fixture::cell(0, import_test::Q_COLUMN), "    40");
    EXPECT_EQ(fixture::cell(1, import_test::Q_COLUMN), "      ");
    EXPECT_EQ(fixture::cell(0, import_test::L_COLUMN), "    B+");
    EXPECT_EQ(fixture::cell(1, import_test::L_COLUMN), "    A ");
}

// A quoted, tab-separated Points Possible line gives its value too.
TEST(PlatformExports, PointsPossibleOfAQuotedTabSeparatedLine) {
    TempDir dir;
    write_bytes("S.TXT", "\"Student\"\t\"SIS User ID\"\t\"Unit test\"\n \"Points Possible\"\t\"\"\t\"50.5\"\n"
                         "\"Muller, Zoe\"\t\"00123\"\t\"41\"\n");
    build_class();
    editor_support::place(1, 0);
    feed_text("2S.TXT\r");
    EXPECT_FALSE(ran_to_end([] { import_scores(fixture::storage, 1); }));
    EXPECT_EQ(import_test::trimmed_row(3), "Importing into: key:            T-1   Max-score: 50  Points Possible: 50.5");
}
