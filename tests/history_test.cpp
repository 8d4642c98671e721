// The history of every mark: the changes between two gradesheets, the
// lines of NAME.LOG with their hash chain, and the save that appends them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "app/gradesheet_keys.h"
#include "command_support.h"
#include "export/history.h"
#include "files/history_log.h"
#include "files/history_screen.h"
#include "files/save.h"
#include "files/sheet_changes.h"
#include "files_support.h"
#include "grading/recalc.h"
#include "prompt/notes.h"
#include "undo/history.h"

using files_test::read_bytes;
using files_test::TempDir;
using files_test::write_bytes;
using screen::feed_text;
using screen::screen_text;
using namespace screen;

namespace {

// Two students with I.D.s, T-1 "Final" and T-2 "Midterm" under T-, calculated.
void class_of_two() {
    fixture::reset();
    add_id_field(6);
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100"});
    fixture::add_column("T-1", "   100", "Final");
    fixture::add_column("T-2", "   100", "Midterm");
    int a = fixture::add_student("ADAMS, ANN");
    int b = fixture::add_student("BAKER, BO");
    files_test::set_id(a, "00123");
    files_test::set_id(b, "00456");
    fixture::set_entry(a, 0, "72");
    fixture::set_entry(b, 0, "81");
    // BAKER has marks in both columns and ADAMS in T-1 alone. Deleting BAKER therefore gives three
    // changes, the name and two marks, while removing T-1 gives its key and one mark for each
    // student.
    fixture::set_entry(b, 1, "65");
    grading::recalculate_all(fixture::storage);
}

using Change = SheetChange;

// edit is a plain function pointer, so the lambdas in the table cannot capture anything and work
// on the global sheet. The expected changes are compared as a whole vector, so their order counts
// too.
struct DiffCase {
    const char* what;
    void (*edit)();
    std::vector<Change> expected;
};

// A change reads: I.D., name, column key, description, old text, new text. For a line of the sheet
// itself the I.D. is empty and the name says which line changed, such as Scale. What was renamed
// appears under its new name: T-1 that becomes T-3 is listed as T-3 with T-1 as the old text.
// Students and columns are not paired by position: a sort gives nothing, and removing T-1 reports
// no change for BAKER's 65, which moves to column 0.
const DiffCase DIFF_CASES[] = {
    {"an entry changed", [] { fixture::set_entry(0, 0, "78"); },
     {{"00123", "ADAMS, ANN", "T-1", "Final", "72", "78"}}},
    {"a student deleted with their entries", [] { sheet.rows.erase(sheet.rows.begin() + 1); },
     {{"00456", "BAKER, BO", "Name", "", "BAKER, BO", ""},
      {"00456", "BAKER, BO", "T-1", "Final", "81", ""},
      {"00456", "BAKER, BO", "T-2", "Midterm", "65", ""}}},
    {"a column renamed", [] { sheet.descriptions[1] = text::pad_right("Midterm 1", 20); },
     {{"", "Description", "T-2", "Midterm 1", "Midterm", "Midterm 1"}}},
    {"a column's key changed", [] { set_cell(sheet.key_line, 0, "   T-3"); },
     {{"", "Key", "T-3", "Final", "T-1", "T-3"}}},
    {"a sort only", [] { std::reverse(sheet.rows.begin(), sheet.rows.begin() + 2); }, {}},
    {"a recalculation only", [] { sheet.rows[0].replace(cell_position(total_column()), 6, "   0.0"); }, {}},
    {"a scale change", [] { fixture::set_scale(1, "*1.1"); },
     {{"", "Scale", "T-2", "Midterm", "+0", "*1.1"}}},
    {"a Max-score change", [] { set_cell(sheet.max_line, 0, "   120"); },
     {{"", "Max-score", "T-1", "Final", "100", "120"}}},
    {"a student renamed, the I.D. kept", [] { sheet.rows[0].replace(6, 20, text::pad_right("ADAMS-LEE, ANN", 20)); },
     {{"00123", "ADAMS-LEE, ANN", "Name", "", "ADAMS, ANN", "ADAMS-LEE, ANN"}}},
    {"a student added with an entry", [] { fixture::set_entry(fixture::add_student("CLARK, CY"), 1, "90"); },
     {{"", "CLARK, CY", "Name", "", "", "CLARK, CY"}, {"", "CLARK, CY", "T-2", "Midterm", "", "90"}}},
    {"a column removed with its entries", [] { remove_column_text(0); },
     {{"", "Key", "T-1", "Final", "T-1", ""},
      {"00123", "ADAMS, ANN", "T-1", "Final", "72", ""},
      {"00456", "BAKER, BO", "T-1", "Final", "81", ""}}},
    {"a key prefix's weight", [] { fixture::put_field_right(sheet.keys[0], 47, "50"); },
     {{"", "Key prefix", "T-", "", "", ""}}},
};

}  // namespace

