// The recovery copy written when the program is ended from outside, and
// what the fuzz targets stand on: one reset of every program state, the
// reader of bytes, file access kept inside one directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <ctime>

#include "app/main_menu.h"
#include "app/program.h"
#include "files/file_access.h"
#include "files/gradesheet_file.h"
#include "files/recovery.h"
#include "files/retrieve.h"
#include "files/save.h"
#include "files/file_version.h"
#include "files_support.h"
#include "grading/key_figures.h"
#include "grading/recalc.h"
#include "undo/history.h"

using namespace app;
using namespace files;
using namespace model;
using namespace screen;
using namespace undo;

using namespace grading;

using files_test::read_bytes;
using files_test::TempDir;
using files_test::write_bytes;

namespace {

// The rich gradesheet, calculated, counted as just saved.
void saved_rich_sheet() {
    forget_recovery_copy();
    files_test::build_rich_sheet();
    recalculate_all(fixture::storage);
    forget_history();
    mark_sheet_saved();
}

// One student added and calculated, as the grid adds one: a change.
void add_student_as_change() {
    // The student and the recalculation that follows go into one recorded change.
    record_as_one_change("student", [] {
        fixture::add_student("LATE, LEE");
        recalculate_all(fixture::storage);
    });
}

}  // namespace

