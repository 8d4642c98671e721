// Two grade books on one gradesheet file: a save over a file that another
// program replaced since this session retrieved or saved it asks first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "files/retrieve.h"
#include "files/save.h"
#include "files_support.h"
#include "text/text.h"

using namespace files;
using namespace model;
using namespace screen;
using namespace text;

using files_test::read_bytes;
using files_test::TempDir;
using files_test::write_bytes;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view CHANGED_QUESTION = "ALGEBRA1.QSH was changed by another program; replace it (y or n)";

// Runs session in a process of its own, as a second grade book; true when
// it returned true.
bool in_other_process(const std::function<bool()>& session) {
    pid_t child = ::fork();
    if (child == 0) {
        bool ok = false;
        try {
            ok = session();
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A session that retrieves typed, adds a student and saves under the same
// name with nothing asked but the overwrite question.
bool retrieve_add_and_save(const std::string& typed, const std::string& student) {
    fixture::reset();
    feed_text(typed + "\r");
    if (retrieve_gradesheet(fixture::storage) != 0 || keys_pending() != 0) return false;
    fixture::add_student(student);
    feed_text("\ry");
    return save_gradesheet(false) == 0 && keys_pending() == 0;
}

bool other_session_adds(const std::string& student) {
    return in_other_process([&] { return retrieve_add_and_save("algebra1", student); });
}

using Names = std::vector<std::string>;

// The students of the gradesheet in memory, in name order.
Names students_here() {
    Names names;
    for (int i = 0; i < student_count(); ++i) names.emplace_back(trim_blanks(student_line(i).substr(sheet.id_width, 20)));
    std::sort(names.begin(), names.end());
    return names;
}

// The students a file holds; the gradesheet in memory stays.
Names students_in(const std::string& path) {
    Gradesheet kept = sheet;
    Names names = read_gradesheet_file(path) ? students_here() : Names{"(unreadable)"};
    sheet = kept;
    return names;
}

// This session: ALGEBRA1.QSH with one student, retrieved.
void retrieve_first_version() {
    fixture::reset();
    fixture::add_column("Q-1", "    10");
    fixture::add_student("FIRST, FAY");
    ASSERT_TRUE(write_gradesheet_file("ALGEBRA1.QSH"));
    fixture::reset();
    feed_text("algebra1\r");
    ASSERT_EQ(retrieve_gradesheet(fixture::storage), 0);
}

}  // namespace

TEST(FilesSessions, SecondSaveAsksAndNoLeavesTheOtherSessionsFile) {
    TempDir temp;
    retrieve_first_version();
    ASSERT_TRUE(other_session_adds("OTHER, OLA"));
    const std::string others = read_bytes("ALGEBRA1.QSH");
    const std::string backup = read_bytes("ALGEBRA1.BAK");
    fixture::add_student("MINE, MO");

    for (const char* answer : {"n", "\x1b"}) {
        SCOPED_TRACE(answer);
        feed_text(std::string("\r") + answer);
        EXPECT_EQ(save_gradesheet(false), CODE_ESC);
        EXPECT_EQ(keys_pending(), 0);
        EXPECT_EQ(screen_text(1, 0, static_cast<int>(CHANGED_QUESTION.size())), CHANGED_QUESTION);
        EXPECT_EQ(read_bytes("ALGEBRA1.QSH"), others);
        EXPECT_EQ(read_bytes("ALGEBRA1.BAK"), backup);
    }

    // y, then the overwrite question as ever: the other's work goes to the backup.
    feed_text("\ryy");
    EXPECT_EQ(save_gradesheet(false), 0);
    EXPECT_EQ(keys_pending(), 0);
    EXPECT_EQ(screen_text(1, 0, 41), "File already exists, overwrite (y or n) y");
    EXPECT_EQ(students_in("ALGEBRA1.QSH"), (Names{"FIRST, FAY", "MINE, MO"}));
    EXPECT_EQ(read_bytes("ALGEBRA1.BAK"), others);

    // Its own save is what this session now knows: the next save asks nothing new.
    feed_text("\ry");
    EXPECT_EQ(save_gradesheet(false), 0);
    EXPECT_EQ(keys_pending(), 0);

    // And the other session, which saved before, is asked in its turn.
    EXPECT_TRUE(in_other_process([] {
        fixture::reset();
        feed_text("algebra1\r");
        if (retrieve_gradesheet(fixture::storage) != 0) return false;
        return in_other_process([] { return retrieve_add_and_save("algebra1", "THIRD, TIM"); }) &&
               (feed_text("\rn"), save_gradesheet(false) == CODE_ESC) && keys_pending() == 0;
    }));
    EXPECT_EQ(students_in("ALGEBRA1.QSH"), (Names{"FIRST, FAY", "MINE, MO", "THIRD, TIM"}));
}

// Only a save over the very file retrieved or saved, changed in content,
// asks; every other save asks what it asked before.
TEST(FilesSessions, OtherSavesAskNothingNew) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile;  // what happens to the files after the retrieve
        std::string keys;                 // the whole save: name, then the routine answers
        const char* saved_to;
    } cases[] = {
        {"under another name", [] { ASSERT_TRUE(other_session_adds("OTHER, OLA")); write_bytes("GEOMETRY.QSH", "x"); },
         "\b\b\b\b\b\b\b\bgeometry\ry", "GEOMETRY.QSH"},
        {"as a new file", [] { ASSERT_TRUE(other_session_adds("OTHER, OLA")); }, "\b\b\b\b\b\b\b\bnew\r", "NEW.QSH"},
        {"the file removed", [] { fs::remove("ALGEBRA1.QSH"); }, "\r", "ALGEBRA1.QSH"},
        {"the file touched", [] { ASSERT_EQ(::utimensat(AT_FDCWD, "ALGEBRA1.QSH", nullptr, 0), 0); }, "\ry",
         "ALGEBRA1.QSH"},
        {"the same bytes put back as a new file",
         [] {
             std::string same = read_bytes("ALGEBRA1.QSH");
             fs::rename("ALGEBRA1.QSH", "MOVED");  // the old file keeps its identity
             write_bytes("ALGEBRA1.QSH", same);
         },
         "\ry", "ALGEBRA1.QSH"},
        {"a gradesheet never retrieved", [] { fixture::reset(); }, "algebra1\ry", "ALGEBRA1.QSH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        retrieve_first_version();
        c.meanwhile();
        fixture::add_student("MINE, MO");
        feed_text(c.keys);  // a question more would leave the keys short
        EXPECT_EQ(save_gradesheet(false), 0);
        EXPECT_EQ(keys_pending(), 0);
        EXPECT_EQ(students_in(c.saved_to), students_here());
    }
}

// The bytes decide whatever the file's size and times say, and every file
// this session retrieved or saved is remembered, not only the last one.
TEST(FilesSessions, AnyChangeOfAnyFileOfTheSessionAsks) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        std::string keys;  // the name prompt holds ALGEBRA1 at first
    } cases[] = {
        {"same size and time, written in place",
         [] {
             struct stat before {};
             ASSERT_EQ(::stat("ALGEBRA1.QSH", &before), 0);
             std::string bytes = read_bytes("ALGEBRA1.QSH");
             std::size_t at = bytes.find("FAY");
             ASSERT_NE(at, std::string::npos);
             bytes[at + 2] = 'Z';
             write_bytes("ALGEBRA1.QSH", bytes);
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, "ALGEBRA1.QSH", times, 0), 0);
             struct stat after {};
             ASSERT_EQ(::stat("ALGEBRA1.QSH", &after), 0);
             ASSERT_EQ(after.st_ino, before.st_ino);
             ASSERT_EQ(after.st_size, before.st_size);
             ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
         },
         "\r"},
        {"another file saved between",
         [] {
             ASSERT_TRUE(other_session_adds("OTHER, OLA"));
             feed_text("\b\b\b\b\b\b\b\bnew\r");
             ASSERT_EQ(save_gradesheet(false), 0);
             ASSERT_EQ(keys_pending(), 0);
         },
         "\b\b\balgebra1\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        retrieve_first_version();
        fixture::add_student("MINE, MO");
        c.meanwhile();
        const std::string others = read_bytes("ALGEBRA1.QSH");
        feed_text(c.keys + "n");
        EXPECT_EQ(save_gradesheet(false), CODE_ESC);
        EXPECT_EQ(keys_pending(), 0);
        EXPECT_EQ(screen_text(1, 0, static_cast<int>(CHANGED_QUESTION.size())), CHANGED_QUESTION);
        EXPECT_EQ(read_bytes("ALGEBRA1.QSH"), others);
    }
}