TEST(SheetChanges, PairsOfSheetsAndTheChangesTheyGive) {
    for (const DiffCase& c : DIFF_CASES) {
        SCOPED_TRACE(c.what);
        class_of_two();
        // The copy has to be taken after class_of_two and before the edit. The class is rebuilt
        // for each case, because an edit leaves the global sheet changed.
        Gradesheet before = sheet;
        c.edit();
        std::vector<Change> changes = sheet_changes(before, sheet);
        // This case's row in the table has empty old and new texts, as the expected ones are read
        // from the two sheets here. It is found by its what text, so a new wording must be given
        // in both places, or the case drops to the comparison with the table and fails.
        if (std::string(c.what) == "a key prefix's weight") {
            // The key prefix's whole line, before and after.
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0].name, "Key prefix");
            EXPECT_EQ(changes[0].column, "T-");
            EXPECT_EQ(changes[0].old_text, text::trim_blanks(before.keys[0]));
            EXPECT_EQ(changes[0].new_text, text::trim_blanks(sheet.keys[0]));
            continue;
        }
        EXPECT_EQ(changes, c.expected);
    }
}

TEST(HistoryLog, LinesReadBackAndTheirChainCatchesHandEdits) {
    TempDir temp;
    // The description with quotes shows that a quote inside a field is doubled when written and
    // single again when read. The key change has an empty I.D. and an empty old text, which must
    // come back as empty fields.
    std::vector<Change> first = {{"00123", "ADAMS, ANN", "T-1", "Final \"A\"", "72", "78"},
                                 {"", "Key", "T-2", "Midterm", "", "T-2"}};
    std::vector<Change> second = {{"00456", "BAKER, BO", "T-1", "Final", "81", ""}};
    ASSERT_EQ(append_to_log("ALGEBRA.LOG", first, 0), WriteOutcome::SAVED);
    ASSERT_EQ(append_to_log("ALGEBRA.LOG", second, 0), WriteOutcome::SAVED);
    std::vector<std::string> lines;
    ASSERT_EQ(read_log("ALGEBRA.LOG", lines), ReadOutcome::READ);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with(log_time(0) + " \"00123\" \"ADAMS, ANN\" \"T-1\" \"Final \"\"A\"\"\" \"72\" -> \"78\" "))
        << lines[0];
    std::vector<Change> read;
    for (const std::string& line : lines) {
        std::optional<LogLine> parsed = parse_log_line(line);
        ASSERT_TRUE(parsed) << line;
        read.push_back(parsed->change);
    }
    first.insert(first.end(), second.begin(), second.end());
    EXPECT_EQ(read, first);
    // Line numbers count from 1, which leaves 0 to mean that the whole chain holds.
    EXPECT_EQ(first_broken_line(lines), 0u);

    std::vector<std::string> changed = lines;
    // T-2 stands twice in this line, as the column and as the new text; searching for it together
    // with the description picks the column. Three characters replace three, so the length stays
    // the same.
    changed[1].replace(changed[1].find("T-2\" \"Midterm"), 3, "T-9");
    std::vector<std::string> removed = lines;
    removed.erase(removed.begin());
    std::vector<std::string> reordered = lines;
    std::swap(reordered[1], reordered[2]);
    EXPECT_EQ(first_broken_line(changed), 2u);
    EXPECT_EQ(first_broken_line(removed), 1u);
    EXPECT_EQ(first_broken_line(reordered), 2u);
}

