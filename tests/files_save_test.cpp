/*
 * Feeds scripted keys to the prompts for naming, saving and listing gradesheet files, then checks
 * the screen, the sheet in memory and the files on disk. Keys are queued before the call that
 * reads them; a call that wants one more throws KeysExhausted, which leaves the screen as it stood
 * while waiting. The sheet and screen are shared and outlast a call, so the steps of a test build
 * on one another until fixture::reset starts over.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "files/gradesheet_file.h"
#include "files/listing.h"
#include "files/save.h"
#include "files_support.h"
#include "undo/history.h"
#include "prompt/notes.h"

using namespace files;
using namespace model;
using namespace prompt;
using namespace screen;
using namespace text;

using files_test::read_bytes;
using files_test::TempDir;
using files_test::write_bytes;
namespace fs = std::filesystem;

namespace {

bool row_has(int row, std::string_view text) { return screen_row(row).find(text) != std::string::npos; }

// Lets the save fail in the middle of writing, as on a full disk, for root too.
struct FileSizeLimit {
    rlimit saved{};
    void (*previous)(int);
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with
        // an error that the save can report, so this must come before the limit is lowered.
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit drops. An unprivileged process may raise it again up to the hard
        // limit, which the destructor relies on.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
};

}  // namespace

// Only the last part of a path is upper-cased and held to 8 characters; folders keep their case,
// and a backslash becomes a slash. So Class\math_1 gives Class/MATH_1.QSH, while dir/abcdefghi
// fails on its 9-letter name.
TEST(FilesName, Rules) {
    struct Case {
        const char* typed;
        const char* file_name;  // nullptr: refused
    } cases[] = {
        {"grades", "GRADES.QSH"},
        {"abcdefgh", "ABCDEFGH.QSH"},
        {"class/math-1", "class/MATH-1.QSH"},
        {"Class\\math_1", "Class/MATH_1.QSH"},
        {"../up/x", "../up/X.QSH"},
        {"dir.d/ab", "dir.d/AB.QSH"},
        {"/tmp/q", "/tmp/Q.QSH"},
        {"a-b_c", "A-B_C.QSH"},
        {"", nullptr},
        {"-abc", nullptr},
        {"abc-", nullptr},
        {"_abc", nullptr},
        {"abc.d", nullptr},
        {"c:\\class\\math", nullptr},
        {"ab:c", nullptr},
        {"dir/abcdefghi", nullptr},
        {"dir/", nullptr},
        {"a b", nullptr},
        {"a*b", nullptr},
        {"abcdefghij/klmnopqrst/uvwxyz", nullptr},  // 26 characters
    };
    for (const Case& c : cases) {
        std::optional<std::string> got = gradesheet_file_name(c.typed);
        if (c.file_name == nullptr) {
            EXPECT_FALSE(got.has_value()) << c.typed;
        } else {
            // The fallback text makes a name refused by mistake show up as a plain mismatch.
            EXPECT_EQ(got.value_or("(refused)"), c.file_name) << c.typed;
        }
    }
    EXPECT_EQ(backup_file_name("class/MATH1.QSH"), "class/MATH1.BAK");
}

TEST(FilesNamePrompt, BadNameShowsMessageAndKeepsText) {
    fixture::reset();
    feed_text("gr.x\r");
    EXPECT_THROW(ask_gradesheet_name(), KeysExhausted);
    EXPECT_TRUE(row_has(1, "8 characters max for the name (may be perceeded by path.)"));
    fixture::reset();
    sheet.file_name = "dir/OLD.QSH";
    feed_key(CODE_ESC);
    EXPECT_EQ(ask_gradesheet_name(), CODE_ESC);
    EXPECT_EQ(screen_text(0, 0, 24), "gradesheet name: dir/OLD");
    EXPECT_EQ(sheet.file_name, "dir/OLD.QSH");
    fixture::reset();
    // The k only answers the message and does not join the name: two backspaces then cut gr.x to
    // gr, which is accepted.
    feed_text("gr.x\rk");
    feed_key(CODE_BACKSPACE);
    feed_key(CODE_BACKSPACE);
    feed_text("\r");
    EXPECT_EQ(ask_gradesheet_name(), 0);
    EXPECT_EQ(sheet.file_name, "GR.QSH");
}

TEST(FilesSave, NewFileAndPreliminaryQuestion) {
    TempDir temp;
    fixture::reset();
    EXPECT_EQ(save_gradesheet(true), 0);  // an empty unnamed gradesheet is not offered
    fixture::add_student("ONE");
    EXPECT_EQ(save_gradesheet(true), 0);  // nor one without changes since it was saved or retrieved
    EXPECT_EQ(screen_text(0, 0, 34), std::string(34, ' '));
    // Unlike the bare add_student above, this goes through the undo history, and so counts as a
    // change worth offering to save.
    undo::record_as_one_change("student", [] { fixture::add_student("TWO"); });
    feed_text("n");
    EXPECT_EQ(save_gradesheet(true), 0);
    EXPECT_EQ(screen_text(0, 0, 34), "Save current gradesheet (y or n) n");
    // The n before did not mark the changes as saved, so the question comes again; Esc is passed
    // back to the caller, where n gave 0.
    feed_key(CODE_ESC);
    EXPECT_EQ(save_gradesheet(true), CODE_ESC);
    feed_text("ygrades\r");
    EXPECT_EQ(save_gradesheet(true), 0);
    EXPECT_EQ(screen_text(0, 60, 15), "Save Gradesheet");
    EXPECT_TRUE(is_highlighted(0, 60));
    EXPECT_EQ(screen_text(0, 0, 23), "gradesheet name: grades");
    EXPECT_EQ(sheet.file_name, "GRADES.QSH");
    show_note();
    // The two blanks after the 19-character note prove that no backup name follows it.
    EXPECT_EQ(screen_text(1, 0, 21), "saved as GRADES.QSH  ");  // no backup of a new file
    Gradesheet saved = sheet;
    fixture::reset();
    ASSERT_TRUE(read_gradesheet_file("GRADES.QSH"));
    files_test::expect_same_sheet(sheet, saved);
    fixture::reset();
    sheet.file_name = "NAMED.QSH";  // named, but nothing changed: nothing to offer
    EXPECT_EQ(save_gradesheet(true), 0);
    EXPECT_FALSE(fs::exists("NAMED.QSH"));
}

TEST(FilesSave, OverwriteMakesBackupOfOldContent) {
    TempDir temp;
    fs::create_directory("class");
    write_bytes("class/MATH1.QSH", "old content\x01\xFF");
    // Being longer than the old content, this backup would leave a tail behind if the new one were
    // written over it without truncating.
    write_bytes("class/MATH1.BAK", "an older backup, longer than the old content");
    files_test::build_rich_sheet();
    sheet.file_name = "class/MATH1.QSH";
    // Enter accepts the offered name, and n declines the overwrite, which returns CODE_ESC like a
    // cancelled prompt.
    feed_text("\rn");
    EXPECT_EQ(save_gradesheet(false), CODE_ESC);
    EXPECT_EQ(screen_text(1, 0, 39), "File already exists, overwrite (y or n)");
    EXPECT_EQ(read_bytes("class/MATH1.QSH"), "old content\x01\xFF");
    feed_text("\ry");
    EXPECT_EQ(save_gradesheet(false), 0);
    EXPECT_EQ(screen_text(2, 0, 35), "Making backup file: class/MATH1.BAK");
    EXPECT_EQ(read_bytes("class/MATH1.BAK"), "old content\x01\xFF");
    show_note();
    EXPECT_EQ(screen_text(1, 0, 53), "saved as class/MATH1.QSH (backup class/MATH1.BAK)    ");
    Gradesheet saved = sheet;
    fixture::reset();
    ASSERT_TRUE(read_gradesheet_file("class/MATH1.QSH"));
    files_test::expect_same_sheet(sheet, saved);
}

TEST(FilesSave, FailuresAreReportedAndKeepTheOldFile) {
    TempDir temp;
    fixture::reset();
    fixture::add_student("ONE");
    feed_text("nosuch/grades\r");
    EXPECT_THROW(save_gradesheet(false), KeysExhausted);
    EXPECT_EQ(screen_text(1, 0, 26), "Error, unable to open file");
    // Enter takes the name kept from the failed try, and x answers the error message, so this time
    // the call returns.
    feed_text("\rx");
    EXPECT_EQ(save_gradesheet(false), CODE_ESC);
    EXPECT_EQ(sheet.file_name, "nosuch/GRADES.QSH");  // the name stays even when the save fails

    fixture::reset();
    ASSERT_TRUE(write_gradesheet_file("FULL.QSH"));
    const std::string old = read_bytes("FULL.QSH");
    // The names alone come to 1540 characters, well past the 1000-byte limit set below.
    for (int i = 0; i < 150; ++i) fixture::add_student("STUDENT " + std::to_string(i));
    sheet.file_name = "FULL.QSH";
    {
        // The inner block ends the limit before the checks, since it holds for every file the
        // process writes, test output included.
        FileSizeLimit limit(1000);
        feed_text("\ry");
        EXPECT_THROW(save_gradesheet(false), KeysExhausted);
    }
    EXPECT_EQ(screen_text(1, 7, 58), "disk write.  Gradesheet 'not' saved. (possibly disk full).");
    EXPECT_EQ(read_bytes("FULL.QSH"), old);
    EXPECT_EQ(read_bytes("FULL.BAK"), old);
}

TEST(FilesListing, FiveNamesARowSortedAnyCase) {
    TempDir temp;
    for (const char* name : {"MATH1.QSH", "art.qsh", "Zoo.QsH", "notes.txt", "B.QSH", "C.QSH", "D.QSH", "QSH"})
        write_bytes(name, "");
    // A folder is left out of the listing even when its name ends in .QSH.
    fs::create_directory("DIR.QSH");
    // The extension matches in any case, but the order is by character code, so Zoo comes before
    // art.
    EXPECT_EQ(list_gradesheet_files(), (std::vector<std::string>{"B", "C", "D", "MATH1", "Zoo", "art"}));
    fixture::reset();
    show_gradesheet_listing("Retrieve gradesheet");
    EXPECT_EQ(screen_text(3, 0, 21), "Listing of Gradesheet");
    EXPECT_EQ(screen_text(0, 60, 19), "Retrieve gradesheet");
    EXPECT_TRUE(is_highlighted(0, 60));
    EXPECT_EQ(screen_row(5), pad_right(pad_right("B", 15) + pad_right("C", 15) + pad_right("D", 15) +
                                            pad_right("MATH1", 15) + "Zoo", 80));
    EXPECT_EQ(screen_text(6, 0, 4), "art ");
}

TEST(FilesListing, StopsAtTheLastRow) {
    TempDir temp;
    // Starting at 1000 keeps the numbers four digits wide, so text order is number order.
    for (int i = 0; i < 107; ++i) write_bytes("F" + std::to_string(1000 + i) + ".QSH", "");
    fixture::reset();
    show_gradesheet_listing("Get configuration");
    // Rows 5 to 24 hold 20 times 5 names, so the hundredth, F1099, is the last shown and F1100 to
    // F1106 are dropped.
    EXPECT_EQ(screen_text(24, 60, 5), "F1099");
    // The title still in row 0 shows that the full listing did not scroll the screen.
    EXPECT_EQ(screen_text(0, 60, 17), "Get configuration");
}
