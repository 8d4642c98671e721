/*
 * Checks the stages of an import with tables of cases: the file name, cutting the bytes into
 * numbered plain-text lines, finding the separator, splitting fields, recognising a header row,
 * checking one line and turning a score into an entry. The stages feed one another: find_separator
 * picks the character for read_layout, whose layout goes into CheckRules, and check_import_line
 * applies those rules to give either two strings or messages. The tests of the line check and of
 * the score conversion call fixture::reset first; the others need no model.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "import/csv.h"
#include "import/import_file.h"
#include "import/line_check.h"
#include "import/table.h"

using namespace importer;
using namespace model;


// The limit counts the whole path, so 58 characters pass and 59 fail. Spaces, slashes and any
// extension, or none, are accepted; an empty name, a tab and the delete character (127) are not.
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

// The bytes are read as UTF-8 only if all of them are well formed; otherwise every byte is one
// Windows-1252 character. Accented letters then lose their accents, combining marks vanish and
// what has no Latin letter becomes '?'. In the mixed case the lone FC forces the fallback, so C3
// AB is no longer one letter but two characters, giving 'A' and '?', and FC gives 'u'.
TEST(ImportDataLines, Utf8OrElseWindows1252WithAccentsFolded) {
    // Some literals are split in two, as before "berg" and "5", because a hex escape takes in
    // every hex digit that follows it.
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8", "M\xC3\xBCller, Zo\xC3\xAB", "Muller, Zoe"},
        {"UTF-8, byte-order mark", "\xEF\xBB\xBF\xC3\x85" "berg", "Aberg"},
        {"UTF-8, decomposed", "Zoe\xCC\x88", "Zoe"},
        {"UTF-8, no Latin letter", "\xE2\x82\xAC" "5", "?5"},
        {"Windows-1252", "M\xDCLLER, ZO\xCB;Fran\xE7ois", "MULLER, ZOE;Francois"},
        {"Windows-1252, 128 to 159", "\x8A\x8E\x9A\x9E\x9F\x80\x81", "SZszY??"},
        // One ill-formed sequence makes the whole file Windows-1252.
        {"mixed", "Zo\xC3\xAB M\xFC", "ZoA? Mu"},
        {"UTF-8 truncated", "Zo\xC3", "ZoA"},
        {"UTF-8 surrogate", "\xED\xA0\x80", "i??"},
    };
    for (const Case& c : cases) {
        std::vector<ImportLine> lines = import_data_lines(c.bytes);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0].text, c.text) << c.what;
    }
}

// The limit applies to characters after folding, not to bytes in the file. The accented line takes
// twice IMPORT_LINE_MAX bytes and still fits, while one extra 'y' is too much. An overlong line
// stays in the result with its mark, and the lines after it are read as usual.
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

// A quote has meaning only at the start of a field; there it protects separators, and a doubled
// quote stands for one. A separator at the end opens another empty field, so "a,," has three.
TEST(CsvFields, QuotedAndUnquotedFieldsAtTheSeparator) {
    using Fields = std::vector<std::string>;
    struct Case {
        const char* line;
        char separator;
        // No value means broken quoting: a quote left open, or text other than the given separator
        // after a closing quote. That differs from a list holding empty fields.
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
        {"Muller Zoe;00123", ';', Fields{"Muller Zoe", "00123"}},
        {"\"Smith; J\";\"a,b\";7", ';', Fields{"Smith; J", "a,b", "7"}},
        {"MULLER, ZOE\t00123", '\t', Fields{"MULLER, ZOE", "00123"}},
        {"\"A\",7", ';', std::nullopt},  // a comma after a quoted field is no separator here
    };
    for (const Case& c : cases) EXPECT_EQ(csv_fields(c.line, c.separator), c.fields) << c.line;
}

// Separators inside quotes are not counted: "A;B;C",1 has two semicolons, yet the comma wins with
// one. In MULLER, ZOE, tab, 00123 the comma and the tab stand at one each and the tab wins, which
// keeps an unquoted name whole. A line with no candidate gives a comma.
TEST(FindSeparator, MostFrequentOutsideQuotesTabThenCommaOnATie) {
    struct Case {
        const char* line;
        char separator;
    } cases[] = {
        {"\"SMITH, JOHN\",34562", ','},       {"\"Last name\";\"First name\";\"Student ID\"", ';'},
        {"\"MULLER, ZOE\"\t00123", '\t'},     {"Muller Zoe;00123", ';'},
        {"\"A;B;C\",1", ','},                 {"a;b,c", ','},
        {"a;b\tc", '\t'},                     {"SMITH", ','},
        {"MULLER, ZOE\t00123", '\t'},         {"", ','},
        {"Name\tID\tE-mail, school", '\t'},
    };
    for (const Case& c : cases) EXPECT_EQ(find_separator(c.line), c.separator) << c.line;
}

// A first line is a header row only if its fields read as headings; a number or broken quoting
// makes it data, with `table` false and no problem reported. A header row that lacks a needed
// column is still a table, but comes with a problem text. Headings match in either case, and a
// name may be one column or a last and first name pair; a last name alone is not enough.
TEST(ReadLayout, HeaderRowsTheirColumnsAndTheirProblems) {
    const ImportForm NAMES = ImportForm::NAMES_ONLY, IDS = ImportForm::NAMES_AND_IDS;
    // For the score forms the column's own key is the strongest sign: "name,score,q-1" picks index
    // 2, not 1. A single column left over after name and I.D. is taken too, whatever its heading.
    // Two equal candidates, such as Score and Grade, or Quiz 2 and Quiz 3, are refused instead of
    // guessed at.
    const ImportForm BY_NAME = ImportForm::SCORES_BY_NAME, BY_ID = ImportForm::SCORES_BY_ID;
    const ColumnNames quiz{"Q-1", "Quiz 1"};
    const std::string no_names = "The header row names no column of names (name, or last name and first name).";
    const std::string no_ids = "The header row names no column of I.D.s (id, student id, number).";
    const std::string no_scores = "The header row names no column of scores (score, or the column's key).";
    const std::string several = "Several columns could hold the scores: head one with the column's key.";
    struct Case {
        ImportForm form;
        const char* line;
        char separator;
        bool table;
        // Indexes count from 0 and -1 marks a column the header lacks. Left empty, the list tells
        // the loop to skip the comparison, as for data lines and problem cases.
        std::vector<int> columns = {};  // name, last, first, id, score
        std::string problem = "";
    } cases[] = {
        {IDS, "Name,ID", ',', true, {0, -1, -1, 1, -1}},
        {NAMES, "\"Full Name\"", ',', true, {0, -1, -1, -1, -1}},
        {IDS, "\"Last name\";\"First name\";\"Student ID\";\"Email\";\"Homeroom\";;", ';', true, {-1, 0, 1, 2, -1}},
        {IDS, "SURNAME\tGiven Name\tI.D.", '\t', true, {-1, 0, 1, 2, -1}},
        {IDS, "student number,student name", ',', true, {1, -1, -1, 0, -1}},
        {BY_ID, "\"Student ID\",\"Last name\",\"First name\",\"Quiz 1\"", ',', true, {-1, 1, 2, 0, 3}},
        {BY_NAME, "name,score,q-1", ',', true, {0, -1, -1, -1, 2}},   // the column's key wins
        {BY_NAME, "name,id,Points,homeroom", ',', true, {0, -1, -1, 1, 2}},
        {BY_NAME, "name,id,Result", ',', true, {0, -1, -1, 1, 2}},    // the only other column
        {BY_ID, "Quiz 1,Number", ',', true, {-1, -1, -1, 1, 0}},      // the description alone marks it
        // No header row: data.
        {IDS, "\"SMITH, JOHN\",\"34562\"", ',', false},
        {NAMES, "\"SMITH, JOHN\"", ',', false},
        {IDS, "Name,123", ',', false},                  // a number: data
        {NAMES, "Quiz 1", ',', false},                   // the description only counts for scores
        {NAMES, "\"open,Name", ',', false},
        // Header rows that lack what the form needs.
        {IDS, "Name,Email", ',', true, {}, no_ids},
        {NAMES, "Last name,ID", ',', true, {}, no_names},
        {BY_NAME, "ID,Score", ',', true, {}, no_names},
        {BY_ID, "ID,Name", ',', true, {}, no_scores},
        {BY_ID, "ID,Name,Quiz 2,Quiz 3", ',', true, {}, several},
        {BY_ID, "ID,Score,Grade", ',', true, {}, several},
    };
    for (const Case& c : cases) {
        LayoutOutcome outcome = read_layout(c.line, c.separator, c.form, quiz);
        EXPECT_EQ(outcome.layout.separator, c.separator) << c.line;
        EXPECT_EQ(outcome.layout.table, c.table) << c.line;
        EXPECT_EQ(outcome.problem, c.problem) << c.line;
        if (c.columns.empty()) continue;
        const ImportLayout& l = outcome.layout;
        EXPECT_EQ((std::vector<int>{l.name, l.last, l.first, l.id, l.score}), c.columns) << c.line;
    }
    // The two separators at the end make five fields, but empty headings there are dropped. The
    // length of `headers` is therefore the real column count.
    LayoutOutcome roster = read_layout("\"Last name\";\"First name\";\"Student ID\";;", ';', IDS, {});
    EXPECT_EQ(roster.layout.headers, (std::vector<std::string>{"Last name", "First name", "Student ID"}));
}

// Without a header row the fields are taken by position, and the form decides how many there must
// be: one for names only, two otherwise. Empty fields beyond that number are ignored, yet an empty
// score within it is kept: a name followed by a comma is a valid line with no score, while the
// name without the comma is one field short.
TEST(CheckImportLine, FieldsAndMessagesByForm) {
    fixture::reset();
    const ImportForm NAMES = ImportForm::NAMES_ONLY, IDS = ImportForm::NAMES_AND_IDS;
    const ImportForm BY_NAME = ImportForm::SCORES_BY_NAME, BY_ID = ImportForm::SCORES_BY_ID;
    const std::string quotes = "Invlaid number of quotes.", id = "Invalid I.D. length.",
                      name = "Invalid name length.", length = "invalid score length (5 characters max)",
                      comma = "a name with a comma must be in double quotes.";
    // `first` is the name, or the I.D. in the BY_ID form; `second` is the I.D. or the score.
    // Letter grades come back in capitals, but names keep their case.
    struct Case {
        ImportForm form;
        bool letter_column;
        std::string line;
        std::vector<std::string> messages;
        std::string first = "", second = "";
        // A letter in a number column, or a number in a letter column, is no error: the line
        // passes without messages and is only marked, as entry_for_score can convert either way.
        MixedEntry mixed = MixedEntry::NONE;
    } cases[] = {
        {NAMES, false, "\"SMITH, JOHN\"", {}, "SMITH, JOHN"},
        {NAMES, false, "\"SMITH, JOHN\",34562", {}, "SMITH, JOHN"},  // outside the quotes: not examined
        {NAMES, false, "SMITH JOHN", {}, "SMITH JOHN"},
        {NAMES, false, "\"SMITH\",\"JOHN\"", {"Line 4: 2 fields, 1 expected."}},
        {NAMES, false, "SMITH, JOHN", {"Line 4: 2 fields, 1 expected; " + comma}},
        {NAMES, false, "\"A\"\tcomment", {}, "A"},         // the design's form: cut at a control character
        {NAMES, false, "\"A\"\x01\"B\"", {}, "A"},
        {NAMES, false, "\"open", {quotes}},
        {NAMES, false, "\"ABCDEFGHIJKLMNOPQRSTU\"", {name}},
        {IDS, false, "\"SMITH, JOHN\",\"34562\"", {}, "SMITH, JOHN", "34562"},
        {IDS, false, "\"SMITH, JOHN\",34562", {}, "SMITH, JOHN", "34562"},
        {IDS, false, "\"SMITH, JOHN\",\"345678\"", {id}},
        {IDS, false, "\"ABCDEFGHIJKLMNOPQRSTU\",\"345678\"", {id, name}},
        {IDS, false, "\"A\",\"1\",\"2\"", {"Line 4: 3 fields, 2 expected."}},
        {IDS, false, "\"SMITH, JOHN\"", {"Line 4: 1 field, 2 expected."}},
        {IDS, false, "\"O'BRIEN, PAT\",12,", {}, "O'BRIEN, PAT", "12"},  // trailing empty fields ignored
        {IDS, false, "\"O'BRIEN, PAT\",12,,", {}, "O'BRIEN, PAT", "12"},
        {IDS, false, "O'BRIEN, PAT,12", {"Line 4: 3 fields, 2 expected; " + comma}},
        {IDS, false, "SMITH\x01,12", {"Line 4: invalid character (control code 1)."}},
        {BY_NAME, false, "\"smith, john\",\"89\"", {}, "smith, john", "89"},
        {BY_NAME, false, "\"smith, john\",\"123456\"", {length}},
        {BY_NAME, false, "\"smith, john\",\"x\"", {"invalid grade for this column"}},
        {BY_NAME, false, "\"smith, john\",\"B+\"", {}, "smith, john", "B+", MixedEntry::LETTER_INTO_NUMBERS},
        {BY_NAME, false, "\"smith, john\",\"\"", {}, "smith, john", ""},
        {BY_NAME, false, "\"smith, john\",", {}, "smith, john", ""},
        {BY_NAME, false, "\"smith, john\"", {"Line 4: 1 field, 2 expected."}},
        {BY_NAME, false, "\"smith, john\",b+", {}, "smith, john", "B+", MixedEntry::LETTER_INTO_NUMBERS},
        {BY_NAME, true, "\"smith, john\",\"b\"", {}, "smith, john", "B"},  // either case, as typed
        {BY_NAME, true, "\"smith, john\",\"x\"", {"invalid letter grade"}},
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
        // The 4 is the line number that appears in the messages. The 5 is the I.D. width, so 34562
        // passes and 345678 does not. The empty layout at the end means no header row.
        LineCheck check = check_import_line({c.line, false, 4}, {c.form, 5, c.letter_column, {}});
        std::vector<std::string> messages;
        for (const CheckMessage& message : check.messages) messages.push_back(message.text);
        EXPECT_EQ(messages, c.messages) << c.line;
        // Once messages are expected, the other results are not compared; a rejected line promises
        // nothing about them.
        if (!c.messages.empty()) continue;
        EXPECT_EQ(check.first, c.first) << c.line;
        EXPECT_EQ(check.second, c.second) << c.line;
        EXPECT_EQ(check.mixed, c.mixed) << c.line;
    }
}

// Here the layout comes from the file's own first line, as in a real import. With a table, columns
// are found by heading, so the order in the file does not matter and unused ones such as Email are
// passed over. A row may have fewer fields than the header if the needed ones are there
// ("Aberg";;999), but a filled sixth field under five headings is an error.
TEST(CheckImportLine, SeparatorsAndTablesByHeader) {
    using namespace std::string_literals;
    fixture::reset();
    const ImportForm NAMES = ImportForm::NAMES_ONLY, IDS = ImportForm::NAMES_AND_IDS;
    const ImportForm BY_NAME = ImportForm::SCORES_BY_NAME, BY_ID = ImportForm::SCORES_BY_ID;
    // Last and first name are joined with ", " and the length limit applies to the result. "Smith"
    // and a first name of 19 letters make 5 + 2 + 19 = 26 characters, over the 20 allowed, though
    // each part would fit alone. An empty first name adds no comma.
    const std::string roster = "\"Last name\";\"First name\";\"Student ID\";\"Email\";\"Homeroom\"";
    const std::string quiz = "\"Student ID\",\"Last name\",\"First name\",\"Quiz 1\"";
    struct Case {
        ImportForm form;
        std::string header;  // the file's first line
        std::string line;
        std::vector<std::string> messages;
        std::string first = "", second = "";
    } cases[] = {
        {IDS, "Muller Zoe;00123", "Muller Zoe;00123", {}, "Muller Zoe", "00123"},
        {NAMES, "Muller Zoe;00123", "Muller Zoe;00123", {"Line 4: 2 fields, 1 expected."}},
        {IDS, "MULLER, ZOE\t00123", "MULLER, ZOE\t00123", {}, "MULLER, ZOE", "00123"},
        {IDS, "\"A\"\t1", "\"MULLER\tZOE\"\t\"00123\"", {"Line 4: invalid character (control code 9)."}},
        {IDS, "\"A\"\t1", "\"MULLER\tZOE\"\t00123", {"Line 4: invalid character (control code 9)."}},
        {IDS, "\"A\",1", "MULLER, ZOE\t00123", {"Line 4: invalid character (control code 9)."}},
        {NAMES, "x", "v\x7f" "ELF\0\x01)"s, {"Line 4: invalid character (control code 0)."}},
        {IDS, roster, "\"Muller\";\"Zoe\";123;\"zoe@school.example\";\"7B\"", {}, "Muller, Zoe", "123"},
        {NAMES, roster, "\"Smith\";\"John Jr.\";20001;;", {}, "Smith, John Jr."},
        {IDS, roster, "\"Aberg\";;999", {}, "Aberg", "999"},
        {IDS, roster, "\"Smith\";\"John\";1;\"a\";\"7C\";\"extra\"", {"Line 4: 6 fields, 5 expected."}},
        {IDS, roster, "\"Smith\tJohn\";1", {"Line 4: invalid character (control code 9)."}},
        {IDS, roster, "\"Smith\";\"ABCDEFGHIJKLMNOPQRS\";1", {"Invalid name length."}},  // with ", "
        {BY_ID, quiz, "123,\"Muller\",\"Zoe\",87.5", {}, "123", "87.5"},
        {BY_NAME, quiz, "123,\"Muller\",\"Zoe\",87.5", {}, "Muller, Zoe", "87.5"},
        {BY_ID, quiz, "10007,\"O'Brien\",\"Pat\",", {}, "10007", ""},
        {BY_ID, quiz, "10007,\"O'Brien\",\"Pat\",b", {}, "10007", "B"},
        {BY_ID, quiz, "1,O'Brien, Pat,1,2", {"Line 4: 5 fields, 4 expected; a name with a comma must be in double quotes."}},
    };
    for (const Case& c : cases) {
        CheckRules rules{c.form, 5, true, {}};
        // The separator must be found first, since read_layout splits the header with it. A first
        // line that is data still passes its separator on: "Muller Zoe;00123" sets ';' for the
        // lines that follow. A tab is therefore valid between fields only when it is that
        // separator, and not inside quotes even then.
        rules.layout = read_layout(c.header, find_separator(c.header), c.form, {"Q-1", "Quiz 1"}).layout;
        LineCheck check = check_import_line({c.line, false, 4}, rules);
        std::vector<std::string> messages;
        for (const CheckMessage& message : check.messages) messages.push_back(message.text);
        EXPECT_EQ(messages, c.messages) << c.line;
        if (!c.messages.empty()) continue;
        EXPECT_EQ(check.first, c.first) << c.line;
        EXPECT_EQ(check.second, c.second) << c.line;
    }
}

// The row places each message, so two can show at once without covering each other: here the I.D.
// message is on 9 and the name message on 10.
TEST(CheckImportLine, MessagesStandOnTheirRowsAndALongLineHasItsOwn) {
    fixture::reset();
    LineCheck check =
        check_import_line({"\"ABCDEFGHIJKLMNOPQRSTU\",\"345678\""}, {ImportForm::NAMES_AND_IDS, 5, false, {}});
    ASSERT_EQ(check.messages.size(), 2u);
    EXPECT_EQ(check.messages[0].row, 9);
    EXPECT_EQ(check.messages[1].row, 10);
    // The mark set by import_data_lines decides, not the text: this line is three characters long
    // and is still refused, with the length message alone.
    check = check_import_line({"\"A\"", true}, {ImportForm::NAMES_ONLY, 0, false, {}});
    ASSERT_EQ(check.messages.size(), 1u);
    EXPECT_EQ(check.messages[0].row, 8);
    EXPECT_EQ(check.messages[0].text, "Line too long (254 characters max).");
}

// A number for a letter column is rated as a share of `base`: 45 of 50 is 90 percent and gives B.
// A letter for a number column becomes its percentage of `max`: B of 50 is 45.0 and A+ of 10 is
// 10.3. A score that already suits its column is kept as typed, except that a bare letter is
// padded to two characters. The result has to fit in five characters, so the decimal goes when
// there is no room: 9999 * 1.03 = 10298.97 becomes 10299.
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry_for_score(c.score, c.letter_column, c.base, c.max), c.entry) << c.score << " " << c.base;
}