// A save appends the changes since the last save or retrieve; nothing for
// a sort alone; the log is 0600 and never written through a link, and a
// log that cannot be written never stops the save.
TEST(HistoryLog, SaveAppendsChangesAndALogProblemNeverStopsIt) {
    TempDir temp;
    class_of_two();
    sheet.file_name = "ALGEBRA.QSH";
    ASSERT_TRUE(write_gradesheet_file("ALGEBRA.QSH"));
    // These two calls make the sheet as it stands the baseline, so the first save has just the
    // sort to compare.
    undo::forget_history();
    undo::mark_sheet_saved();
    auto save = []() -> std::string {
        feed_text("\ry");
        EXPECT_EQ(save_gradesheet(false), 0);
        prompt::show_note();
        return std::string(text::trim_blanks(screen_text(1, 0, 80)));
    };
    // ADAMS moves to row 1 and BAKER to row 0, so the entries set in row 1 below are ADAMS's.
    std::reverse(sheet.rows.begin(), sheet.rows.begin() + 2);
    EXPECT_EQ(save(), "saved as ALGEBRA.QSH (backup ALGEBRA.BAK)");
    EXPECT_FALSE(std::filesystem::exists("ALGEBRA.LOG"));

    ::umask(0);
    fixture::set_entry(1, 0, "78");
    EXPECT_EQ(save(), "saved as ALGEBRA.QSH (backup ALGEBRA.BAK)");
    ::umask(022);
    struct stat st {};
    ASSERT_EQ(::stat("ALGEBRA.LOG", &st), 0);
    // The save ran with a umask of 0, which masks nothing out, so 0600 has to come from the
    // program itself. The & 0777 drops the file type bits from st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string log = read_bytes("ALGEBRA.LOG");
    EXPECT_NE(log.find("\"00123\" \"ADAMS, ANN\" \"T-1\" \"Final\" \"72\" -> \"78\""), std::string::npos) << log;

    // The log just written is moved away so that the link can take its name. The link's target
    // exists and has known bytes, so a write through the link would show.
    std::filesystem::rename("ALGEBRA.LOG", "kept.log");
    write_bytes("victim", "the victim's bytes");
    std::filesystem::create_symlink("victim", "ALGEBRA.LOG");
    fixture::set_entry(1, 0, "79");
    EXPECT_EQ(save(), "saved as ALGEBRA.QSH; history not written: ALGEBRA.LOG is a symbolic link");
    EXPECT_EQ(read_bytes("victim"), "the victim's bytes");
    fixture::reset();
    ASSERT_TRUE(read_gradesheet_file("ALGEBRA.QSH"));
    EXPECT_EQ(fixture::cell(1, 0), "    79");
}

// A save over a file the gradesheet did not come from (another class's,
// or its own after the entire gradesheet was cleared) tells NAME.LOG what
// became of that file's marks, not the changes since the last retrieve.
TEST(HistoryLog, ASaveOverAnotherFileLogsWhatItReplaces) {
    TempDir temp;
    class_of_two();
    sheet.file_name = "ALGEBRA.QSH";
    ASSERT_TRUE(write_gradesheet_file("ALGEBRA.QSH"));
    undo::forget_history();
    undo::mark_sheet_saved();
    fixture::reset();  // the entire gradesheet cleared: a new, empty baseline
    undo::forget_history();
    undo::mark_sheet_saved();
    add_id_field(6);
    fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100"});
    fixture::add_column("T-1", "   100", "Final");
    // Same I.D. and name as the student in the file, so the two are paired and the log shows 72 ->
    // 90. Against the empty baseline the old text would be empty.
    files_test::set_id(fixture::add_student("ADAMS, ANN"), "00123");
    fixture::set_entry(0, 0, "90");
    grading::recalculate_all(fixture::storage);
    sheet.file_name = "ALGEBRA.QSH";
    feed_text("\ry");
    ASSERT_EQ(save_gradesheet(false), 0);
    std::string log = read_bytes("ALGEBRA.LOG");
    EXPECT_NE(log.find("\"00123\" \"ADAMS, ANN\" \"T-1\" \"Final\" \"72\" -> \"90\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"00456\" \"BAKER, BO\" \"Name\" \"\" \"BAKER, BO\" -> \"\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"\" \"Key\" \"T-2\" \"Midterm\" \"T-2\" -> \"\""), std::string::npos) << log;
}

