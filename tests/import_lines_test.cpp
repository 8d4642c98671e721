/*
 * Checks how the bytes of an import file become the fields a gradesheet stores, mostly with tables
 * of cases run through one loop. The early tests take one step each: is it text, how is it cut
 * into numbered lines and folded to plain letters, which character separates the fields. The cases
 * for whole files then join the steps through read_as: the layout is read from all lines first,
 * and each line is checked against it afterwards. The last two tests turn a score into an entry
 * for its column and end a file read by a signal.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "files_support.h"
#include "fixture.h"
#include "import/check_pass.h"
#include "import/csv.h"
#include "import/import_file.h"
#include "import/line_check.h"
#include "import/table.h"
#include "screen/session_end.h"

using namespace importer;
using namespace model;


TEST(ImportName, AnyLinuxPathOfUpTo58CharactersWithoutControlCharacters) {
    struct Case {
        std::string typed;
        bool valid;
    } cases[] = {
        {"CLASS.TXT", true},          {"class-list.csv", true},        {"roster 2026.csv", true},
        {"grades.fods", true},        {"../lists/7B.roster.csv", true}, {"/tmp/a", true},
        {std::string(58, 'x'), true}, {std::string(59, 'x'), false},   {"", false},
        {"tab\there.csv", false},     {"del\x7f.csv", false},
    };
    for (const Case& c : cases) EXPECT_EQ(import_name_valid(c.typed), c.valid) << c.typed;
}

TEST(ImportDataLines, LineEndsEmptyLinesAndTheirNumbers) {
    using Lines = std::vector<std::pair<int, std::string>>;
    struct Case {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"\"A\"\n\"B\"\n", {{1, "\"A\""}, {2, "\"B\""}}},
        {"\"A\"\r\n\"B\"\r\n", {{1, "\"A\""}, {2, "\"B\""}}},
        {"\"A\"\r\"B\"\r", {{1, "\"A\""}, {2, "\"B\""}}},
        {"\"A\"\r\r\n\"B\"\r\r\n", {{1, "\"A\""}, {2, "\"B\""}}},  // CR LF through a text stream
        {"\"A\"\n\"B\"", {{1, "\"A\""}, {2, "\"B\""}}},            // no line end at the end
        {"\n\"A\"\n\n  \r\n\"B\"\n\n", {{2, "\"A\""}, {5, "\"B\""}}},  // empty lines skipped, numbers kept
        {"\"A\"\r\r\"B\"\r", {{1, "\"A\""}, {3, "\"B\""}}},        // two lone CRs: an empty line
        {"\"A\"\tcomment\x01\n\x1A", {{1, "\"A\"\tcomment\x01"}}}, // control characters kept, DOS end skipped
        {"\"A\"\x1A", {{1, "\"A\""}}},
        {"", {}},
        {"\n\r\n", {}},
    };
    for (const Case& c : cases) {
        Lines lines;
        for (const ImportLine& line : import_data_lines(c.bytes)) lines.emplace_back(line.number, line.text);
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
}

TEST(ImportDataLines, EachLineUtf8OrElseWindows1252OrCodePage437Folded) {
    // Some literals are split, as in "\xC3\x85" "berg", because a hex escape takes in every hex
    // digit that follows, and b and e are such digits.
    struct Case {
        const char* what;
        // UTF-8 is accepted or refused for a whole line. "Zo\xC3\xAB M\xFC" is not valid because
        // of its last byte, so C3 and AB are read as two Windows-1252 characters and give A and a
        // double quote, not an e. In such lines the neighbours of a byte matter: 0x94 between the
        // letters of "Sch\x94n" is an o of code page 437, while after Pat and before a blank it is
        // a closing quote.
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8", "M\xC3\xBCller, Zo\xC3\xAB", "Muller, Zoe"},
        {"UTF-8, byte-order mark", "\xEF\xBB\xBF\xC3\x85" "berg", "Aberg"},
        {"UTF-8, decomposed", "Zoe\xCC\x88", "Zoe"},
        {"UTF-8, no Latin letter", "\xE2\x82\xAC" "5", "?5"},
        {"UTF-8, typographic", "O\xE2\x80\x99" "Brien \xE2\x80\x9CPat\xE2\x80\x9D Smith\xE2\x80\x93Jones\xC2\xA0",
         "O'Brien \"Pat\" Smith-Jones "},
        {"UTF-8, ligatures", "Strau\xC3\x9F \xC3\x86sa \xC3\xA6 \xC3\x98ye \xC5\x92uvre", "Strauss AEsa ae Oye OEuvre"},
        {"Windows-1252", "M\xDCLLER, ZO\xCB;Fran\xE7ois", "MULLER, ZOE;Francois"},
        {"Windows-1252, 128 to 159", "\x8A\x8E\x9A\x9E\x9F\x80\x81", "SZszY??"},
        {"Windows-1252, typographic", "O\x92" "Brien, Smith\x96Jones, Nguyen\xA0, Strau\xDF",
         "O'Brien, Smith-Jones, Nguyen , Strauss"},
        // Not UTF-8 as a whole line: its bytes are Windows-1252.
        {"ill-formed UTF-8", "Zo\xC3\xAB M\xFC", "ZoA\" Mu"},
        {"UTF-8 truncated", "Zo\xC3", "ZoA"},
        {"code page 437", "M\x9ALLER, ZOE", "MULLER, ZOE"},
        {"code page 437, lower case", "M\x81ller, Sch\x94n, Fran\x87ois", "Muller, Schon, Francois"},
        {"code page 437, at a word's end", "Jos\x82, Ren\x82", "Jose, Rene"},
        {"Windows-1252 quotes and dashes after letters", "Pat\x94 Smith\x96 \x84Jo\x93", "Pat\" Smith- \"Jo\""},
    };
    for (const Case& c : cases) {
        std::vector<ImportLine> lines = import_data_lines(c.bytes);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0].text, c.text) << c.what;
    }
    // One Windows-1252 line leaves the UTF-8 lines of the file as they are.
    std::vector<ImportLine> mixed = import_data_lines("M\xC3\xBCller, Zoe\nM\xFCller, Max\n\xC3\x85" "berg\n");
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[0].text, "Muller, Zoe");
    EXPECT_EQ(mixed[1].text, "Muller, Max");
    EXPECT_EQ(mixed[2].text, "Aberg");
}

std::string utf16(std::u16string_view text, bool big_endian) {
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        // U+00FC becomes the bytes 00 FC with the high byte first and FC 00 with the low byte
        // first. The braces build the string from a list of characters, so a zero byte is kept.
        char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(ImportDataLines, Utf16WithItsByteOrderMark) {
    for (bool big_endian : {false, true}) {
        // U+1F600 takes two UTF-16 units, a surrogate pair, but must come out as a single question
        // mark.
        std::string bytes = utf16(u"Name\tID\r\nM\u00fcller, Zo\u00eb\t123\r\n\U0001F600x\r\n", big_endian);
        std::vector<ImportLine> lines = import_data_lines(bytes);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].text, "Name\tID");
        EXPECT_EQ(lines[1].text, "Muller, Zoe\t123");
        EXPECT_EQ(lines[2].text, "?x");
    }
}

TEST(ImportDataLines, BinaryFilesAreNoText) {
    struct Case {
        const char* what;
        // Where the bytes contain a NUL the length is given, since a string made from a bare
        // literal would end there and the NUL would not be tested.
        std::string bytes;
        // Tabs, line ends and a closing 0x1A do not make a file binary, nor does one stray control
        // character in a long line. The opening bytes of a PDF do, although they are readable.
        bool binary;
    } cases[] = {
        {"workbook (ZIP)", std::string("PK\x03\x04\x14\x00\x06\x00", 8) + "[Content_Types].xml", true},
        {"empty ZIP", "PK\x05\x06", true},
        {"old workbook", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", true},
        {"PDF", "%PDF-1.7\n", true},
        {"a NUL byte", std::string("Adams\0Ann\n", 10), true},
        {"program", "\x7f" "ELF\x02\x01\x01\x03\x04\x05\x06\x07", true},
        {"CSV with tabs and CR LF", "Name\tID\r\nAdams\t1\r\n\x1A", false},
        {"Windows-1252", "M\xDCLLER;\x93Zo\x94\n", false},
        {"one stray control character", "\"A\"\x01comment and a long line of text after it, as files have\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_binary(c.bytes), c.binary) << c.what;
}

TEST(ImportDataLines, LongLinesAreMarkedAfterFolding) {
    std::string fits(IMPORT_LINE_MAX, 'x');
    std::string accented;
    // This line has twice IMPORT_LINE_MAX bytes but exactly IMPORT_LINE_MAX characters once
    // folded, so it is not too long: the length is measured after folding.
    for (int i = 0; i < IMPORT_LINE_MAX; ++i) accented += "\xC3\xA9";  // é: two bytes, one character
    std::vector<ImportLine> lines =
        import_data_lines(fits + "\n" + fits + "y\n" + accented + "\n" + std::string(200000, 'z') + "\n\"B\"\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_FALSE(lines[0].too_long);
    EXPECT_TRUE(lines[1].too_long);
    EXPECT_FALSE(lines[2].too_long);
    EXPECT_EQ(lines[2].text, std::string(IMPORT_LINE_MAX, 'e'));
    EXPECT_TRUE(lines[3].too_long);
    EXPECT_FALSE(lines[4].too_long);
    // The program's own export of 200 columns is far shorter than a line may be.
    static_assert(IMPORT_LINE_MAX >= 1450);
    static_assert(IMPORT_FILE_MAX < 16 * 1024 * 1024);
}

TEST(CsvFields, QuotedAndUnquotedFieldsAtTheSeparator) {
    using Fields = std::vector<std::string>;
    struct Case {
        const char* line;
        char separator;
        // No value means the line is malformed: a quote left open, or anything but blanks between
        // a closing quote and the separator. An empty field is a value, so a,, gives three fields,
        // the last two empty.
        std::optional<Fields> fields;
    } cases[] = {
        {"\"SMITH, JOHN\",34562", ',', Fields{"SMITH, JOHN", "34562"}},
        {"SMITH JOHN,89", ',', Fields{"SMITH JOHN", "89"}},
        {"\"O\"\"NEIL, PAT\",\"B+\"", ',', Fields{"O\"NEIL, PAT", "B+"}},
        {"ONE", ',', Fields{"ONE"}},
        {"a,,", ',', Fields{"a", "", ""}},
        {"\"\",\"\"", ',', Fields{"", ""}},
        {"O\"NEIL,7", ',', Fields{"O\"NEIL", "7"}},  // a quote inside an unquoted field is text
        {"\"open,7", ',', std::nullopt},
        {"\"SMITH\" JOHN,7", ',', std::nullopt},
        {"301, \"Adams, Ann\" ,7", ',', Fields{"301", "Adams, Ann", "7"}},  // blanks around quotes
        {"Muller Zoe;00123", ';', Fields{"Muller Zoe", "00123"}},
        {"\"Smith; J\";\"a,b\";7", ';', Fields{"Smith; J", "a,b", "7"}},
        {"MULLER, ZOE\t00123", '\t', Fields{"MULLER, ZOE", "00123"}},
        {"\"A\",7", ';', std::nullopt},  // a comma after a quoted field is no separator here
    };
    for (const Case& c : cases) EXPECT_EQ(csv_fields(c.line, c.separator), c.fields) << c.line;
}

TEST(FindSeparator, TheCountThatIsTheSameOnMostLinesThenTheCleanerFields) {
    using Lines = std::vector<std::string_view>;
    struct Case {
        // The lines with Smith, Lee and Ng have one semicolon each, but one, one and no commas
        // outside quotes, so the semicolon wins. In the list with a title, three of four lines
        // have one semicolon, which outweighs the comma of the first. Semicolons inside quotes
        // carry no weight: "A;B;C",1 gives the comma.
        Lines lines;
        char separator;
    } cases[] = {
        {{"\"SMITH, JOHN\",34562"}, ','},
        {{"\"Last name\";\"First name\";\"Student ID\""}, ';'},
        {{"\"MULLER, ZOE\"\t00123"}, '\t'},
        {{"\"A;B;C\",1"}, ','},
        {{"a;b,c"}, ','},
        {{"a;b\tc"}, '\t'},
        {{"SMITH"}, ','},
        {{""}, ','},
        {{"Name\tID\tE-mail, school"}, '\t'},
        // A spreadsheet quotes only fields that hold the separator.
        {{"Smith, John;34562", "Lee, Kim;1001", "Ng;7"}, ';'},
        {{"Adams, Ann;87,5", "Baker, Bo;90"}, ';'},
        // The first line alone would give the comma.
        {{"Title, of the list", "Adams;1", "Baker;2", "Chen;3"}, ';'},
        {{"34562,\"SMITH, JOHN\"", "76832,\"JONES, MARY\""}, ','},
    };
    for (const Case& c : cases) EXPECT_EQ(find_separator(c.lines), c.separator) << c.lines.front();
}

namespace {

// The key and description of the column that gets the scores, then the gradesheet's other columns.
// The others are there so that a header naming one of them is not taken for a score column of T-1.
const ColumnNames UNIT_TEST{"T-1", "Unit test", {{"Q-1", "Quiz 1"}, {"Q-2", "Quiz two"}}};

// What the import reads from a file: per data line "first|second" (names
// only: "first"), "+" when the name was shortened, "(marked)" for a code
// in place of a score; "N: reason" for a skipped line N; or the file's
// problem, or the columns the user is asked to choose from.
std::vector<std::string> read_as(ImportForm form, std::string_view bytes, const ColumnNames& column = UNIT_TEST) {
    FileLayout file = read_file_layout(import_data_lines(bytes), form, column);
    if (file.result != LayoutRead::READ) return {"problem: " + file.result.reason};
    // More than one column could hold the scores and none is named for this one. The user has to
    // choose, so no line is read yet; the indexes are turned into header texts for the comparison.
    if (!file.layout.score_choices.empty()) {
        std::string choices = "choose:";
        for (int column : file.layout.score_choices) choices += " " + file.layout.headers[column];
        return {choices};
    }
    std::vector<std::string> read;
    for (const ImportLine& line : file.lines) {
        // 5 is the width of the I.D. field, the number in the expected reasons: 12345 is taken,
        // 123456 is refused.
        LineCheck check = check_import_line(line, {form, 5, false, file.layout});
        // Lines such as Average or Points Possible are neither data nor errors. They leave no
        // trace in the result, so no case expects a reason for them.
        if (check.statistics) continue;
        if (check.result != LineRead::TAKEN) {
            read.push_back(std::to_string(line.number) + ": " + check.result.reason);
            continue;
        }
        std::string fields = check.first;
        if (form != ImportForm::NAMES_ONLY) fields += "|" + check.second;
        read.push_back(fields + (check.shortened ? " +" : "") + (check.marked ? " (marked)" : ""));
    }
    return read;
}

}  // namespace

TEST(ImportReading, EveryFileShapeToTheFieldsStoredOrTheLinesReason) {
    fixture::reset();
    // The form decides what first and second hold, whatever the order in the file: 34562,"SMITH,
    // JOHN" under NAMES_AND_IDS gives SMITH, JOHN|34562. With SCORES_BY_ID the first is the I.D.
    // and names in the file are passed over.
    const ImportForm NAMES = ImportForm::NAMES_ONLY, IDS = ImportForm::NAMES_AND_IDS;
    const ImportForm BY_NAME = ImportForm::SCORES_BY_NAME, BY_ID = ImportForm::SCORES_BY_ID;
    using Read = std::vector<std::string>;
    struct Case {
        const char* what;
        // A header with the column's own description or key wins over a general one:
        // Name,Score,Unit test takes the 2 of Adams,1,2. A header that belongs to another column
        // is ruled out, so Quiz 3, Unit 4 and Quiz two leave the first two to choose from.
        ImportForm form;
        // A name with its comma unquoted splits into one field too many and is joined again: 301,
        // Adams, Ann gives Adams, Ann|301. With two fields too many, as in O'Brien, Pat, Jo,5, the
        // line is refused.
        std::string bytes;
        // A score has to fit in 5 characters. Decimals are rounded off to get there, 87.256 to
        // 87.26 and 100.00 to 100.0, while 8.50 stays as it is; 123456 has none to give up and is
        // refused. A decimal comma is taken as a point when something else separates the fields:
        // 87,5 in a file with semicolons is 87.5.
        Read read;
        // The cases that set their own column give it an empty or blank description, which must
        // not match an empty header: Name,,Points takes the 8 under Points.
        ColumnNames column = UNIT_TEST;
    } cases[] = {
        // The score column: named, the only one left, chosen, or refused.
        {"grade level is no score", BY_ID,
         "Student Number,Last Name,First Name,Grade,Homeroom,Unit 3 Test\n1001,Adams,Ann,7,7B,88\n1002,Baker,Bo,8,7B,\n",
         {"1001|88", "1002|"}},
        {"the column's description wins", BY_NAME, "Name,Score,Unit test\nAdams,1,2\n", {"Adams|2"}},
        {"the column's key, any case", BY_NAME, "Name,t-1,Points\nAdams,1,2\n", {"Adams|1"}},
        {"another column's description", BY_NAME, "Name,Quiz 1\nAdams,9\n",
         {"problem: No column of the file holds scores for T-1. 'Quiz 1' is the column Q-1 of the gradesheet."}},
        {"no score at all", BY_ID, "ID,Name,E-mail,Date,Total,Points Possible\n1,Adams,a@b,1/2,9,9\n",
         {"problem: No column of the file holds scores for T-1. Head the column with T-1 or Score."}},
        {"several candidates", BY_ID, "ID,Name,Quiz 3,Unit 4,Quiz two\n1,A,2,3,4\n", {"choose: Quiz 3 Unit 4"}},
        {"several score headers", BY_ID, "ID,Score,Points\n1,2,3\n", {"choose: Score Points"}},
        // Blanks around fields, inner runs of blanks, LAST, FIRST.
        {"blanks around fields", IDS, "301  ,Lee   ,Kim   \n", {"Lee, Kim|301"}},
        {"blanks after the commas", IDS, "301, Adams, Ann\n", {"Adams, Ann|301"}},
        {"quoted, blanks inside", IDS, "\"  Lee ,   Kim  Jo \",\" 301 \"\n", {"Lee, Kim Jo|301"}},
        {"names only, unquoted comma", NAMES, "Lee, Kim\nAdams,Ann\n", {"Lee, Kim", "Adams, Ann"}},
        {"names only from names and I.D.s", NAMES, "\"Lee, Kim\",\"301\"\n302,\"Ng, Al\"\n", {"Lee, Kim", "Ng, Al"}},
        // Separator and order from the whole file.
        {"semicolon, names with commas", IDS, "Smith, John;34562\nLee, Kim;1001\n",
         {"Smith, John|34562", "Lee, Kim|1001"}},
        {"I.D. first", IDS, "34562,\"SMITH, JOHN\"\n76832,\"JONES, MARY\"\n",
         {"SMITH, JOHN|34562", "JONES, MARY|76832"}},
        {"I.D. first, every field quoted", IDS, "\"34562\",\"SMITH, JOHN\"\n", {"SMITH, JOHN|34562"}},
        {"score first", BY_NAME, "89,\"SMITH, JOHN\"\n", {"SMITH, JOHN|89"}},
        {"scores by name, unquoted comma", BY_NAME, "Smith, John, 89\nLee, Kim,\n\"Ng, Al\",7,\nOrr,x\n",
         {"Smith, John|89", "Lee, Kim|", "Ng, Al|7", "4: 'x' is not a score"}},
        // Character sets.
        {"Windows-1252 punctuation", NAMES, "O\x92" "Brien, Pat\nSmith\x96Jones, Al\nNguyen\xA0, Thi\nStrau\xDF, Eva\n",
         {"O'Brien, Pat", "Smith-Jones, Al", "Nguyen, Thi", "Strauss, Eva"}},
        {"code page 437", NAMES, "M\x9ALLER, ZOE\r\nSCH\x99N, ANN\r\n", {"MULLER, ZOE", "SCHON, ANN"}},
        {"one Windows-1252 line in UTF-8", NAMES, "M\xC3\xBCller, Zoe\nM\xFCller, Max\n",
         {"Muller, Zoe", "Muller, Max"}},
        {"UTF-16", IDS, utf16(u"Name\tID\r\nM\u00fcller, Zo\u00eb\t123\r\n", false), {"Muller, Zoe|123"}},
        // Score texts.
        {"scores as files write them", BY_NAME,
         "Name;Score\nAdams;87,5\nBaker; 90 % \nChen;100.00\nDiaz;ex\nEvans;\xE2\x80\x94\nFox;87.256\nGray;N/a\nHill;Abs\n"
         "Ives;inc\nJay;b+\nKay;123456\nLow;x\n",
         {"Adams|87.5", "Baker|90", "Chen|100.0", "Diaz| (marked)", "Evans| (marked)", "Fox|87.26", "Gray| (marked)",
          "Hill| (marked)", "Ives| (marked)", "Jay|B+", "12: the score '123456' is longer than 5 characters",
          "13: 'x' is not a score"}},
        {"a decimal comma needs another separator", BY_NAME, "\"Adams\",\"87,5\"\n", {"1: '87,5' is not a score"}},
        // Long names and I.D.s.
        {"long names shortened", NAMES,
         "\"Vanderbilt-Whitmore, Alexandra\"\n\"Smith, Mary Ann Elizabeth\"\n\"Montgomery-Wellington, Jo\"\n"
         "Alexandria Constantinople\n",
         {"Vanderbilt-Whitmo, A +", "Smith, M A E +", "Montgomery-Wellin, J +", "Alexandria Constanti +"}},
        {"long I.D.", IDS, "\"Lee, Kim\",123456\n\"Ng, Al\",12345\n",
         {"1: I.D. 123456 is longer than the I.D. field (5)", "Ng, Al|12345"}},
        {"long I.D., by I.D.", BY_ID, "123456,7\n", {"1: I.D. 123456 is longer than the I.D. field (5)"}},
        // Lines the import cannot take are skipped with their reason.
        {"bad lines", IDS, "\"Lee, Kim\",1\n\"open,2\nA\x01,3\n\"A\",\"B\",\"C\",4\nO'Brien, Pat, Jo,5\n",
         {"Lee, Kim|1", "2: a double quote is not closed", "3: a control character (code 1)",
          "4: 4 fields, 2 expected; a name with a comma must be in double quotes",
          "5: 4 fields, 2 expected; a name with a comma must be in double quotes"}},
        {"a line too long", NAMES, "Adams\n" + std::string(70000, 'x') + "\n",
         {"Adams", "2: the line is longer than 65536 characters"}},
        // Headers.
        {"underscore", IDS, "student_id;Nachname;Vorname\n1;M\xC3\xBCller;Zo\xC3\xAB\n", {"Muller, Zoe|1"}},
        {"ID#, French", IDS, "ID#,Nom,Pr\xC3\xA9nom\n2,Dubois,Fran\xC3\xA7ois\n", {"Dubois, Francois|2"}},
        {"Student No.", IDS, "Student No.\tName\n3\tAdams\n", {"Adams|3"}},
        {"Student #", IDS, "Name,Student #\nAdams,4\n", {"Adams|4"}},
        {"German", IDS, "Sch\xC3\xBCler-ID;Name\n5;Adams\n", {"Adams|5"}},
        {"Num\xC3\xA9ro", IDS, "Num\xC3\xA9ro;Nom\n6;Adams\n", {"Adams|6"}},
        {"a table's name unquoted", IDS, "Name,ID\nLee, Kim,1001\n\"Ng, Al\",1002\nOrr, Bo, Jo,1003\n",
         {"Lee, Kim|1001", "Ng, Al|1002", "4: 4 fields, 2 expected; a name with a comma must be in double quotes"}},
        {"a title above the header row", IDS, "Class list 7B\n\nName,ID\n\"Adams, Ann\",7\n", {"Adams, Ann|7"}},
        {"a title with empty fields", IDS, "Period 3;;\nName;ID;\nAdams;8;\n", {"Adams|8"}},
        {"a number: no header row", IDS, "Name,123\n", {"Name|123"}},
        {"a blank last header", IDS, "Name,ID, \nAdams,7\n", {"Adams|7"}},
        {"a blank last header is no column", BY_ID, "ID,Quiz 3, \n1,7\n", {"1|7"}},
        // A column without a description: no empty field names it.
        {"an empty first score, no description", BY_NAME, "Adams,\nBaker,9\n", {"Adams|", "Baker|9"}, {"T-1", ""}},
        {"an empty header, no description", BY_NAME, "Name,,Points\nAdams,,8\n", {"Adams|8"}, {"T-1", "    "}},
        {"only words it does not know: data", NAMES, "Adams\nBaker\n", {"Adams", "Baker"}},
        // The program's own export, and a learning platform's Points Possible line.
        {"own export", BY_ID,
         "\"ID\",\"Name\",\"Unit test\",\"Total\",\"Est.\",\"Letter\"\r\n\"1001\",\"Adams, Ann\",88,88.0,88.0,\"B+\"\r\n"
         ",\"# of missing grades\",0,0,0,\r\n,\"Average\",88.0,88.0,88.0,\"B+\"\r\n,\"Median\",88.0,,,\r\n"
         ",\"Standard Deviation\",0.0,,,\r\n",
         {"1001|88"}},
        {"Points Possible", BY_NAME, "Student,ID,Unit 3 Test\n    Points Possible,,100\n\"Adams, Ann\",1001,88\n",
         {"Adams, Ann|88"}},
        {"a learning platform's export", BY_NAME,
         "Student,ID,SIS User ID,SIS Login ID,Section,Quiz 9 (4412),Current Score,Final Score\n"
         "    Points Possible,,,,,10.00,,\n\"Adams, Ann\",77,1001,aa,7B,8.50,85,85\n",
         {"Adams, Ann|8.50"}},
        {"a remark in parentheses", IDS, "\"Full Name (Last, First)\",Student ID (school)\n\"Adams, Ann\",1001\n",
         {"Adams, Ann|1001"}},
        {"the column named with a remark", BY_ID, "ID,Quiz 3,Unit test (100 pts)\n1,2,3\n", {"1|3"}},
        {"dates, maxima and averages of a platform", BY_ID,
         "ID,Name,Unit test\nDate,,1/2\nPoints,,100\n1,Adams,88\nClass Average,,88\n", {"1|88"}},
        {"only a header row", IDS, "Name,ID\n", {"problem: nothing to import: the file holds only a header row."}},
        {"no data", NAMES, ";;\n  \n", {"problem: nothing to import: the file holds no data."}},
    };
    for (const Case& c : cases) EXPECT_EQ(read_as(c.form, c.bytes, c.column), c.read) << c.what;
}

TEST(ImportReading, NamesAreTrimmedAndShortenedToFit) {
    struct Case {
        const char* name;
        const char* normal;
    } cases[] = {
        {"  Lee   ,  Kim  ", "Lee, Kim"}, {"Lee,Kim", "Lee, Kim"}, {"Lee ,", "Lee"},
        {", Kim", "Kim"},               {"Van  der   Berg", "Van der Berg"},
    };
    for (const Case& c : cases) EXPECT_EQ(normal_name(c.name), c.normal) << c.name;
    EXPECT_EQ(fit_name("Short, Name"), "Short, Name");
    // A name may have 20 characters. Here the 17 letters from A to q and the 3 characters of ", A"
    // fill it exactly.
    EXPECT_EQ(fit_name("Abcdefghijklmnopqrstuvwxyz, A"), "Abcdefghijklmnopq, A");
    EXPECT_EQ(fit_name("Garcia-Lopez, Maria Jose"), "Garcia-Lopez, M J");
    EXPECT_EQ(fit_name("Garcia-Lopezzz, Maria Jose"), "Garcia-Lopezzz, M J");
    // With both initials this would be 16 + 5 = 21 characters, one too many, so the second initial
    // goes and the surname stays whole. The name before it has 14 + 5 = 19 and keeps both.
    EXPECT_EQ(fit_name("Garcia-Lopezzzzz, Maria Jose"), "Garcia-Lopezzzzz, M");
}

TEST(EntryForScore, ConversionsBetweenNumbersAndLetters) {
    fixture::reset();
    struct Case {
        const char* score;
        bool letter_column;
        // In a letter column a number is measured against base: 45 of 50 is 90 percent and gives
        // B. A score already of the column's kind is not converted: 89 stays 89 and A- stays A-.
        // Letters take two characters, hence the blank after B.
        double base;
        // In a number column a letter becomes its share of max: B counts as 90 percent, so of 50
        // it is 45.0, and A+ of 9999 is 10298.97, rounded to 10299 to fit 5 characters. A number
        // is not held to the maximum: 88 of 50 stays.
        double max;
        const char* entry;
    } cases[] = {
        {"89", false, -1.0, 100, "89"},     {"B+", true, -1.0, 0, "B+"},
        {"45", true, 50, 0, "B "},          {"50", true, 50, 0, "A "},
        {"10", true, 50, 0, "F "},          {"0", true, 50, 0, "F "},
        {"B", true, 50, 0, "B "},           {"A-", true, 50, 0, "A-"},
        {"B", false, 0, 50, "45.0"},        {"A+", false, 0, 10, "10.3"},
        {"88", false, 0, 50, "88"},         {"A+", false, 0, 9999, "10299"},
        // A+ (103) of 970 is 999.1, five characters; of 971 it is 1000.13,
        // which keeps only its units.
        {"A+", false, 0, 970, "999.1"},     {"A+", false, 0, 971, "1000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry_for_score(c.score, c.letter_column, c.base, c.max), c.entry) << c.score << " " << c.base;
}

TEST(ReadImportFile, AnEndSignalStopsTheRead) {
    files_test::TempDir dir;
    files_test::write_bytes("big.csv", std::string(4 * 1024 * 1024, 'x'));
    // In a child, so that the signal received stays there.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The handlers must be in place before the signal is raised; by default SIGTERM would kill
        // the child and WIFEXITED below would be false. Raising it before the read keeps the
        // result independent of timing.
        screen::catch_end_signals();
        std::raise(SIGTERM);
        int status = 3;
        try {
            status = read_import_file("big.csv").result == FileRead::READ ? 1 : 2;
        } catch (const screen::SessionEnded& ended) {
            status = ended.signal == SIGTERM ? 0 : 4;
        }
        // The child must leave at once. Returning would carry on with the test run in a second
        // process and run the destructor of its copy of dir, which stands for the directory the
        // parent still uses.
        std::_Exit(status);
    }
    int wait_status = 0;
    ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
    ASSERT_TRUE(WIFEXITED(wait_status));
    EXPECT_EQ(WEXITSTATUS(wait_status), 0);
    // The parent got no signal and reads the same file through, so the file itself is not what
    // stopped the child.
    EXPECT_EQ(read_import_file("big.csv").result, FileRead::READ);
}
