// Saving and reading in a directory that holds more than plain gradesheet
// files: symbolic links, permission bits, directories, FIFOs and devices,
// names in other letter cases.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "files/file_access.h"
#include "files/gradesheet_file.h"
#include "files/recovery.h"
#include "files/retrieve.h"
#include "files/save.h"
#include "files_support.h"
#include "undo/history.h"

using namespace files;
using namespace model;
using namespace screen;
using namespace undo;

using files_test::read_bytes;
using files_test::TempDir;
using files_test::write_bytes;
namespace fs = std::filesystem;

namespace {

constexpr const char* CANNOT_OPEN = "Error, unable to open file";

// The start of row 1 when the program stops at "Press any key" for want of
// a key (the rest of the row may still show a question asked before).
template <typename Action>
std::string message_shown(Action action) {
    try {
        action();
    } catch (const KeysExhausted&) {
        return screen_text(1, 0, 26);
    }
    return "(no message waited for a key)";
}

std::set<std::string> entries(const fs::path& dir = ".") {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

unsigned mode_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

bool is_link(const std::string& path) { return fs::is_symlink(fs::symlink_status(path)); }

// The sheet that a save is expected to write: one student, one column.
void small_sheet(std::string_view file_name) {
    fixture::reset();
    fixture::add_column("Q-1", "    10");
    fixture::add_student("NEW CONTENT");
    sheet.file_name = file_name;
}

// Save under the current name, answering y to the overwrite question.
int save_over() {
    feed_text("\ry");
    return save_gradesheet(false);
}

// The sheet as a file holds it: the first student's name.
std::string first_student_in(const std::string& path) {
    Gradesheet before = sheet;
    std::string name = read_gradesheet_file(path) && student_count() > 0 ? student_line(0).substr(0, 11) : "(unreadable)";
    sheet = before;
    return name;
}

// Puts a directory's bits back before TempDir removes it, even when an
// assertion ended the test early.
struct RestoreMode {
    std::string path;
    ~RestoreMode() { ::chmod(path.c_str(), 0755); }
};

}  // namespace

TEST(FilesSafety, PlantedLinksAreReplacedNotWrittenThrough) {
    TempDir temp;
    write_bytes("victim", "not to be touched");
    write_bytes("GRADES.QSH", "old gradesheet");
    fs::create_symlink("victim", "GRADES.QSH.tmp");  // the name a temporary file once had
    fs::create_symlink("victim", "GRADES.BAK");
    small_sheet("GRADES.QSH");
    EXPECT_EQ(save_over(), 0);
    EXPECT_EQ(read_bytes("victim"), "not to be touched");
    EXPECT_TRUE(is_link("GRADES.QSH.tmp"));
    EXPECT_FALSE(is_link("GRADES.BAK"));
    EXPECT_EQ(read_bytes("GRADES.BAK"), "old gradesheet");
    EXPECT_EQ(first_student_in("GRADES.QSH"), "NEW CONTENT");
    // GRADES.LOG: the history of the save, beside the file as named.
    EXPECT_EQ(entries(), (std::set<std::string>{"victim", "GRADES.QSH", "GRADES.QSH.tmp", "GRADES.BAK", "GRADES.LOG"}));
}

TEST(FilesSafety, LinkedGradesheetIsSavedToItsTargetAndStaysALink) {
    struct Case {
        const char* points_to;  // what MATH1.QSH points to
        bool absolute;
        const char* target;     // the file that must receive the save
        bool existing;
    } cases[] = {
        {"real/M.QSH", false, "real/M.QSH", true},
        {"MID.QSH", false, "real/M.QSH", true},  // MID.QSH points on to real/M.QSH
        {"real/M.QSH", true, "real/M.QSH", true},
        {"real/NEW.QSH", false, "real/NEW.QSH", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points_to);
        TempDir temp;
        fs::create_directory("real");
        fs::create_symlink("real/M.QSH", "MID.QSH");
        if (c.existing) {
            write_bytes("real/M.QSH", "old gradesheet");
            ::chmod("real/M.QSH", 0640);
        }
        fs::create_symlink(c.absolute ? fs::absolute(c.points_to) : fs::path(c.points_to), "MATH1.QSH");
        std::string link_text = fs::read_symlink("MATH1.QSH").string();
        small_sheet("MATH1.QSH");
        EXPECT_EQ(save_over(), 0);
        EXPECT_EQ(fs::read_symlink("MATH1.QSH").string(), link_text);
        EXPECT_EQ(first_student_in(c.target), "NEW CONTENT");
        if (c.existing) {
            EXPECT_EQ(mode_of(c.target), 0640u);
            EXPECT_FALSE(is_link("MATH1.BAK"));
            EXPECT_EQ(read_bytes("MATH1.BAK"), "old gradesheet");
            EXPECT_EQ(mode_of("MATH1.BAK"), 0640u);
        }
        std::set<std::string> here{"real", "MID.QSH", "MATH1.QSH"};
        if (c.existing) here.insert("MATH1.BAK");
        std::set<std::string> found = entries();
        found.erase("MATH1.LOG");  // the history, when the save changed anything
        EXPECT_EQ(found, here);
        EXPECT_EQ(entries("real"), (std::set<std::string>{fs::path(c.target).filename().string()}));
    }
}

// Owners and root alike: the save keeps the bits of the file it replaces,
// and a new file is the owner's alone, whatever the umask allows.
TEST(FilesSafety, SaveKeepsPermissionBits) {
    TempDir temp;
    for (unsigned mode : {0600u, 0640u, 0604u, 0755u}) {
        write_bytes("KEPT.QSH", "old");
        ::chmod("KEPT.QSH", mode);
        small_sheet("KEPT.QSH");
        EXPECT_EQ(save_over(), 0);
        EXPECT_EQ(mode_of("KEPT.QSH"), mode);
        EXPECT_EQ(mode_of("KEPT.BAK"), mode);
        EXPECT_EQ(first_student_in("KEPT.QSH"), "NEW CONTENT");
    }
    mode_t previous = ::umask(022);
    small_sheet("FRESH.QSH");
    EXPECT_TRUE(write_gradesheet_file("FRESH.QSH"));
    EXPECT_EQ(mode_of("FRESH.QSH"), 0600u);
    EXPECT_EQ(save_over(), 0);
    EXPECT_EQ(mode_of("FRESH.QSH"), 0600u);
    EXPECT_EQ(mode_of("FRESH.BAK"), 0600u);
    // The recovery copy and the record of the gradesheet it belongs to.
    record_as_one_change("student", [] { fixture::add_student("LATE, LEE"); });
    EXPECT_EQ(write_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
    EXPECT_EQ(mode_of(RECOVERY_FILE), 0600u);
    EXPECT_EQ(mode_of("RECOVER.INF"), 0600u);
    ::umask(previous);
    forget_history();
    mark_sheet_saved();
}

// Root may write anything, so these run only as an ordinary user (the test
// run repeats them as one when it runs as root).
TEST(FilesPermissions, UnwritableFileOrDirectoryIsRefusedAndUnchanged) {
    if (::geteuid() == 0) GTEST_SKIP() << "root passes every permission check";
    struct Case {
        const char* what;
        unsigned file_mode;  // 0: no file of that name
        unsigned dir_mode;
    } cases[] = {
        {"read-only file", 0444, 0755},
        {"file in a read-only directory", 0644, 0555},
        {"new file in a read-only directory", 0, 0555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        fs::create_directory("class");
        RestoreMode restore{"class"};
        if (c.file_mode != 0) {
            write_bytes("class/LOCKED.QSH", "old gradesheet");
            ::chmod("class/LOCKED.QSH", c.file_mode);
        }
        ::chmod("class", c.dir_mode);
        std::set<std::string> before = entries("class");
        small_sheet("class/LOCKED.QSH");
        EXPECT_FALSE(write_gradesheet_file("class/LOCKED.QSH"));
        feed_text(c.file_mode != 0 ? "\ry" : "\r");
        EXPECT_EQ(message_shown([] { save_gradesheet(false); }), CANNOT_OPEN);
        if (c.file_mode != 0) {
            EXPECT_EQ(read_bytes("class/LOCKED.QSH"), "old gradesheet");
            EXPECT_EQ(mode_of("class/LOCKED.QSH"), c.file_mode);
        }
        // The backup is made before the file is opened, as the copy was.
        std::set<std::string> after = entries("class");
        after.erase("LOCKED.BAK");
        EXPECT_EQ(after, before);
    }
}


// The refused save of a write-protected gradesheet has already made its
// backup; once the teacher lifts the protection, each save must still
// back up the content it replaces.
TEST(FilesPermissions, BackupOfAProtectedGradesheetStaysReplaceable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root passes every permission check";
    TempDir temp;
    write_bytes("GRADES.QSH", "first");
    ::chmod("GRADES.QSH", 0440);
    small_sheet("GRADES.QSH");
    feed_text("\ry");
    EXPECT_EQ(message_shown([] { save_gradesheet(false); }), CANNOT_OPEN);
    EXPECT_EQ(read_bytes("GRADES.BAK"), "first");

    ::chmod("GRADES.QSH", 0640);
    write_bytes("GRADES.QSH", "second");
    EXPECT_EQ(save_over(), 0);
    EXPECT_EQ(read_bytes("GRADES.BAK"), "second");
    EXPECT_EQ(mode_of("GRADES.BAK"), 0640u);
    EXPECT_EQ(first_student_in("GRADES.QSH"), "NEW CONTENT");
}
TEST(FilesSafety, NamesThatAreNoRegularFileAreRefusedAtOnce) {
    TempDir temp;
    fs::create_directory("DIR.QSH");
    fs::create_directory("elsewhere");
    fs::create_symlink("elsewhere", "LINKDIR.QSH");
    ASSERT_EQ(::mkfifo("PIPE.QSH", 0644), 0);
    fs::create_symlink("/dev/null", "DEV.QSH");
    for (const char* typed : {"dir", "linkdir", "pipe", "dev"}) {
        SCOPED_TRACE(typed);
        small_sheet("MINE.QSH");
        Gradesheet before = sheet;
        std::set<std::string> files_before = entries();

        feed_text(std::string("\x08\x08\x08\x08") + typed + "\r");  // no overwrite question comes first
        EXPECT_EQ(message_shown([] { save_gradesheet(false); }), CANNOT_OPEN);
        EXPECT_EQ(entries(), files_before);

        sheet = before;
        feed_text(std::string("n\x08\x08\x08\x08") + typed + "\r");
        EXPECT_EQ(message_shown([] { retrieve_gradesheet(fixture::storage); }), CANNOT_OPEN);

        sheet = before;
        sheet.config.course = "MINE";
        feed_text(std::string("\x08\x08\x08\x08") + typed + "\r");
        EXPECT_EQ(message_shown([] { get_configuration(fixture::storage); }), CANNOT_OPEN);
        sheet.file_name = "MINE.QSH";  // the refusal above stopped before restoring it
        feed_text(std::string("\x08\x08\x08\x08") + typed + "\rk");
        EXPECT_EQ(get_configuration(fixture::storage), 0);
        EXPECT_EQ(sheet.config.course, "MINE");
        EXPECT_EQ(sheet.file_name, "MINE.QSH");
    }
}

TEST(FilesSafety, RefusedOrCancelledRetrieveKeepsTheGradesheet) {
    TempDir temp;
    write_bytes("BAD.QSH", std::string(300, '\x07'));
    write_bytes("SHORT.QSH", "");
    fs::create_directory("DIR.QSH");
    ASSERT_EQ(::mkfifo("PIPE.QSH", 0644), 0);
    const char* cases[] = {
        "\x1b",  // Esc at the name prompt
        "\x08\x08\x08\x08" "bad\rk",
        "\x08\x08\x08\x08" "short\rk",
        "\x08\x08\x08\x08" "missing\rk",
        "\x08\x08\x08\x08" "dir\rk",
        "\x08\x08\x08\x08" "pipe\rk",
    };
    for (const char* keys : cases) {
        SCOPED_TRACE(keys);
        files_test::build_rich_sheet();
        sheet.file_name = "MINE.QSH";
        Gradesheet before = sheet;
        feed_text("n");
        feed_text(keys);
        EXPECT_EQ(retrieve_gradesheet(fixture::storage), 0);
        EXPECT_EQ(keys_pending(), 0);
        files_test::expect_same_sheet(sheet, before);
        EXPECT_EQ(sheet.file_name, "MINE.QSH");
    }
}

TEST(FilesSafety, ListedNameIsFoundInAnyCase) {
    struct Case {
        std::vector<const char*> files;
        const char* asked;
        const char* found;
    } cases[] = {
        {{"math1.qsh"}, "MATH1.QSH", "math1.qsh"},
        {{"MATH1.QSH", "math1.qsh"}, "MATH1.QSH", "MATH1.QSH"},  // the exact name wins
        {{"math1.QSH", "Math1.qsh"}, "MATH1.QSH", "Math1.qsh"},  // else the first in name order
        {{"class/Art.Qsh"}, "class/ART.QSH", "class/Art.Qsh"},
        {{"Class/art.qsh"}, "class/ART.QSH", "class/ART.QSH"},  // the directory keeps its case
        {{"other.qsh"}, "MATH1.QSH", "MATH1.QSH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files[0]);
        TempDir temp;
        for (const char* file : c.files) {
            if (fs::path(file).has_parent_path()) fs::create_directories(fs::path(file).parent_path());
            write_bytes(file, file);
        }
        EXPECT_EQ(name_in_any_case(c.asked), c.found);
    }
}

TEST(FilesSafety, SaveReplacesTheLowerCaseListedFileItRetrieved) {
    TempDir temp;
    files_test::save_rich_file("math1.qsh");
    fs::permissions("math1.qsh", fs::perms::owner_read | fs::perms::owner_write);
    fixture::reset();
    feed_text("math1\r");
    ASSERT_EQ(retrieve_gradesheet(fixture::storage), 0);
    fixture::add_student("NEW, NED");
    Gradesheet changed = sheet;
    feed_text("\ry");  // the offered name, then the overwrite question
    EXPECT_EQ(save_gradesheet(false), 0);
    EXPECT_EQ(screen_text(1, 0, 39), "File already exists, overwrite (y or n)");
    EXPECT_FALSE(fs::exists("MATH1.QSH"));
    EXPECT_TRUE(fs::exists("math1.BAK"));
    EXPECT_EQ(fs::status("math1.qsh").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    fixture::reset();
    ASSERT_TRUE(read_gradesheet_file("math1.qsh"));
    files_test::expect_same_sheet(sheet, changed);
}

TEST(FilesSafety, RetrieveAndGetConfigurationOpenALowerCaseListedName) {
    TempDir temp;
    Gradesheet rich = files_test::save_rich_file("math1.qsh");
    fixture::reset();
    feed_text("math1\r");
    EXPECT_EQ(retrieve_gradesheet(fixture::storage), 0);
    files_test::expect_same_sheet(sheet, rich);
    EXPECT_EQ(sheet.file_name, "MATH1.QSH");
    EXPECT_EQ(screen_text(5, 0, 6), "math1 ");

    fixture::reset();
    feed_text("Math1\rn");
    EXPECT_EQ(get_configuration(fixture::storage), 0);
    EXPECT_EQ(sheet.config.course, rich.config.course);
    EXPECT_EQ(sheet.file_name, "");
}

// A process id no process has any more: a child that has ended and been
// reaped.
pid_t dead_pid() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return child;
}

TEST(FilesSafety, TemporaryNameShowsTheProcess) {
    TempDir temp;
    Replacement r;
    ASSERT_EQ(begin_replacement("GRADES.QSH", "GRADES.QSH", r), WriteOutcome::SAVED);
    std::string prefix = "GRADES.QSH." + std::to_string(::getpid()) + ".";
    EXPECT_TRUE(r.temporary.starts_with(prefix)) << r.temporary;
    EXPECT_TRUE(r.temporary.ends_with(".tmp")) << r.temporary;
    EXPECT_EQ(r.temporary.size(), prefix.size() + 6 + 4);
    EXPECT_EQ(finish_replacement(r, false), WriteOutcome::WRITE_FAILED);
    EXPECT_EQ(entries(), std::set<std::string>{});
}

// What killed saves left: a save, and the recovery copy, remove the
// temporaries of the file and of its backup whose process is gone, and
// nothing else.
TEST(FilesSafety, SaveRemovesTheTemporariesOfProcessesThatAreGone) {
    const std::string dead = std::to_string(dead_pid());
    const std::string live = std::to_string(::getppid());
    for (std::string name : {"GRADES", "RECOVER"}) {
        SCOPED_TRACE(name);
        TempDir temp;
        write_bytes("victim", "not to be touched");
        write_bytes(name + ".QSH", "old gradesheet");
        std::set<std::string> gone = {name + ".QSH." + dead + ".Ab12Cd.tmp", name + ".BAK." + dead + ".x9Y8z7.tmp"};
        std::set<std::string> kept = {
            name + ".QSH." + live + ".Ab12Cd.tmp",  // a save still running
            name + ".BAK." + live + ".x9Y8z7.tmp",
            "OTHER.QSH." + dead + ".Ab12Cd.tmp",   // another gradesheet's
            name + ".QSH.Ab12Cd.tmp",              // no process in the name
            name + ".QSH." + dead + ".tmp",
            name + ".QSH." + dead + ".Ab12C.tmp",
        };
        for (const std::string& file : gone) write_bytes(file, std::string(1000, 'x'));
        for (const std::string& file : kept) write_bytes(file, "x");
        std::string planted = name + ".QSH." + dead + ".LINKED.tmp";  // only regular files are removed
        fs::create_symlink("victim", planted);
        kept.insert(planted);
        small_sheet(name + ".QSH");
        if (name == "RECOVER") {
            forget_history();
            mark_sheet_saved();
            record_as_one_change("student", [] { fixture::add_student("CHANGED"); });
            ASSERT_TRUE(sheet_changed_since_save());
            EXPECT_EQ(write_recovery_copy(fixture::storage), RecoveryOutcome::WRITTEN);
        } else {
            EXPECT_EQ(save_over(), 0);
        }
        std::set<std::string> expected = kept;
        expected.insert({"victim", name + ".QSH", name + ".BAK"});
        expected.insert(name == "RECOVER" ? RECOVERY_RECORD : name + ".LOG");
        EXPECT_EQ(entries(), expected);
        EXPECT_EQ(read_bytes("victim"), "not to be touched");
        EXPECT_EQ(read_bytes(name + ".BAK"), "old gradesheet");
    }
}