// Alt-H on an entry with three saved changes and one not saved: newest
// first, the unsaved one marked; another student's entry has none.
TEST(HistoryScreen, EntryWithThreeSavedChangesAndOneUnsaved) {
    TempDir temp;
    class_of_two();
    sheet.file_name = "ALGEBRA.QSH";
    ASSERT_TRUE(write_gradesheet_file("ALGEBRA.QSH"));
    undo::forget_history();
    undo::mark_sheet_saved();
    // ADAMS's T-1 goes 72, 78, 80, 85, one save each. BAKER's T-2 changes in the same saves, so
    // the log has lines the screen must leave out.
    for (const char* score : {"78", "80", "85"}) {
        fixture::set_entry(0, 0, score);
        fixture::set_entry(1, 1, std::string("1") + score);  // BAKER's T-2, not asked for
        feed_text("\ry");
        ASSERT_EQ(save_gradesheet(false), 0);
    }
    fixture::set_entry(0, 0, "90");
    use_memory_screen();
    sheet.view = {.first_col = 0, .first_row = 0, .cursor_col = 0, .cursor_row = 0};
    // No key is fed, so the history screen draws itself, asks for a key and the test input throws.
    // What it drew stays in the memory screen and can be read afterwards.
    EXPECT_THROW(app::gradesheet_key(fixture::storage, SCAN_ALT_H), KeysExhausted);
    EXPECT_EQ(screen::screen_row(0).substr(0, 40), text::pad_right("History of ADAMS, ANN  T-1 \"Final\"", 40));
    const std::string time = log_time(std::time(nullptr)).substr(0, 10);  // the day; the minute may turn
    auto row = [](int r) { return std::string(text::trim_blanks(screen::screen_row(r))); };
    EXPECT_EQ(row(3), "not saved         T-1    ADAMS, ANN           85 -> 90");
    const char* saved[] = {"80 -> 85", "78 -> 80", "72 -> 78"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(row(4 + i).starts_with(time)) << row(4 + i);
        EXPECT_TRUE(row(4 + i).ends_with(std::string("T-1    ADAMS, ANN           ") + saved[i])) << row(4 + i);
    }
    EXPECT_EQ(row(7), "");
    EXPECT_EQ(row(24), "Esc back");

    use_memory_screen();
    sheet.rows[0].replace(0, 5, "     ");  // ADAMS without an I.D. is found by name
    EXPECT_THROW(files::show_history(0, 0), KeysExhausted);
    EXPECT_TRUE(row(4).ends_with("80 -> 85")) << row(4);
    use_memory_screen();
    EXPECT_THROW(files::show_history(1, 0), KeysExhausted);  // BAKER's T-1
    EXPECT_EQ(row(3), "no changes recorded");
    feed_key(CODE_ESC);
    files::show_history(1, 0);
}