TEST(Recovery, UnchangedWritesNothingChangedWritesTheSheetAsSaved) {
    TempDir temp;
    saved_rich_sheet();
    sheet.file_name = "MATH1.QSH";
    EXPECT_EQ(write_recovery_copy(fixture::storage), RecoveryOutcome::UNCHANGED);
    EXPECT_FALSE(std::filesystem::exists(RECOVERY_FILE));

    add_student_as_change();
    ASSERT_TRUE(sheet_changed_since_save());
    // Kept in memory so that the file, read back after a reset, can be compared with the sheet as
    // it was before the copy was written.
    Gradesheet changed = sheet;
    EXPECT_EQ(write_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
    // There was no earlier copy, so there is nothing to turn into a backup.
    EXPECT_FALSE(std::filesystem::exists("RECOVER.BAK"));
    // Not a save of the teacher's file: its name stays, and so does the change.
    EXPECT_EQ(sheet.file_name, "MATH1.QSH");
    EXPECT_TRUE(sheet_changed_since_save());
    ASSERT_TRUE(write_gradesheet_file("SAVED.QSH"));
    // Equal bytes mean that the copy is an ordinary gradesheet file and can be retrieved like one.
    EXPECT_EQ(read_bytes(RECOVERY_FILE), read_bytes("SAVED.QSH"));
    fixture::reset();
    ASSERT_TRUE(read_gradesheet_file(RECOVERY_FILE));
    files_test::expect_same_sheet(sheet, changed);
}

TEST(Recovery, EarlierCopyBecomesTheBackup) {
    TempDir temp;
    saved_rich_sheet();
    // The old content need not be a gradesheet: it is kept byte for byte.
    write_bytes(RECOVERY_FILE, "an earlier copy");
    add_student_as_change();
    EXPECT_EQ(write_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
    EXPECT_EQ(read_bytes("RECOVER.BAK"), "an earlier copy");
    ASSERT_TRUE(write_gradesheet_file("SAVED.QSH"));
    EXPECT_EQ(read_bytes(RECOVERY_FILE), read_bytes("SAVED.QSH"));
}

TEST(Recovery, PendingFullRecalculationIsDoneFirst) {
    TempDir temp;
    saved_rich_sheet();
    Gradesheet calculated = sheet;
    // A weight changed on the edit-keys screen, which was not left.
    record_as_one_change("edit-keys", [] {
        // This changes just the text of the key line. The rows keep their old results until a full
        // recalculation, which keys_changed marks as due.
        fixture::put_field_right(sheet.keys[0], 47, "20");
        fixture::update_total_percent();
        run_flags.keys_changed = true;
    });
    ASSERT_EQ(write_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
    EXPECT_FALSE(run_flags.keys_changed);
    // The sheet in memory as the recovery call left it, not one read from the file.
    Gradesheet written = sheet;
    recalculate_all(fixture::storage);
    // A further recalculation changes nothing, so the call had already done it. The next check
    // shows that the new weight does alter the rows; without that, equal rows would prove nothing.
    EXPECT_EQ(written.rows, sheet.rows);
    EXPECT_NE(written.rows, calculated.rows);
}

TEST(Recovery, ADirectoryInTheWayIsAFailure) {
    TempDir temp;
    saved_rich_sheet();
    // Without a change the outcome would be UNCHANGED and the directory would never matter.
    add_student_as_change();
    ASSERT_TRUE(std::filesystem::create_directory(RECOVERY_FILE));
    EXPECT_EQ(write_recovery_copy(fixture::storage), RecoveryOutcome::FAILED);
    EXPECT_TRUE(std::filesystem::is_directory(RECOVERY_FILE));
}

TEST(Recovery, ChangeCutShortByTheEndStillCounts) {
    saved_rich_sheet();
    // The program ended in the middle of a screen that had changed something.
    EXPECT_THROW(record_as_one_change("edit-keys",
                                      [] {
                                          fixture::add_student("HALF, DONE");
                                          throw std::runtime_error("ended from outside");
                                      }),
                 std::runtime_error);
    // The exception passes through record_as_one_change to the caller, yet the student added
    // before it counts as unsaved work.
    EXPECT_TRUE(sheet_changed_since_save());
}

TEST(ProgramReset, EveryStateAsAtAFreshStart) {
    // Every state checked below is first moved away from its starting value, so that a reset that
    // forgets one is noticed.
    saved_rich_sheet();
    add_student_as_change();
    run_flags.calculation_on = false;
    run_flags.stats_panel = true;
    run_flags.menu_first = false;
    run_flags.keys_changed = true;
    put_string(5, 5, "drawn", ATTR_NORMAL);
    set_cursor(7, 9);
    feed_text("left over");
    feed_scan(SCAN_F1);
    // The figures must belong to some student here, or the check for -1 after the reset would pass
    // by itself.
    ASSERT_NE(fixture::storage.figures.student, -1);

    reset_program();
    // A copy is needed because init_gradesheet works on the global sheet; the two are then
    // compared.
    Gradesheet fresh_sheet = sheet;
    init_gradesheet();
    EXPECT_TRUE(fresh_sheet == sheet);
    EXPECT_TRUE(run_flags.menu_first);
    EXPECT_TRUE(run_flags.calculation_on);
    EXPECT_FALSE(run_flags.stats_panel);
    EXPECT_FALSE(run_flags.keys_changed);
    for (const CalculatedList& list : calculated_lists) EXPECT_EQ(list.count, 0);
    EXPECT_EQ(fixture::storage.figures.student, -1);
    EXPECT_EQ(undo_depth(), 0);
    EXPECT_FALSE(sheet_changed_since_save());
    EXPECT_EQ(keys_pending(), 0);
    EXPECT_EQ(screen_row(5), std::string(SCREEN_COLS, ' '));
    EXPECT_EQ(cursor_row(), 0);
    EXPECT_EQ(cursor_col(), 0);
}

TEST(GradesheetBytes, ReadAsTheFileIsRead) {
    TempDir temp;
    Gradesheet saved = files_test::save_rich_file("RICH.QSH");
    const std::string whole = read_bytes("RICH.QSH");
    // Refused are no bytes at all, a real file lacking just its last byte, and other text.
    for (std::string_view refused : {std::string_view(), std::string_view(whole).substr(0, whole.size() - 1),
                                     std::string_view("not a gradesheet")}) {
        fixture::reset();
        // The student makes a partly loaded or emptied sheet visible: refused bytes must leave the
        // current sheet as it was.
        fixture::add_student("SENTINEL");
        Gradesheet before = sheet;
        EXPECT_EQ(load_gradesheet_bytes(refused), ReadOutcome::NOT_A_GRADESHEET) << refused.size();
        EXPECT_TRUE(sheet == before);
    }
    fixture::reset();
    sheet.file_name = "KEPT.QSH";
    ASSERT_EQ(load_gradesheet_bytes(whole), ReadOutcome::READ);
    files_test::expect_same_sheet(sheet, saved);
    // Loading bytes leaves the current file name alone.
    EXPECT_EQ(sheet.file_name, "KEPT.QSH");
}

// Confinement cannot be lifted, so it is tried in a child process.
TEST(FileConfinement, NamesLeadingOutAreRefused) {
    TempDir temp;
    std::filesystem::create_directory("inside");
    write_bytes("OUTSIDE.QSH", "outside");
    std::string outside = std::filesystem::absolute("OUTSIDE.QSH").string();
    auto confined_run = [&] {
        if (confine_file_access("inside") != ReadOutcome::READ) std::_Exit(2);
        fixture::reset();
        std::filesystem::create_symlink(outside, "LINK.QSH");
        bool refused = file_kind("../OUTSIDE.QSH") == FileKind::OTHER && file_kind(outside) == FileKind::OTHER &&
                       open_regular_file("../OUTSIDE.QSH") == nullptr && errno == EACCES &&
                       open_regular_file("LINK.QSH") == nullptr &&
                       store_gradesheet_file("../NEW.QSH") == WriteOutcome::CANNOT_CREATE &&
                       store_gradesheet_file("LINK.QSH") == WriteOutcome::CANNOT_CREATE &&
                       store_gradesheet_file(outside) == WriteOutcome::CANNOT_CREATE;
        bool inside = store_gradesheet_file("sub/../IN.QSH") == WriteOutcome::CANNOT_CREATE &&
                      store_gradesheet_file("IN.QSH") == WriteOutcome::SAVED && read_gradesheet_file("IN.QSH");
        std::_Exit(refused && inside ? 0 : 1);
    };
    EXPECT_EXIT(confined_run(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_bytes("OUTSIDE.QSH"), "outside");
    EXPECT_FALSE(std::filesystem::exists("NEW.QSH"));
    EXPECT_TRUE(std::filesystem::exists("inside/IN.QSH"));
}

TEST(Recovery, TheNextStartNamesTheCopyOnTheMainMenu) {
    files_test::TempDir dir;
    auto start_to_the_menu = [] {
        use_memory_screen();
        feed_key(' ');  // past the title screen
        EXPECT_THROW(run_program(), KeysExhausted);
        EXPECT_EQ(screen_text(3, 24, 17), "*** Main Menu ***");
    };
    start_to_the_menu();
    EXPECT_EQ(screen_row(1), std::string(80, ' '));

    files_test::write_bytes(RECOVERY_FILE, "a copy");
    std::tm written{};
    written.tm_year = 2024 - 1900;
    written.tm_mon = 2;
    written.tm_mday = 7;
    written.tm_hour = 9;
    written.tm_min = 5;
    written.tm_isdst = -1;
    timespec times[2] = {{std::mktime(&written), 0}, {std::mktime(&written), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, RECOVERY_FILE, times, 0), 0);
    start_to_the_menu();
    EXPECT_EQ(screen_row(1), "RECOVER.QSH has unsaved work (3/7/2024 9:05): retrieve RECOVER" + std::string(18, ' '));
    // Gone at the next key, as every note.
    feed_key('x');
    EXPECT_THROW(main_menu(fixture::storage), KeysExhausted);
    EXPECT_EQ(screen_row(1), std::string(80, ' '));

    EXPECT_EQ(recovery_path(), (dir.dir / RECOVERY_FILE).string());
}

namespace {

// The rich gradesheet retrieved as ALGEBRA.QSH: saved, then one entry
// typed as the grid stores it.
void algebra_with_one_change() {
    files_test::save_rich_file("ALGEBRA.QSH");
    fixture::reset();
    ASSERT_TRUE(read_gradesheet_file("ALGEBRA.QSH"));
    sheet.file_name = "ALGEBRA.QSH";
    FileVersion version;
    std::FILE* file = open_regular_file("ALGEBRA.QSH");
    ASSERT_TRUE(file != nullptr && version_of_open_file(file, "ALGEBRA.QSH", version) == ReadOutcome::READ);
    std::fclose(file);
    remember_file_version(version);
    forget_history();
    mark_sheet_saved();
    record_as_one_change("entry", [] { fixture::set_entry(1, 0, "    72"); });
}

struct stat status_of(const char* name) {
    struct stat st {};
    ::lstat(name, &st);
    return st;
}

}  // namespace

// At every wait for a key: written once a change is there, not again while
// nothing changed, and gone once the gradesheet is back as saved.
TEST(RecoveryCopyFollowsChanges, WrittenOncePerChangeRemovedWhenBackAsSaved) {
    TempDir temp;
    forget_recovery_copy();
    saved_rich_sheet();
    EXPECT_EQ(keep_recovery_copy(fixture::storage), RecoveryOutcome::UNCHANGED);
    EXPECT_FALSE(std::filesystem::exists(RECOVERY_FILE));

    add_student_as_change();
    EXPECT_EQ(keep_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
    ino_t first = status_of(RECOVERY_FILE).st_ino;
    sheet.view.cursor_row = 1;  // moving about is no change
    EXPECT_EQ(keep_recovery_copy(fixture::storage), RecoveryOutcome::UNCHANGED);
    EXPECT_EQ(status_of(RECOVERY_FILE).st_ino, first);
    Gradesheet with_student = sheet;
    record_as_one_change("entry", [] { fixture::set_entry(0, 0, "     3"); });
    EXPECT_EQ(keep_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
    EXPECT_FALSE(std::filesystem::exists(RECOVERY_BACKUP));  // its own copy is no earlier one
    Gradesheet written = sheet;
    fixture::reset();
    ASSERT_TRUE(read_gradesheet_file(RECOVERY_FILE));
    files_test::expect_same_sheet(sheet, written);

    sheet = written;
    undo_last_change();
    undo_last_change();
    EXPECT_EQ(keep_recovery_copy(fixture::storage), RecoveryOutcome::UNCHANGED);
    EXPECT_FALSE(std::filesystem::exists(RECOVERY_FILE));
    EXPECT_FALSE(std::filesystem::exists(RECOVERY_RECORD));
    // Ended from outside now, there is nothing unsaved to keep either: the
    // next start must not announce unsaved changes.
    EXPECT_EQ(write_recovery_copy(fixture::storage), RecoveryOutcome::UNCHANGED);
    EXPECT_FALSE(std::filesystem::exists(RECOVERY_FILE));
}

TEST(RecoveryCopyFollowsChanges, OwedRecalculationGoesToTheCopyOnly) {
    TempDir temp;
    forget_recovery_copy();
    saved_rich_sheet();
    record_as_one_change("edit-keys", [] {
        fixture::put_field_right(sheet.keys[0], 47, "20");
        fixture::update_total_percent();
        run_flags.keys_changed = true;
    });
    Gradesheet on_screen = sheet;
    ASSERT_EQ(keep_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
    EXPECT_TRUE(sheet == on_screen);
    EXPECT_TRUE(run_flags.keys_changed);
    recalculate_all(fixture::storage);
    Gradesheet recalculated = sheet;
    ASSERT_TRUE(read_gradesheet_file(RECOVERY_FILE));
    EXPECT_EQ(sheet.rows, recalculated.rows);
    EXPECT_NE(sheet.rows, on_screen.rows);
}

// A link planted as RECOVER.QSH or RECOVER.BAK is replaced, never written
// through, at a hangup and at a wait for a key alike; the start-up notice
// names only a regular file.
TEST(RecoveryCopyFollowsChanges, PlantedLinksAreReplacedNeverFollowed) {
    for (bool at_hangup : {true, false}) {
        SCOPED_TRACE(at_hangup ? "hangup" : "wait for a key");
        TempDir temp;
        forget_recovery_copy();
        write_bytes("victim", "the victim's bytes");
        write_bytes("other", "other bytes");
        std::filesystem::create_symlink("victim", RECOVERY_FILE);
        std::filesystem::create_symlink("other", RECOVERY_BACKUP);
        std::filesystem::create_symlink("victim", RECOVERY_RECORD);
        EXPECT_EQ(recovery_notice(), "");
        saved_rich_sheet();
        add_student_as_change();
        RecoveryOutcome outcome =
            (at_hangup ? write_recovery_copy(fixture::storage) : keep_recovery_copy(fixture::storage)).outcome;
        EXPECT_EQ(outcome, RecoveryOutcome::WRITTEN);
        EXPECT_EQ(read_bytes("victim"), "the victim's bytes");
        EXPECT_EQ(read_bytes("other"), "other bytes");
        EXPECT_TRUE(S_ISREG(status_of(RECOVERY_FILE).st_mode));
        EXPECT_TRUE(S_ISREG(status_of(RECOVERY_RECORD).st_mode));
        EXPECT_NE(recovery_notice(), "");
    }
}

// The notice says whose changes the copy holds; a copy whose record does
// not match it (changed after, or from an older program) holds "unsaved work".
TEST(RecoveryCopyFollowsChanges, NoticeNamesTheGradesheetItBelongsTo) {
    struct Case {
        const char* file_name;
        bool saved;
        bool copy_changed_after;
        const char* holds;
    } cases[] = {
        {"ALGEBRA.QSH", true, false, "RECOVER.QSH has unsaved changes to ALGEBRA ("},
        {"class/MATH1.QSH", true, false, "RECOVER.QSH has unsaved changes to MATH1 ("},
        {"ALGEBRA.QSH", false, false, "RECOVER.QSH has ALGEBRA, never saved ("},
        {"", false, false, "RECOVER.QSH has a new gradesheet ("},
        {"ALGEBRA.QSH", true, true, "RECOVER.QSH has unsaved work ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holds);
        TempDir temp;
        forget_recovery_copy();
        forget_file_version();
        saved_rich_sheet();
        sheet.file_name = c.file_name;
        if (c.saved) remember_file_version({.path = "/somewhere"});
        add_student_as_change();
        ASSERT_EQ(keep_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
        if (c.copy_changed_after) write_bytes(RECOVERY_FILE, read_bytes(RECOVERY_FILE) + "x");
        std::string notice = recovery_notice();
        EXPECT_TRUE(notice.starts_with(c.holds)) << notice;
        EXPECT_TRUE(notice.ends_with("): retrieve RECOVER")) << notice;
        EXPECT_LE(notice.size(), 80u);
        forget_file_version();
    }
    // A record naming what no name prompt gives is no record.
    TempDir temp;
    forget_recovery_copy();
    saved_rich_sheet();
    sheet.file_name = "ALGEBRA.QSH";
    add_student_as_change();
    ASSERT_EQ(keep_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
    std::string record = read_bytes(RECOVERY_RECORD);
    record.replace(record.find("ALGEBRA.QSH"), 11, "/etc/passwd");
    write_bytes(RECOVERY_RECORD, record);
    EXPECT_TRUE(recovery_notice().starts_with("RECOVER.QSH has unsaved work (")) << recovery_notice();
}

// Started as "gradebook RECOVER", the copy is on the screen already: the
// main menu does not tell to retrieve it.
TEST(RecoveryCopyFollowsChanges, StartedWithTheCopyTheMenuNamesNoCopy) {
    TempDir temp;
    forget_recovery_copy();
    algebra_with_one_change();
    ASSERT_EQ(keep_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
    forget_recovery_copy();
    app::reset_program();
    use_memory_screen();
    feed_key(' ');  // past the title screen
    EXPECT_THROW(run_program("RECOVER"), KeysExhausted);
    EXPECT_EQ(screen_text(3, 24, 17), "*** Main Menu ***");
    EXPECT_EQ(sheet.file_name, "ALGEBRA.QSH");
    EXPECT_EQ(screen_row(1), std::string(80, ' '));
}

// The copy holds changes to ALGEBRA as it was then: when another session
// has saved ALGEBRA since, saving the retrieved copy over it asks first.
TEST(RecoveryCopyFollowsChanges, RetrievedCopyAsksBeforeReplacingALaterSave) {
    TempDir temp;
    forget_recovery_copy();
    algebra_with_one_change();
    ASSERT_EQ(keep_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
    forget_recovery_copy();  // as a session killed with kill -9
    fixture::set_entry(0, 0, "    55");  // another session's save of ALGEBRA
    ASSERT_TRUE(write_gradesheet_file("ALGEBRA.QSH"));
    app::reset_program();

    retrieve_named_gradesheet(fixture::storage, "RECOVER");
    ASSERT_EQ(sheet.file_name, "ALGEBRA.QSH");
    feed_text("\rn");
    EXPECT_EQ(save_gradesheet(false), CODE_ESC);
    EXPECT_EQ(screen_text(1, 0, 63), "ALGEBRA.QSH was changed by another program; replace it (y or n)");
    fixture::reset();
    ASSERT_TRUE(read_gradesheet_file("ALGEBRA.QSH"));
    EXPECT_EQ(cell_text(sheet.rows[0], 0), "    55");
}

// Retrieved, the copy is the unsaved state of ALGEBRA: the save offers
// ALGEBRA, the quit asks, and the save removes the copy.
TEST(RecoveryCopyFollowsChanges, RetrievedCopySavesUnderItsGradesheetsName) {
    TempDir temp;
    forget_recovery_copy();
    algebra_with_one_change();
    ASSERT_EQ(keep_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
    Gradesheet changed = sheet;
    forget_recovery_copy();  // as a session killed with kill -9
    app::reset_program();

    retrieve_named_gradesheet(fixture::storage, "RECOVER");
    EXPECT_EQ(sheet.file_name, "ALGEBRA.QSH");
    EXPECT_TRUE(sheet_changed_since_save());
    EXPECT_EQ(cell_text(sheet.rows[1], 0), "    72");
    feed_text("\ry");  // the name offered, then the overwrite question
    EXPECT_EQ(save_gradesheet(false), 0);
    EXPECT_EQ(screen_text(0, 0, 24), "gradesheet name: ALGEBRA");
    EXPECT_FALSE(std::filesystem::exists(RECOVERY_FILE));
    EXPECT_FALSE(std::filesystem::exists(RECOVERY_RECORD));
    fixture::reset();
    ASSERT_TRUE(read_gradesheet_file("ALGEBRA.QSH"));
    files_test::expect_same_sheet(sheet, changed);
}

// The quit that answered the save question removes this session's copy; a
// copy another session left stays until this one writes its own.
TEST(RecoveryCopyFollowsChanges, QuitRemovesOnlyItsOwnCopy) {
    TempDir temp;
    forget_recovery_copy();
    write_bytes(RECOVERY_FILE, "another session's copy");
    saved_rich_sheet();
    use_memory_screen();
    feed_text("q");
    EXPECT_EQ(main_menu(fixture::storage), CODE_ESC);
    EXPECT_EQ(read_bytes(RECOVERY_FILE), "another session's copy");

    add_student_as_change();
    ASSERT_EQ(keep_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
    EXPECT_EQ(read_bytes(RECOVERY_BACKUP), "another session's copy");
    feed_text("qn");
    EXPECT_EQ(main_menu(fixture::storage), CODE_ESC);
    EXPECT_FALSE(std::filesystem::exists(RECOVERY_FILE));
    EXPECT_EQ(read_bytes(RECOVERY_BACKUP), "another session's copy");
}
