/*
 * Checks that workbooks are read into rows of text cells, and that those rows import like a CSV
 * file of the same contents. The books come from libxlsxwriter, from ZIP archives put together by
 * hand for shapes an ordinary writer does not produce, and from LibreOffice. The reader's own
 * tests compare the problem text and the rows; the last tests feed keys to import_names and
 * import_scores and compare the gradesheet or the message line. Files are written under relative
 * names, so a test that writes one creates its TempDir first, and build_sheet resets the shared
 * gradesheet before keys are fed.
 */
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>

#include "import/import.h"
#include "import/workbook.h"
#include "import/xlsx_sheet.h"
#include "editor_support.h"
#include "import_support.h"

using namespace importer;
using namespace model;
using namespace screen;

using files_test::read_bytes;
using files_test::TempDir;
using files_test::write_bytes;
using import_test::build_sheet;
using import_test::id_of;
using import_test::name_of;
using import_test::ran_to_end;

namespace {

using Rows = std::vector<WorkbookRow>;

// A class list as a workbook through libxlsxwriter: the header row, an
// I.D. of digits kept as text, an accented name, a score with decimals, a
// missing score, a formula with its computed value, a date, a truth value,
// a cell with a line break and a row left empty; a second sheet that is
// never read. With constant memory the strings are written inline.
void write_xlsxwriter_book(const char* path, bool constant_memory) {
    lxw_workbook_options options = {};
    options.constant_memory = constant_memory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(path, &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Roster");
    lxw_worksheet* other = workbook_add_worksheet(book, "Other");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    worksheet_write_string(sheet, 0, 0, "Name", nullptr);
    worksheet_write_string(sheet, 0, 1, "ID", nullptr);
    worksheet_write_string(sheet, 0, 2, "Quiz 1", nullptr);
    worksheet_write_string(sheet, 0, 3, "Due", nullptr);
    worksheet_write_string(sheet, 1, 0, "M\xC3\xBCller, Zo\xC3\xAB", nullptr);
    worksheet_write_string(sheet, 1, 1, "00123", nullptr);
    worksheet_write_number(sheet, 1, 2, 87.5, nullptr);
    // The cell stores only a day number, 46418 for this date; the number format given with it is
    // what lets a reader tell it from a score.
    lxw_datetime due = {2027, 1, 31, 0, 0, 0};
    worksheet_write_datetime(sheet, 1, 3, &due, date);
    worksheet_write_string(sheet, 2, 0, "O\"NEIL, PAT", nullptr);
    worksheet_write_string(sheet, 2, 1, "042", nullptr);
    // Column 2 of this row is never written, so the reader has to put an empty cell there to keep
    // TRUE in the fourth place.
    worksheet_write_boolean(sheet, 2, 3, 1, nullptr);
    worksheet_write_string(sheet, 4, 0, "LEE,\nKIM", nullptr);
    worksheet_write_number(sheet, 4, 1, 7, nullptr);
    // libxlsxwriter does not calculate formulas, so the result is given here: C2 is 87.5, and half
    // of it is 43.75.
    worksheet_write_formula_num(sheet, 4, 2, "=C2/2", nullptr, 43.75);
    worksheet_write_string(other, 0, 0, "not this sheet", nullptr);
    // A failed ASSERT leaves only this helper; the calling test goes on. Nothing is complete on
    // disk before the close.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

// The rows expected from either way of writing. A gap between cells is an empty string, but a row
// ends at its last cell: the last one has three cells under a header of four. The unwritten row
// stays as an empty row, so later rows keep their positions, and the line break in the name has
// become one space.
const Rows XLSXWRITER_ROWS = {
    {"Name", "ID", "Quiz 1", "Due"},
    {"M\xC3\xBCller, Zo\xC3\xAB", "00123", "87.5", "2027-01-31"},
    {"O\"NEIL, PAT", "042", "", "TRUE"},
    {},
    {"LEE, KIM", "7", "43.75"},
};

// A ZIP archive of the named parts.
std::string zip_of(const std::vector<std::pair<std::string, std::string>>& parts, bool encrypt = false) {
    std::filesystem::remove("parts.zip");
    int error = 0;
    zip_t* archive = zip_open("parts.zip", ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, bytes] : parts) {
        // With a last argument of 0 libzip neither copies nor frees the bytes, and it reads them
        // only in zip_close. They must therefore outlive the loop, which holds because name and
        // bytes are references into parts, not copies made for one turn.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0);
        if (encrypt) {
            // Encryption is set entry by entry: the contents are encrypted while the list of names
            // stays readable, so the result is still a ZIP archive.
            EXPECT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, "secret"), 0);
        }
    }
    // This call writes the archive, so the file can be read back only after it. The checks here
    // are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(zip_close(archive), 0);
    return read_bytes("parts.zip");
}

