#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "import/csv.h"
#include "import/import_file.h"
#include "import/line_check.h"

namespace {

std::vector<std::string> texts(const std::vector<ImportLine>& lines) {
    std::vector<std::string> out;
    for (const ImportLine& line : lines) out.push_back(line.text);
    return out;
}

}  // namespace

TEST(ImportName, DosFormWithLinuxSeparators) {
    struct Case {
        const char* typed;
        bool valid;
    } cases[] = {
        {"CLASS.TXT", true},       {"class.csv", true},       {"ROSTER", true},
        {"dir/sub\\ROSTER.C", true}, {"/tmp/a.txt", true},     {"12345678.abc", true},
        {"123456789.abc", false},  {"ROSTER.TEXT", false},    {"ROSTER.", false},
        {"my-list.txt", false},    {"a_b.txt", false},        {"A.B.C", false},
        {"C:ROSTER.TXT", false},   {"../ROSTER.TXT", false},  {"", false},
        {"name with.txt", false},  {"abcdefghijklmnopqrstuvwx.z", false},
        {"dir1/dir2/dir3/dir4/a.cs", true},
    };
    for (const Case& c : cases) EXPECT_EQ(import_name_valid(c.typed), c.valid) << c.typed;
    EXPECT_EQ(import_path("Dir\\Sub/Roster.csv"), "Dir/Sub/Roster.csv");
}

TEST(ImportDataLines, LineEndsControlCharactersAndTheEndOfTheData) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"\"A\"\n\"B\"\n", {"\"A\"", "\"B\""}},
        {"\"A\"\r\n\"B\"\r\n", {"\"A\"", "\"B\""}},
        {"\"A\"\r\"B\"\r", {"\"A\"", "\"B\""}},
        {"\"A\"\r\r\n\"B\"\r\r\n", {"\"A\"", "\"B\""}},   // CR LF through a text stream
        {"\"A\"\r\r\"B\"\r", {"\"A\""}},                    // two lone CRs: an empty line
        {"\"A\"\n\"B\"", {"\"A\"", "\"B\""}},                  // no line end at the end
        {"\"A\"\n\n\"B\"\n", {"\"A\""}},                       // an empty line ends the data
        {"\"A\"\r\n\r\n\"B\"\r\n", {"\"A\""}},
        {"\"A\"\tcomment\n\x1A", {"\"A\""}},                   // cut at a control character
        {"\xEF\xBB\xBF\"Zo\xC3\xAB\"\n", {"\"Zoe\""}},         // byte-order mark skipped
        {"\"A\"\n\xEF\xBB\xBF\"B\"\n", {"\"A\"", "?\"B\""}},  // only at the start
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(import_data_lines(c.bytes)), c.lines) << c.bytes;
}

