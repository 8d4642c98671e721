/*
 * Drives the names import with typed keys and real files, then checks the sheet, the screen and
 * the notes or errors shown. A typical case builds a sheet, writes an input file, feeds the option
 * and file name, and looks at how the run ended. The sheet, the screen and the fed keys are shared
 * state outside the tests, so a sheet is built anew wherever earlier students would change the
 * result. File names are relative, so a TempDir is set up before the first file is written. A run
 * that stops for want of a key leaves its last screen to be checked, and the same keys with one
 * more then show that the import can finish.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/main_menu.h"
#include "editor/entry.h"
#include "editor_support.h"
#include "followed.h"
#include "import/import_file.h"
#include "import/import.h"
#include "import_support.h"
#include "prompt/notes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace app;
using namespace editor;
using namespace importer;
using namespace model;
using namespace screen;
using namespace text;

using namespace std::string_literals;
using files_test::TempDir;
using files_test::write_bytes;
using import_test::build_sheet;
using import_test::id_of;
using import_test::name_of;
using import_test::ran_to_end;
using import_test::Student;
using import_test::trimmed_row;

namespace {

// Each character a key ('\r' Enter, '\x1b' Esc, '\b' Backspace); true when
// the import ended by itself.
bool ran_with_keys(std::string_view keys) {
    // The keys must be queued before the import starts, because nothing can be typed while it
    // runs. Keys that run out at a question give false, with that question still on the screen.
    feed_text(keys);
    return ran_to_end([] { import_names(fixture::storage); });
}

// Option, file name and Enter; the import then runs on its own.
bool import_names_from(char option, std::string_view file) {
    // The option is one key without Enter; only the file name needs the '\r'.
    return ran_with_keys(std::string(1, option) + std::string(file) + "\r");
}

}  // namespace

TEST(ImportNames, NamesOnlyOrWithIdsAfterTheLastStudent) {
    // An id_width of 0 builds a sheet without an I.D. field, and ids then stays empty because it
    // is not looked at. Otherwise ids needs one entry for each name, "" standing for a blank I.D.
    struct Case {
        int id_width;
        char option;
        std::string file;
        std::vector<std::string> names;
        std::vector<std::string> ids;
    } cases[] = {
        {0, '1', "\"SMITH, JOHN\"\n\"JONES, MARY\"\n", {"SMITH, JOHN", "JONES, MARY"}, {}},
        {6, '1', "\"SMITH, JOHN\",34562\n", {"SMITH, JOHN"}, {""}},  // outside the quotes: not read
        {6, '2', "\"SMITH, JOHN\",\"34562\"\n\"JONES, MARY\",\"7\"\n", {"SMITH, JOHN", "JONES, MARY"}, {"34562", "7"}},
        {12, '2', "\"JONES, MARY\",\"12345678901\"\n", {"JONES, MARY"}, {"12345678901"}},
        {6, '2', "\"\",\"555\"\n", {""}, {"555"}},  // the I.D. alone adds the student, as typed
    };
    for (const Case& c : cases) {
        TempDir dir;
        // One student is there beforehand, so the imported ones must start at index 1 and leave
        // index 0 as it was.
        build_sheet(c.id_width, {{"ADAMS, ANN", "1"}});
        // Read before the import, since the check below is on the rise: with 1 student there and 2
        // imported, the count must be 2 higher than this value.
        double missing = parse_number(fixture::cell(missing_row(), 0));
        write_bytes("ROSTER.TXT", c.file);
        // ASSERT rather than EXPECT: the checks below read rows that exist only if the import ran
        // and added the expected number of students.
        ASSERT_TRUE(import_names_from(c.option, "ROSTER.TXT")) << c.file;
        ASSERT_EQ(student_count(), 1 + static_cast<int>(c.names.size())) << c.file;
        EXPECT_EQ(name_of(0), pad_right("ADAMS, ANN", NAME_WIDTH));
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(name_of(1 + i), pad_right(c.names[i], NAME_WIDTH)) << c.file;
            if (c.id_width > 0) {
                // The text of an I.D. is one character narrower than its field. In a field of 6,
                // "7" becomes four blanks and a 7, and a field of 12 just holds the 11 digits of
                // "12345678901".
                EXPECT_EQ(id_of(1 + i), align_right(c.ids[i], c.id_width - 1)) << c.file;
            }
        }
        // Added as typed names are: every column's missing count rises.
        EXPECT_EQ(parse_number(fixture::cell(missing_row(), 0)), missing + c.names.size()) << c.file;
        EXPECT_EQ(screen_text(12, 0, 9), "Importing");
    }
}

TEST(ImportNames, BadLinesAreSkippedAndTheSummaryNamesTheFirst) {
    TempDir dir;
    build_sheet(0, {});
    // Four lines: a good name, a quote left open, a control character, and a name of 21 letters.
    // The second and third are skipped, the fourth is shortened to 20. The literal is split after
    // \x01 because a hex escape takes all hex digits that follow, so the B would become part of
    // it.
    write_bytes("ROSTER.TXT", "\"SMITH, JOHN\"\n\"open\nA\x01" "B\n\"ABCDEFGHIJKLMNOPQRSTU\"\n");
    const std::string start = "1ROSTER.TXT\r";
    // Longer than the message line: shown on the prompt and message lines
    // until a key.
    EXPECT_FALSE(ran_with_keys(start));
    // The text runs over from row 0 to row 1. Row 0 is taken at full width so that a blank at the
    // break is kept; only the end of row 1 is trimmed.
    EXPECT_EQ(screen_row(0) + trimmed_row(1),
              "2 students imported, 1 name shortened; 2 lines skipped; line 2: a double quote is not closed.  "
              "Press any key");
    ASSERT_EQ(student_count(), 2);
    EXPECT_EQ(name_of(1), "ABCDEFGHIJKLMNOPQRST");
    // The first run has already added both students. Without a new sheet the second run would find
    // them there and report other counts.
    build_sheet(0, {});
    // The added blank is the key the long summary waits for. The note left afterwards is the short
    // form, without the skipped lines.
    EXPECT_TRUE(ran_with_keys(start + " "));
    prompt::show_note();
    EXPECT_EQ(trimmed_row(1), "2 students imported, 1 name shortened.");
    EXPECT_EQ(student_count(), 2);
}

TEST(ImportNames, ALongRosterWithTwoLongNamesImportsEveryStudent) {
    TempDir dir;
    build_sheet(6, {});
    // The header decides which column is which: the I.D. comes first, the name is put together
    // from two columns, and the e-mail is left out.
    std::string roster = "Student ID,Last Name,First Name,Email\n";
    for (int i = 0; i < 23; ++i) roster += std::to_string(1000 + i) + ",Pupil" + std::to_string(i) + ",Pat,p@school\n";
    roster += "2001,Vanderbilt-Whitmore,Alexandra Jane,a@school\n2002,\"O'Sullivan-Fitzgerald\",Siobhan,s@school\n";
    write_bytes("roster.csv", roster);
    ASSERT_TRUE(import_names_from('2', "roster.csv"));
    prompt::show_note();
    EXPECT_EQ(trimmed_row(1), "25 students imported, 2 names shortened.");
    ASSERT_EQ(student_count(), 25);
    // A long name keeps its first initial and loses the end of the last name: 17 characters of
    // "Vanderbilt-Whitmore" and ", A" make 20. Index 23 is the first student after the 23 pupils
    // numbered 0 to 22.
    EXPECT_EQ(name_of(23), pad_right("Vanderbilt-Whitmo, A", NAME_WIDTH));
    EXPECT_EQ(name_of(24), pad_right("O'Sullivan-Fitzge, S", NAME_WIDTH));
    EXPECT_EQ(id_of(24), " 2002");
    // An updated roster adds only the new students.
    write_bytes("roster.csv", roster + "2003,Newcomer,Nia,n@school\n");
    // The sheet is deliberately not rebuilt. All 25 students of the first run must be recognized,
    // the two with shortened names included, so that only the 26th is added.
    ASSERT_TRUE(import_names_from('2', "roster.csv"));
    prompt::show_note();
    EXPECT_EQ(trimmed_row(1), "1 student imported, 25 already on the sheet.");
    EXPECT_EQ(student_count(), 26);
}

TEST(ImportNames, WithoutAnIdFieldANameAlreadyThereOrTwiceInTheFileIsSkipped) {
    TempDir dir;
    build_sheet(0, {{"LEE, KIM"}});
    // Names are compared without regard to case or to the blanks after the comma: "Lee,Kim"
    // matches LEE, KIM on the sheet, and "ADAMS,  ANN" repeats the line before it. The first
    // spelling in the file is the one stored.
    write_bytes("ROSTER.TXT", "\"Lee,Kim\"\n\"Adams, Ann\"\n\"ADAMS,  ANN\"\n\"Baker, Bo\"\n");
    ASSERT_TRUE(import_names_from('1', "ROSTER.TXT"));
    prompt::show_note();
    EXPECT_EQ(trimmed_row(1), "2 students imported, 1 already on the sheet, 1 twice in the file.");
    ASSERT_EQ(student_count(), 3);
    EXPECT_EQ(name_of(1), pad_right("Adams, Ann", NAME_WIDTH));
    EXPECT_EQ(name_of(2), pad_right("Baker, Bo", NAME_WIDTH));
}

TEST(ImportNames, FilesTooLargeOrNotTextAreRefusedAtOnce) {
    TempDir dir;
    build_sheet(0, {});
    // A sparse file: refused by its size, never read.
    { std::ofstream("huge.csv"); }
    // The braces above close the stream, so the size is set on a file no longer open. 1024 * 1024
    // * 1024 bytes is the 1024.0 MB of the message.
    std::filesystem::resize_file("huge.csv", 1024LL * 1024 * 1024);
    EXPECT_FALSE(import_names_from('1', "huge.csv"));
    EXPECT_EQ(trimmed_row(8), "huge.csv is 1024.0 MB: an import file holds at most 13.1 MB (200 students).");
    EXPECT_EQ(trimmed_row(12), "Press any key to continue");
    EXPECT_TRUE(ran_with_keys("1huge.csv\r "));
    // One byte over the limit is the smallest size refused. Both sizes round to 13.1 MB, so the
    // message gives the same figure twice.
    std::filesystem::resize_file("huge.csv", IMPORT_FILE_MAX + 1);
    EXPECT_FALSE(import_names_from('1', "huge.csv"));
    EXPECT_EQ(trimmed_row(8), "huge.csv is 13.1 MB: an import file holds at most 13.1 MB (200 students).");
    write_bytes("report.pdf", std::string("%PDF-1.4\n") + std::string(3000, '\x01'));
    EXPECT_FALSE(import_names_from('1', "report.pdf"));
    EXPECT_EQ(trimmed_row(8), "report.pdf is not a text file: save it as CSV (comma-separated values).");
    EXPECT_TRUE(ran_with_keys("1report.pdf\r "));
    // A ZIP that is no workbook is read as one, and refused as damaged.
    write_bytes("grades.xlsx", std::string("PK\x03\x04\x14\x00\x06\x00", 8) + std::string(3000, '\x01'));
    // The length 8 passed above keeps the zero bytes of the header; without it the string would
    // end after five bytes, at the first zero.
    EXPECT_FALSE(import_names_from('1', "grades.xlsx"));
    EXPECT_EQ(editor_support::shown_error_text(), "the workbook is damaged and cannot be read.");
    // The sheet was not rebuilt between the refusals, so this one check covers all of them.
    EXPECT_EQ(student_count(), 0);
}

TEST(ImportNames, EmptyLinesAreSkippedAndAFileWithoutDataSaysSo) {
    TempDir dir;
    build_sheet(0, {});
    write_bytes("ROSTER.TXT", "\r\n\"A\"\r\n  \r\n\"B\"\r\n\r\n\"open\r\n");
    EXPECT_TRUE(import_names_from('1', "ROSTER.TXT"));  // lines after an empty one are read too
    prompt::show_note();
    EXPECT_EQ(trimmed_row(1), "2 students imported; 1 line skipped; line 6: a double quote is not closed.");
    build_sheet(0, {});
    // The closing \x1A is the old DOS end-of-file mark. It must be neither a student nor a skipped
    // line.
    write_bytes("ROSTER.TXT", "\r\n\"A\"\r\n  \r\n\"B\"\r\n\r\n\"C\"\r\n\x1A");
    ASSERT_TRUE(import_names_from('1', "ROSTER.TXT"));
    ASSERT_EQ(student_count(), 3);
    EXPECT_EQ(name_of(2), pad_right("C", NAME_WIDTH));
    struct Case {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"", "nothing to import: the file holds no data."},
        {"\r\n \n\x1A", "nothing to import: the file holds no data."},
        {";;;\n;;\n", "nothing to import: the file holds no data."},  // an empty spreadsheet
        {"\"Last name\";\"First name\"\n;\n", "nothing to import: the file holds only a header row."},
    };
    // The three students from above stay on the sheet, so a refused file that changed anything
    // would show in the count. The file is run twice: once to read the error, once with a key to
    // leave it.
    for (const Case& c : cases) {
        write_bytes("ROSTER.TXT", c.bytes);
        EXPECT_FALSE(import_names_from('1', "ROSTER.TXT")) << c.bytes;
        EXPECT_EQ(editor_support::shown_error_text(), c.message) << c.bytes;
        EXPECT_TRUE(ran_with_keys("1ROSTER.TXT\r ")) << c.bytes;
        EXPECT_EQ(student_count(), 3);
    }
}

TEST(ImportNames, MoreThanTwoHundredStudentsAreRefusedWithTheExcess) {
    TempDir dir;
    build_sheet(0, {});
    // 195 students and the 10 of the file make 205, which is the excess of 5 in the message.
    for (int i = 0; i < 195; ++i) fixture::add_student("S" + std::to_string(i));
    std::string file;
    for (int i = 0; i < 10; ++i) file += "\"NEW " + std::to_string(i) + "\"\n";
    write_bytes("ROSTER.TXT", file);
    EXPECT_FALSE(import_names_from('1', "ROSTER.TXT"));
    EXPECT_EQ(trimmed_row(8), "The current number of students plus the import file exceed the 200");
    EXPECT_EQ(trimmed_row(9), "student limit by   5 students.  Please fix and try again.");
    EXPECT_EQ(trimmed_row(12), "Press any key to continue");
    EXPECT_TRUE(ran_with_keys("1ROSTER.TXT\r "));
    // The import is all or nothing: the five students that would still have fitted are not added
    // either.
    EXPECT_EQ(student_count(), 195);

    // Five more make exactly 200, so the limit itself is allowed.
    write_bytes("ROSTER.TXT", "\"FITS 1\"\n\"FITS 2\"\n\"FITS 3\"\n\"FITS 4\"\n\"FITS 5\"\n");
    EXPECT_TRUE(import_names_from('1', "ROSTER.TXT"));
    EXPECT_EQ(student_count(), MAX_STUDENTS);
}

TEST(ImportNames, ExplanationOptionsAndTheMissingIdField) {
    build_sheet(0, {});
    EXPECT_FALSE(ran_to_end([] { import_names(fixture::storage); }));
    EXPECT_EQ(trimmed_row(0), "Enter option (0, 1 or 2)");
    EXPECT_EQ(trimmed_row(5), "This option allows you to import student names and I.D. numbers from a text");
    EXPECT_EQ(trimmed_row(16), "the gradesheet already or too long for the I.D. field is skipped and counted.");
    EXPECT_EQ(trimmed_row(21), "   2    Import I.D.# and names");
    // The prompt takes columns 0 to 23 and a blank column 24, so the answer is typed at 25.
    EXPECT_EQ(cursor_col(), 25);
    EXPECT_TRUE(ran_with_keys("x0"));  // other keys are ignored
    EXPECT_TRUE(ran_with_keys("\x1b"));
    // The sheet was built with an I.D. width of 0, so option 2 explains what to do first and never
    // asks for a file name.
    EXPECT_FALSE(ran_with_keys("2"));
    EXPECT_EQ(trimmed_row(3), "Before you can import I.D. numbers you must first return to the main menu,");
    EXPECT_EQ(trimmed_row(4), "select (I).D.-field, and then pick field size you desire.");
    EXPECT_EQ(trimmed_row(6), "Press any key to return to the main menu.");
    EXPECT_TRUE(ran_with_keys("2 "));
}

TEST(ImportNames, FileNamesAsLinuxPathsFoundInAnyCase) {
    TempDir dir;
    build_sheet(0, {});
    std::filesystem::create_directory("lists");
    // "lists/" is 6 characters and ".csv" is 4, so the x's fill the name to exactly
    // IMPORT_NAME_MAX, the longest that can be typed.
    const std::string long_name = "lists/" + std::string(IMPORT_NAME_MAX - 6 - 4, 'x') + ".csv";
    for (const std::string& name : {"class-list.csv"s, "roster 2026.csv"s, "grades.fods"s, "lists/7B.roster.CSV"s, long_name}) {
        build_sheet(0, {});
        // The content is plain text under every name. grades.fods imports too, so the ending alone
        // does not make a file a spreadsheet.
        write_bytes(name, "\"A\"\n");
        ASSERT_TRUE(import_names_from('1', name)) << name;
        EXPECT_EQ(student_count(), 1) << name;
    }
    // A name of another case, as retrieve finds it; the typed case first.
    write_bytes("CLASS.TXT", "\"UPPER\"\n");
    for (std::string typed : {"class.txt", "lists/7b.Roster.csv"}) {
        build_sheet(0, {});
        ASSERT_TRUE(import_names_from('1', typed)) << typed;
        EXPECT_EQ(student_count(), 1) << typed;
    }
    // The sheet holds the result of the last name in the loop, the file in lists, which contains
    // "A" and not "UPPER".
    EXPECT_EQ(name_of(0), pad_right("A", NAME_WIDTH));
    build_sheet(0, {});
    // CLASS.TXT is still there, so on a file system that tells case apart both names now exist,
    // and the one typed exactly must win.
    write_bytes("class.txt", "\"LOWER\"\n");
    ASSERT_TRUE(import_names_from('1', "class.txt"));
    EXPECT_EQ(name_of(0), pad_right("LOWER", NAME_WIDTH));
    // At most 58 characters: the 59th is not taken.
    EXPECT_FALSE(ran_with_keys("1" + std::string(70, 'y')));
    EXPECT_EQ(trimmed_row(0), "File name to import: " + std::string(IMPORT_NAME_MAX, 'y'));
}

TEST(ImportNames, FileNamesRefusedAndFilesThatCannotBeOpened) {
    TempDir dir;
    build_sheet(0, {});
    // A control character is refused; the typed name is shown again and
    // can be edited.
    EXPECT_FALSE(ran_with_keys("1A\tB.TXT\r"));
    EXPECT_EQ(editor_support::shown_error_text(), "a file name may not hold control characters.");
    EXPECT_FALSE(ran_with_keys("1A\tB.TXT\r "));
    EXPECT_EQ(trimmed_row(0), "File name to import: A B.TXT");
    // "File name to import: " is 21 characters and the typed name 7, the tab shown as one blank,
    // so the cursor stands right behind the name at 28.
    EXPECT_EQ(cursor_col(), 28);
    EXPECT_FALSE(ran_with_keys("1\r"));  // nothing typed: Enter waits for a name
    EXPECT_EQ(trimmed_row(0), "File name to import:");
    std::filesystem::create_directory("SUB");
    ASSERT_EQ(::mkfifo("PIPE.TXT", 0644), 0);  // opened without a writer, it would be waited on
    std::filesystem::create_symlink("/dev/tty", "TTY");
    for (std::string typed : {"MISSING.TXT", "SUB", "sub", "PIPE.TXT", "TTY"}) {
        EXPECT_FALSE(ran_with_keys("1" + typed + "\r")) << typed;
        EXPECT_EQ(editor_support::shown_error_text(), "unable to open file") << typed;
        // After this error a key ends the import, unlike the control character above, where it
        // leads back to the name.
        EXPECT_TRUE(ran_with_keys("1" + typed + "\r ")) << typed;
    }
    // The refusal keeps the system's reason, taken when the open failed.
    const std::pair<std::string, std::string> reasons[] = {
        {"MISSING.TXT", std::strerror(ENOENT)}, {"SUB", std::strerror(EISDIR)}, {"PIPE.TXT", "not a regular file"}};
    for (const auto& [typed, reason] : reasons) {
        // Called directly because the screen gives the same "unable to open file" for all of
        // these; only the result carries the reason.
        ImportFile refused = read_import_file(typed);
        EXPECT_EQ(refused.result, FileRead::CANNOT_OPEN) << typed;
        EXPECT_EQ(refused.result.reason, reason) << typed;
    }
    // Backspace over a mistyped name.
    write_bytes("Roster.csv", "\"A\"\n");
    EXPECT_TRUE(ran_with_keys("1Roster.csvx\b\r"));
    EXPECT_EQ(student_count(), 1);
}

TEST(ImportNames, FromTheMainMenu) {
    TempDir dir;
    build_sheet(0, {});
    write_bytes("ROSTER.TXT", "\"SMITH, JOHN\"\n");
    feed_text("i1ROSTER.TXT\r");
    // False is right here although the import finished: control is back in the main menu, which
    // waits for its next key.
    EXPECT_FALSE(ran_to_end([] { main_menu(fixture::storage); }));
    EXPECT_EQ(screen_text(3, 24, 17), "*** Main Menu ***");
    EXPECT_EQ(student_count(), 1);
}

TEST(ImportNames, FilesAsSpreadsheetsAndScriptsWriteThem) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"Calc, text quoted", import_test::fixture_bytes("roster-lo-quote-text.csv")},
        {"csv writer, all quoted, CR LF",
         "\"SMITH, JOHN\",\"34562\"\r\n\"\xC3\x85" "BERG, ZO\xC3\x8B\",\"76832\"\r\n\"O'NEIL, PAT\",\"345\"\r\n"
         "\"NGUYEN, THI\",\"12\"\r\n\"GARC\xC3\x8D" "A, JOS\xC3\x89\",\"99001\"\r\n"},
        {"byte-order mark, LF",
         "\xEF\xBB\xBF\"SMITH, JOHN\",34562\n\"\xC3\x85" "BERG, ZO\xC3\x8B\",76832\nO'NEIL; PAT,345\n"
         "NGUYEN; THI,12\n\"GARC\xC3\x8D" "A, JOS\xC3\x89\",99001\n"},
    };
    // All three files hold the same five students, so one set of checks serves them. In the last
    // file the comma separates the fields, and the semicolon in "O'NEIL; PAT" belongs to the name.
    for (const Case& c : cases) {
        TempDir dir;
        build_sheet(6, {});
        write_bytes("ROSTER.CSV", c.bytes);
        ASSERT_TRUE(import_names_from('2', "ROSTER.CSV")) << c.what;
        ASSERT_EQ(student_count(), 5) << c.what;
        EXPECT_EQ(name_of(0), pad_right("SMITH, JOHN", NAME_WIDTH)) << c.what;
        EXPECT_EQ(name_of(1), pad_right("ABERG, ZOE", NAME_WIDTH)) << c.what;
        EXPECT_EQ(name_of(4), pad_right("GARCIA, JOSE", NAME_WIDTH)) << c.what;
        EXPECT_EQ(id_of(1), "76832") << c.what;
        EXPECT_EQ(id_of(2), "  345") << c.what;
        // Accented letters must reach the sheet as plain ASCII. A leftover UTF-8 byte fails
        // whether char is signed (below 32) or unsigned (above 126).
        for (const std::string& line : sheet.rows)
            for (char ch : line) ASSERT_TRUE(ch >= 32 && ch < 127) << c.what;
    }
}

TEST(ImportNames, TheFaultyFilesOfSchoolSystemsAndSpreadsheets) {
    struct Case {
        const char* what;
        char option;
        std::string bytes;
        std::vector<Student> students;  // none: refused with message on row 8
        std::string message = "";
    };
    std::string binary = "\x7f" "ELF\x02\x01\x01";
    // 37 is odd, so any 256 steps in a row give each byte value once, zeros and control characters
    // included. Seven header bytes come first, and the loop fills up to 2000.
    for (int i = 0; binary.size() < 2000; ++i) binary += static_cast<char>(i * 37 % 256);
    const Case cases[] = {
        {"header row", '2', "Name,ID\r\nSMITH JOHN,34562\r\n", {{"SMITH JOHN", "34562"}}},
        {"tab line", '2', "M\xC3\x9CLLER, ZO\xC3\x8B\t00123\n", {{"MULLER, ZOE", "00123"}}},
        {"semicolon line", '2', "M\xC3\xBCller Zo\xC3\xAB;00123\n", {{"Muller Zoe", "00123"}}},
        {"semicolon line, names only", '1', "M\xC3\xBCller Zo\xC3\xAB;00123\n", {{"Muller Zoe", ""}}},
        {"three fields, names only", '1', "M\xC3\xBCller;Zo\xC3\xAB;00123\n", {},
         "0 students imported; 1 line skipped; line 1: 3 fields, 1 expected."},
        {"binary file", '1', binary, {}, "ROSTER.CSV is not a text file: save it as CSV (comma-separated values)."},
        {"Windows-1252", '2', "\"M\xDCLLER, ZO\xCB\",\"00123\"\r\n", {{"MULLER, ZOE", "00123"}}},
        {"trailing empty column", '2', "\"O'BRIEN, PAT\",12,\n", {{"O'BRIEN, PAT", "12"}}},
        {"unquoted comma", '2', "O'BRIEN, PAT,12\n", {{"O'BRIEN, PAT", "12"}}},
        {"I.D. first, blanks", '2', "12 ;  O'BRIEN ,  PAT \n", {{"O'BRIEN, PAT", "12"}}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        build_sheet(6, {});
        write_bytes("ROSTER.CSV", c.bytes);
        if (c.students.empty()) {
            bool refused = !import_names_from(c.option, "ROSTER.CSV");
            // A run that ended by itself leaves its message as a note, to be shown on row 1; a
            // refusal is still on row 8, waiting for a key.
            if (!refused) prompt::show_note();
            EXPECT_EQ(trimmed_row(refused ? 8 : 1), c.message) << c.what;
            EXPECT_TRUE(ran_with_keys(std::string(1, c.option) + "ROSTER.CSV\r\x1b")) << c.what;
            EXPECT_EQ(student_count(), 0) << c.what;
            continue;
        }
        ASSERT_TRUE(import_names_from(c.option, "ROSTER.CSV")) << c.what;
        ASSERT_EQ(student_count(), static_cast<int>(c.students.size())) << c.what;
        for (std::size_t i = 0; i < c.students.size(); ++i) {
            // Leading zeros must survive, as in "00123". With names only, the expected I.D. is "",
            // which becomes five blanks although the file has a number there.
            EXPECT_EQ(name_of(i), pad_right(c.students[i].name, NAME_WIDTH)) << c.what;
            EXPECT_EQ(id_of(i), align_right(c.students[i].id, 5)) << c.what;
        }
    }
}

TEST(ImportNames, ARosterExportFromTheMainMenuAddsTheStudentsAsTyped) {
    const std::vector<Student> roster = {{"Muller, Zoe", "123"},  {"Nunez, Jose", "42"},    {"O'Brien, Pat", "10007"},
                                         {"Aberg, Asa", "999"},   {"Dubois, Francois", "1234"}, {"Smith, John Jr.", "20001"}};
    build_sheet(6, {{"ADAMS, ANN", "1"}});
    // The expected sheet is made by the same steps as typing: add the student, then store the I.D.
    // (column -2) in the row just added, the last one.
    for (const Student& student : roster) {
        ASSERT_EQ(followed::append_student(fixture::storage, student.name).result, ENTRY_STORED);
        ASSERT_EQ(followed::store_cell_text(fixture::storage, student_count() - 1, -2, student.id).result,
                  ENTRY_STORED);
    }
    std::string typed = editor_support::snapshot();

    TempDir dir;
    // Starts again from the same single student, so that any difference between the two snapshots
    // comes from the way the six were added.
    build_sheet(6, {{"ADAMS, ANN", "1"}});
    write_bytes("roster-lo-semicolon.csv", import_test::fixture_bytes("roster-lo-semicolon.csv"));
    // The name is typed in another case than the file was written, so the search without regard to
    // case is used from the main menu as well.
    feed_text("i2Roster-LO-semicolon.csv\r");
    EXPECT_FALSE(ran_to_end([] { main_menu(fixture::storage); }));
    EXPECT_EQ(screen_text(3, 24, 17), "*** Main Menu ***");
    // No show_note call is needed here: the main menu has already put the note on the message
    // line.
    EXPECT_EQ(trimmed_row(1), "6 students imported.");
    ASSERT_EQ(student_count(), 7);
    EXPECT_EQ(name_of(1), pad_right("Muller, Zoe", NAME_WIDTH));
    EXPECT_EQ(id_of(1), "  123");
    EXPECT_EQ(editor_support::snapshot(), typed);  // missing counts and statistics too
}