// The smallest workbook by hand: relationships, a workbook part listing
// `sheets`, and the sheet XML given.
std::string hand_made_book(const std::string& sheets, const std::string& sheet_xml, bool encrypt = false) {
    // The parts form a chain: the root relationships lead to xl/workbook.xml, and the r:id of a
    // sheet there leads through workbook.xml.rels to the sheet. Targets are relative to the folder
    // of the part they belong to, so worksheets/sheet1.xml lies under xl.
    const std::string ns = "http://schemas.openxmlformats.org/";
    return zip_of(
        {{"_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + ns +
                             "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
                             "</Relationships>"},
         {"xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets>" + sheets + "</sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + ns +
                                            "officeDocument/2006/relationships/worksheet\" "
                                            "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
         {"xl/worksheets/sheet1.xml", sheet_xml}},
        encrypt);
}

// The r:id has to equal the rId1 of the worksheet relationship in hand_made_book, or the sheet
// entry would point at nothing.
constexpr char ONE_SHEET[] = "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>";

}  // namespace

TEST(Workbook, LibxlsxwriterBooksReadBackWithSharedAndInlineStrings) {
    for (bool constant_memory : {false, true}) {
        TempDir dir;
        write_xlsxwriter_book("book.xlsx", constant_memory);
        std::string bytes = read_bytes("book.xlsx");
        // The name says text, yet the answer must be yes: the bytes alone are enough to recognise
        // a workbook.
        ASSERT_TRUE(is_workbook("ROSTER.TXT", bytes));
        WorkbookOutcome read = read_workbook(bytes);
        EXPECT_EQ(read.problem, "") << constant_memory;
        EXPECT_EQ(read.rows, XLSXWRITER_ROWS) << constant_memory;
    }
}

TEST(Workbook, CellsByTheirTypesAndReferences) {
    TempDir dir;
    // Cells out of order and with gaps, a row without its number, a
    // numeric error, an escaped control character, a number as a
    // spreadsheet stores it in 17 digits.
    std::string sheet =
        "<worksheet><sheetData>"
        "<row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><r><t>ab</t></r><r><t>_x0009_c</t></r>"
        "<rPh><t>phonetic</t></rPh></is></c><c r=\"A2\"><v>86.799999999999997</v></c></row>"
        "<row><c t=\"e\"><v>#DIV/0!</v></c><c t=\"str\"><f>A1</f><v>x_x005F_y</v></c><c><v>1E-2</v></c></row>"
        "</sheetData></worksheet>";
    // The first row is numbered 2, so an empty row comes before it. C2 precedes A2 in the XML but
    // lands third, with an empty B between them. The text runs join to "ab", a tab and "c", the
    // tab becomes a space, and the phonetic text is left out. The row without a number follows as
    // the third, its cells taking columns from the left. A formula gives its stored value, _x005F_
    // stands for an underscore, and 1E-2 reads as 0.01.
    WorkbookOutcome read = read_workbook(hand_made_book(ONE_SHEET, sheet));
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.rows, (Rows{{}, {"86.8", "", "ab c"}, {"#DIV/0!", "x_y", "0.01"}}));
}