// The column's history on its Max-score line, a page at a time.
TEST(HistoryScreen, ColumnHistoryPagesWithPgUpPgDn) {
    TempDir temp;
    class_of_two();
    sheet.file_name = "ALGEBRA.QSH";
    undo::forget_history();
    undo::mark_sheet_saved();
    // Adding a student is a change of its own, yet the column's history counts 30 lines, the T-2
    // entries alone. Nothing is saved here, so they come from the sheet and not from a log.
    for (int i = 0; i < 30; ++i) fixture::set_entry(fixture::add_student("S" + std::to_string(i)), 1, "5");
    use_memory_screen();
    feed_scan(SCAN_PGDN);
    EXPECT_THROW(files::show_history(-2, 1), KeysExhausted);
    auto row = [](int r) { return std::string(text::trim_blanks(screen::screen_row(r))); };
    EXPECT_EQ(row(24), "PgUp/PgDn more   Esc back   lines 21-30 of 30");
    EXPECT_TRUE(row(3).ends_with("T-2    S9                    -> 5")) << row(3);
    // The screen starts at page one again. If the second PgDn counted past the last page, the PgUp
    // would only get back to page two and the last expectation would fail.
    feed_scan(SCAN_PGDN);
    feed_scan(SCAN_PGDN);  // no further than the last page
    feed_scan(SCAN_PGUP);
    EXPECT_THROW(files::show_history(-2, 1), KeysExhausted);
    EXPECT_EQ(row(24), "PgUp/PgDn more   Esc back   lines 1-20 of 30");
}

namespace {

using command_test::CommandRun;

CommandRun history(const std::vector<std::string_view>& args) {
    return command_test::run_command(exporter::history_command, args);
}

}  // namespace

// gradebook-history: the log as CSV, filtered by student and column; the
// chain checked; a command line it does not take.
TEST(HistoryCommand, CsvFiltersVerifyAndUsage) {
    TempDir temp;
    // =BAKER starts like a spreadsheet formula, so the CSV puts an apostrophe before it. Marks
    // that are numbers go out bare, while an I.D. such as 00123 is quoted.
    std::vector<Change> changes = {{"00123", "ADAMS, ANN", "T-1", "Final", "72", "78"},
                                   {"00456", "=BAKER", "T-1", "Final", "", "B+"},
                                   {"00123", "ADAMS, ANN", "T-2", "Midterm", "60", ""}};
    ASSERT_EQ(append_to_log("ALGEBRA.LOG", changes, 0), WriteOutcome::SAVED);
    const std::string time = log_time(0);
    CommandRun all = history({"algebra"});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "time,id,name,column,description,old,new\r\n\"" + time +
                           "\",\"00123\",\"ADAMS, ANN\",\"T-1\",\"Final\",72,78\r\n\"" + time +
                           "\",\"00456\",\"'=BAKER\",\"T-1\",\"Final\",,\"B+\"\r\n\"" + time +
                           "\",\"00123\",\"ADAMS, ANN\",\"T-2\",\"Midterm\",60,\r\n");
    CommandRun filtered = history({"--student", "00123", "--column", "T-2", "ALGEBRA.QSH"});
    EXPECT_EQ(filtered.out, "time,id,name,column,description,old,new\r\n\"" + time +
                                "\",\"00123\",\"ADAMS, ANN\",\"T-2\",\"Midterm\",60,\r\n");

    CommandRun verified = history({"--verify", "ALGEBRA"});
    EXPECT_EQ(verified.status, 0) << verified.err;
    std::string log = read_bytes("ALGEBRA.LOG");
    log.replace(log.find("\"78\""), 4, "\"88\"");  // a mark changed by hand
    write_bytes("ALGEBRA.LOG", log);
    CommandRun broken = history({"--verify", "ALGEBRA"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err, "gradebook-history: ALGEBRA.LOG: line 1 does not follow the line before it\n");

    // No file, an option without its value, an unknown option, two files, and --verify together
    // with a filter. Status 2 sets these apart from the 1 of a broken chain or a missing log.
    for (std::vector<std::string_view> wrong : {std::vector<std::string_view>{}, {"--student"}, {"--bogus", "A"},
                                                {"A", "B"}, {"--verify", "--column", "T-1", "A"}})
        EXPECT_EQ(history(wrong).status, 2);
    CommandRun missing = history({"NOSUCH"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "gradebook-history: NOSUCH.LOG: No such file or directory\n");
}