TEST(ImportDataLines, OverlongLinesAreMarkedAfterFolding) {
    std::string fits(IMPORT_LINE_MAX, 'x');
    std::string accented;
    for (int i = 0; i < IMPORT_LINE_MAX; ++i) accented += "\xC3\xA9";  // é: two bytes, one character
    std::vector<ImportLine> lines =
        import_data_lines(fits + "\n" + fits + "y\n" + accented + "\n" + std::string(100000, 'z') + "\n\"B\"\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_FALSE(lines[0].too_long);
    EXPECT_TRUE(lines[1].too_long);
    EXPECT_FALSE(lines[2].too_long);
    EXPECT_EQ(lines[2].text, std::string(IMPORT_LINE_MAX, 'e'));
    EXPECT_TRUE(lines[3].too_long);
    EXPECT_FALSE(lines[4].too_long);
}

TEST(CsvFields, QuotedAndUnquotedFields) {
    using Fields = std::vector<std::string>;
    struct Case {
        const char* line;
        std::optional<Fields> fields;
    } cases[] = {
        {"\"SMITH, JOHN\",34562", Fields{"SMITH, JOHN", "34562"}},
        {"SMITH JOHN,89", Fields{"SMITH JOHN", "89"}},
        {"\"O\"\"NEIL, PAT\",\"B+\"", Fields{"O\"NEIL, PAT", "B+"}},
        {"ONE", Fields{"ONE"}},
        {"a,,", Fields{"a", "", ""}},
        {"\"\",\"\"", Fields{"", ""}},
        {"O\"NEIL,7", Fields{"O\"NEIL", "7"}},  // a quote inside an unquoted field is text
        {"\"open,7", std::nullopt},
        {"\"SMITH\" JOHN,7", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(csv_fields(c.line), c.fields) << c.line;
}

TEST(CheckImportLine, FieldsAndMessagesByForm) {
    fixture::reset();
    const ImportForm NAMES = ImportForm::NAMES_ONLY, IDS = ImportForm::NAMES_AND_IDS;
    const ImportForm BY_NAME = ImportForm::SCORES_BY_NAME, BY_ID = ImportForm::SCORES_BY_ID;
    const std::string quotes = "Invlaid number of quotes.", id = "Invalid I.D. length.",
                      name = "Invalid name length.", length = "invalid score length (5 characters max)";
    struct Case {
        ImportForm form;
        bool letter_column;
        const char* line;
        std::vector<std::string> messages;
        std::string first = "", second = "";
        MixedEntry mixed = MixedEntry::NONE;
    } cases[] = {
        {NAMES, false, "\"SMITH, JOHN\"", {}, "SMITH, JOHN"},
        {NAMES, false, "\"SMITH, JOHN\",34562", {}, "SMITH, JOHN"},  // outside the quotes: not examined
        {NAMES, false, "SMITH JOHN", {}, "SMITH JOHN"},
        {NAMES, false, "\"SMITH\",\"JOHN\"", {quotes}},
        {NAMES, false, "SMITH, JOHN", {quotes}},
        {NAMES, false, "\"ABCDEFGHIJKLMNOPQRSTU\"", {name}},
        {IDS, false, "\"SMITH, JOHN\",\"34562\"", {}, "SMITH, JOHN", "34562"},
        {IDS, false, "\"SMITH, JOHN\",34562", {}, "SMITH, JOHN", "34562"},
        {IDS, false, "\"SMITH, JOHN\",\"345678\"", {id}},
        {IDS, false, "\"ABCDEFGHIJKLMNOPQRSTU\",\"345678\"", {id, name}},
        {IDS, false, "\"A\",\"1\",\"2\"", {quotes}},
        {IDS, false, "\"SMITH, JOHN\"", {quotes}},
        {BY_NAME, false, "\"smith, john\",\"89\"", {}, "smith, john", "89"},
        {BY_NAME, false, "\"smith, john\",\"123456\"", {length}},
        {BY_NAME, false, "\"smith, john\",\"x\"", {"invalid grade for this column"}},
        {BY_NAME, false, "\"smith, john\",\"B+\"", {}, "smith, john", "B+", MixedEntry::LETTER_INTO_NUMBERS},
        {BY_NAME, false, "\"smith, john\",\"\"", {}, "smith, john", ""},
        {BY_NAME, true, "\"smith, john\",\"b\"", {"invalid letter grade"}},
        {BY_NAME, true, "\"smith, john\",\"B+x\"", {"invalid letter grade"}},
        {BY_NAME, true, "\"smith, john\",\"F-\"", {"invalid letter grade"}},
        {BY_NAME, true, "\"smith, john\",B+", {}, "smith, john", "B+"},
        {BY_NAME, true, "\"smith, john\",45", {}, "smith, john", "45", MixedEntry::NUMBER_INTO_LETTERS},
        {BY_NAME, true, "\"ABCDEFGHIJKLMNOPQRSTU\",\"x\"", {name}},  // no score check after a failed one
        {BY_ID, false, "\"345\",\"89\"", {}, "345", "89"},
        {BY_ID, false, "345,89", {}, "345", "89"},
        {BY_ID, false, "\"345678\",\"89\"", {id}},
        {BY_ID, false, "\"ABCDEFGHIJKLMNOPQRSTU\",\"89\"", {id}},
    };
    for (const Case& c : cases) {
        LineCheck check = check_import_line({c.line}, {c.form, 5, c.letter_column});
        std::vector<std::string> messages;
        for (const CheckMessage& message : check.messages) messages.push_back(message.text);
        EXPECT_EQ(messages, c.messages) << c.line;
        if (!c.messages.empty()) continue;
        EXPECT_EQ(check.first, c.first) << c.line;
        EXPECT_EQ(check.second, c.second) << c.line;
        EXPECT_EQ(check.mixed, c.mixed) << c.line;
    }
}

TEST(CheckImportLine, MessagesStandOnTheirRowsAndALongLineHasItsOwn) {
    fixture::reset();
    LineCheck check = check_import_line({"\"ABCDEFGHIJKLMNOPQRSTU\",\"345678\""}, {ImportForm::NAMES_AND_IDS, 5, false});
    ASSERT_EQ(check.messages.size(), 2u);
    EXPECT_EQ(check.messages[0].row, 9);
    EXPECT_EQ(check.messages[1].row, 10);
    check = check_import_line({"\"A\"", true}, {ImportForm::NAMES_ONLY, 0, false});
    ASSERT_EQ(check.messages.size(), 1u);
    EXPECT_EQ(check.messages[0].row, 8);
    EXPECT_STREQ(check.messages[0].text, "Line too long (254 characters max).");
}

TEST(EntryForScore, ConversionsBetweenNumbersAndLetters) {
    fixture::reset();
    struct Case {
        const char* score;
        bool letter_column;
        double base;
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
        {"", true, -1.0, 0, " "},           {"  ", false, 0, 50, " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry_for_score(c.score, c.letter_column, c.base, c.max), c.entry) << c.score << " " << c.base;
}