TEST(Workbook, SerialDaysAndNumberFormats) {
    // The 1900 system counts a 29 February 1900 that never existed: 59 is 28 February and 61 is 1
    // March. The fraction is the part of the day, so 0.75 is 18:00 and .354166 is 8.5 hours. A
    // negative serial gives no text.
    struct Case {
        double serial;
        bool date1904, date, time;
        std::string text;
    } cases[] = {
        {1, false, true, false, "1900-01-01"},    {59, false, true, false, "1900-02-28"},
        {61, false, true, false, "1900-03-01"},   {46418, false, true, false, "2027-01-31"},
        {0, true, true, false, "1904-01-01"},     {46418.354166666664, false, true, true, "2027-01-31 08:30"},
        {0.75, false, false, true, "18:00"},      {-1, false, true, false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(serial_date_text(c.serial, c.date1904, c.date, c.time), c.text) << c.serial;
    // Kind 0 is a plain number, 1 a date, 2 a time and 3 both. Built-in formats come with an empty
    // code and are told by their id. In a code, letters inside quotes or a colour name do not
    // count, so "day" and [Red] make no date; [h] does count as a time, and the m in h:mm means
    // minutes, not a month.
    struct Format {
        int id;
        std::string code;
        int kind;
    } formats[] = {
        {0, "", 0},   {2, "", 0},   {14, "", 1},  {22, "", 3},  {20, "", 2},  {164, "dd/mm/yyyy", 1},
        {164, "0.00%", 0},          {164, "[Red]0.0", 0},       {164, "\"day\" 0", 0},
        {164, "h:mm", 2},           {164, "[h]:mm:ss", 2},      {164, "yyyy-mm-dd hh:mm", 3},
        {164, "[$-409]mmm d", 1},
    };
    for (const Format& f : formats) EXPECT_EQ(number_format_kind(f.id, f.code), f.kind) << f.id << " " << f.code;
}

TEST(Workbook, DamagedEncryptedOrSheetlessBooksAreRefusedInOneMessage) {
    TempDir dir;
    write_xlsxwriter_book("book.xlsx", false);
    std::string good = read_bytes("book.xlsx");
    std::string flipped = good;
    // A byte inside the compressed data of the worksheet.
    std::size_t sheet_data = good.find("xl/worksheets/sheet1.xml") + 30;
    // The first match of the name is in the entry's header, which stands before its data. The name
    // has 24 characters, so 30 past its start is beyond its end. XOR with a value other than zero
    // is certain to change the byte, and the file keeps its length.
    flipped[sheet_data] = static_cast<char>(flipped[sheet_data] ^ 0x55);
    // The calls to zip_of all write the same parts.zip, but each returns its bytes as a string, so
    // the cases do not disturb one another.
    struct Case {
        std::string what, bytes, problem;
    } cases[] = {
        {"cut in half", good.substr(0, good.size() / 2), "the workbook is damaged and cannot be read."},
        {"a byte changed", flipped, "the workbook is damaged and cannot be read."},
        {"no ZIP at all", "PK\x03\x04 not really", "the workbook is damaged and cannot be read."},
        {"empty", "", "the workbook is damaged and cannot be read."},
        {"a ZIP of something else", zip_of({{"notes.txt", "hello"}}), "the workbook is damaged and cannot be read."},
        {"sheet XML broken", hand_made_book(ONE_SHEET, "<worksheet><sheetData><row>"),
         "the workbook is damaged and cannot be read."},
        {"a document type", hand_made_book(ONE_SHEET, "<!DOCTYPE x [<!ENTITY a \"b\">]><worksheet/>"),
         "the workbook is damaged and cannot be read."},
        {"a cell beyond the largest sheet", hand_made_book(ONE_SHEET, "<worksheet><sheetData><row r=\"9999999\">"
                                                                      "<c><v>1</v></c></row></sheetData></worksheet>"),
         "the workbook is damaged and cannot be read."},
        {"encrypted parts", hand_made_book(ONE_SHEET, "<worksheet/>", true),
         "the workbook is encrypted: save it without a password."},
        {"an encrypted workbook or old .xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'),
         "the workbook is encrypted or an old .xls: save as .xlsx."},
        {"no sheet", hand_made_book("", "<worksheet/>"), "the workbook has no worksheet."},
    };
    for (const Case& c : cases) {
        // The .xlsx name is enough even for empty bytes. A broken book thus reaches read_workbook
        // and gets its message instead of being read as text.
        ASSERT_TRUE(is_workbook("class.xlsx", c.bytes)) << c.what;
        WorkbookOutcome read = read_workbook(c.bytes);
        EXPECT_EQ(read.problem, c.problem) << c.what;
        // A refused book gives no rows at all, not those read before the damage was met.
        EXPECT_TRUE(read.rows.empty()) << c.what;
    }
    EXPECT_FALSE(is_workbook("class.csv", "Name,ID\r\n"));
    // The extension decides here against the contents, and its case does not matter.
    EXPECT_TRUE(is_workbook("CLASS.ODS", "Name,ID\r\n"));
    // A platform's tab-separated UTF-16 export comes named .xls: it is text.
    EXPECT_FALSE(is_workbook("grades.xls", import_test::fixture_bytes("platform-tab-utf16.xls")));
}

TEST(Workbook, RowsBecomeCsvWithEveryFieldQuoted) {
    // Quoting keeps the comma of a name inside its field, and a quote within a field is doubled.
    // An empty row becomes a bare line end, so the line count matches the sheet's, and rows are
    // not padded to equal length.
    EXPECT_EQ(workbook_csv({{"Name", "ID"}, {}, {"O\"NEIL, PAT", "", "7"}}),
              "\"Name\",\"ID\"\r\n\r\n\"O\"\"NEIL, PAT\",\"\",\"7\"\r\n");
}

// A workbook and an .ods spreadsheet saved by LibreOffice from a CSV file,
// where LibreOffice is installed.
TEST(Workbook, LibreOfficeBooksReadBack) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "soffice is not installed";
    TempDir dir;
    write_bytes("roster.csv", "Name,ID,Quiz 1\r\n\"M\xC3\xBCller, Zo\xC3\xAB\",00123,87.5\r\n\"SMITH, JOHN\",042,\r\n"
                              ",,\r\nLEE,7,9\r\n");
    // A profile of its own keeps the conversion apart from the user's settings and from a soffice
    // already running. The option takes a URL, so the path has to be absolute.
    std::string profile = "file://" + std::filesystem::current_path().string() + "/profile";
    for (std::string format : {"xlsx", "ods"}) {
        // The I.D. column is read as text, as a teacher would import it.
        std::string command = "soffice -env:UserInstallation=" + profile +
                              " --headless --infilter=CSV:44,34,76,1,1/1/2/2/3/1 --convert-to " + format +
                              " roster.csv >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        WorkbookOutcome read = read_workbook(read_bytes("roster." + format));
        EXPECT_EQ(read.problem, "") << format;
        // Both formats must give the same rows. The empty score after 042 leaves no third cell,
        // and the line of bare commas becomes an empty row.
        EXPECT_EQ(read.rows, (Rows{{"Name", "ID", "Quiz 1"},
                                   {"M\xC3\xBCller, Zo\xC3\xAB", "00123", "87.5"},
                                   {"SMITH, JOHN", "042"},
                                   {},
                                   {"LEE", "7", "9"}}))
            << format;
    }
}

// Main menu (I) option 2 from a roster kept as CSV and the same roster
// saved as workbooks: by libxlsxwriter here, and by LibreOffice (the
// fixtures, with the I.D. column as text): the same students, I.D.s and all.
TEST(Workbook, RosterWorkbooksImportAsTheSameStudentsAsTheirCsv) {
    TempDir dir;
    std::string csv = import_test::fixture_bytes("roster-workbook.csv");
    lxw_workbook* book = workbook_new("MADE.XLSX");
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    std::size_t start = 0;
    // Copies the CSV cell by cell into the workbook. The walk relies on a CRLF after every line,
    // the last included, since end + 2 is where the next line starts.
    for (int r = 0; start < csv.size(); ++r) {
        std::size_t end = csv.find("\r\n", start);
        std::string line = csv.substr(start, end - start);
        for (int c = 0; c < 3; ++c) {
            // Splits at each comma without regard to quotes, so the fixture must not have a comma
            // inside a field. A line that runs out of fields gives empty strings for the rest.
            std::size_t comma = line.find(',');
            // Written as a string even when it is all digits, since a number cell would lose the
            // leading zeros of an I.D.
            worksheet_write_string(sheet, r, c, line.substr(0, comma).c_str(), nullptr);
            line = comma == std::string::npos ? "" : line.substr(comma + 1);
        }
        start = end + 2;
    }
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    write_bytes("ROSTER.CSV", csv);
    write_bytes("ROSTER.XLSX", import_test::fixture_bytes("roster-workbook-lo.xlsx"));
    write_bytes("ROSTER.ODS", import_test::fixture_bytes("roster-workbook-lo.ods"));
    for (std::string file : {"ROSTER.CSV", "MADE.XLSX", "ROSTER.XLSX", "ROSTER.ODS"}) {
        // A new empty sheet for each file, so that students of the file before cannot make up for
        // missing ones. The width of 6 is five characters of I.D. and one more that id_of leaves
        // out.
        build_sheet(6, {});
        feed_text("2" + file + "\r");
        ASSERT_TRUE(ran_to_end([] { import_names(fixture::storage); })) << file;
        std::vector<std::string> students;
        for (int s = 0; s < student_count(); ++s) students.push_back(id_of(s) + "|" + name_of(s));
        EXPECT_EQ(students, (std::vector<std::string>{"00123|Muller, Zoe         ", "00042|Smith, John         ",
                                                      "01007|Nguyen, Thi         "}))
            << file;
    }
}

TEST(Workbook, ImportOfADamagedWorkbookSaysSoAndImportsNothing) {
    TempDir dir;
    write_bytes("ROSTER.XLSX", "PK\x03\x04 cut short");
    build_sheet(0, {});
    feed_text("1ROSTER.XLSX\r");
    // False is the wanted result: the error waits for a key that was not fed, which leaves its
    // message on the screen to be read.
    EXPECT_FALSE(ran_to_end([] { import_names(fixture::storage); }));
    // The message takes 50 columns and the 17 spaces fill up to column 67, where the 13 characters
    // of the prompt end the 80-column line.
    EXPECT_EQ(import_test::trimmed_row(1),
              "Error, the workbook is damaged and cannot be read." + std::string(17, ' ') + "Press any key");
    EXPECT_EQ(student_count(), 0);
}

// Alt-I by I.D. from a workbook whose header names the column by its
// description: number cells, an I.D. kept as text, a missing score.
TEST(Workbook, ScoresComeInFromAWorkbookAsFromItsCsv) {
    TempDir dir;
    build_sheet(6, {{"SMITH, JOHN", "00345"}, {"JONES, MARY", "7"}, {"BROWN, BOB", "12"}});
    lxw_workbook* book = workbook_new("QUIZ.XLSX");
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    worksheet_write_string(sheet, 0, 0, "Student ID", nullptr);
    worksheet_write_string(sheet, 0, 1, "First quiz", nullptr);
    worksheet_write_string(sheet, 1, 0, "00345", nullptr);
    worksheet_write_number(sheet, 1, 1, 42.5, nullptr);
    // A number cell has to match the I.D. kept as the text "7". No score is written beside it, so
    // this student's entry must stay blank.
    worksheet_write_number(sheet, 2, 0, 7, nullptr);
    worksheet_write_number(sheet, 3, 0, 12, nullptr);
    worksheet_write_number(sheet, 3, 1, 50, nullptr);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    editor_support::place(import_test::Q_COLUMN, 0);
    // The keys are the menu option, the file name with Enter, and y for the question that follows;
    // ran_to_end would give false if one more were needed.
    feed_text("2QUIZ.XLSX\ry");
    ASSERT_TRUE(ran_to_end([] { import_scores(fixture::storage, import_test::Q_COLUMN); }));
    // Entries are compared as stored, set to the right in six characters. The students are found
    // by I.D., so each score is checked against the row of its owner.
    EXPECT_EQ(fixture::cell(0, import_test::Q_COLUMN), "  42.5");
    EXPECT_EQ(fixture::cell(1, import_test::Q_COLUMN), "      ");
    EXPECT_EQ(fixture::cell(2, import_test::Q_COLUMN), "    50");
}
