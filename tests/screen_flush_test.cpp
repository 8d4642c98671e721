// Texts that say work is starting ("Sorting", "Recalculating") reach the
// terminal before the work runs: each is on the screen at a flush while
// the work is still undone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/sort_find.h"
#include "files/save.h"
#include "files_support.h"
#include "fixture.h"
#include "followed.h"
#include "grading/recalc.h"
#include "graph/bar_graph.h"
#include "model/gradesheet.h"
#include "settings/clear.h"

using namespace editor;
using namespace files;
using namespace graph;
using namespace model;
using namespace screen;
using namespace settings;

using namespace grading;

namespace {

// What the screen showed at each flush, and whether the work was done then.
struct Flush {
    std::string text;
    bool work_done;
};
std::vector<Flush> flushes;
int text_row = 0;
int text_col = 0;
int text_length = 0;
std::function<bool()> work_done;

void note_flush() { flushes.push_back({screen_text(text_row, text_col, text_length), work_done()}); }

struct Case {
    const char* text;
    int row;
    int col;
    std::function<void()> start;     // keys and gradesheet for the work
    std::function<void()> work;
    std::function<bool()> done;  // nothing where the work leaves no mark to look for
};

}  // namespace

TEST(WorkTexts, EachReachesTheScreenBeforeItsWork) {
    files_test::TempDir dir;
    const std::vector<Case> cases = {
        {"Sorting", 1, 0,
         [] {
             fixture::add_student("BAKER");
             fixture::add_student("ADAMS");
             sheet.view.cursor_col = -1;
             feed_key('a');
         },
         [] { sort_command(fixture::storage); }, [] { return sheet.rows[0].starts_with("ADAMS"); }},
        {"Recalculating row", 1, 0, [] { fixture::add_student("ADAMS"); }, [] { recalculate_all(fixture::storage); }, nullptr},
        {"Making backup file: CLASS.BAK", 2, 0,
         [] {
             files_test::write_bytes("CLASS.QSH", "old");
             sheet.file_name = "CLASS.QSH";
             feed_text("\ry");
         },
         [] { save_gradesheet(false); }, [] { return std::filesystem::exists("CLASS.BAK"); }},
        {"Removing students", 0, 0,
         [] {
             fixture::add_student("ADAMS");
             feed_text("n1y");  // not saved first
         },
         [] { followed::clear_gradesheet(fixture::storage, false); }, [] { return student_count() == 0; }},
        {"calculating", 0, 5,
         [] {
             fixture::add_key({.prefix = "Q-", .description = "Quizzes", .max_grade = "10"});
             fixture::add_column("Q-1", "10");
             feed_key(CODE_ESC);
         },
         [] { bar_graph(fixture::storage, 0); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fixture::reset();
        c.start();
        flushes.clear();
        text_row = c.row;
        text_col = c.col;
        text_length = static_cast<int>(std::string(c.text).size());
        work_done = c.done ? c.done : [] { return false; };
        set_flush_hook(note_flush);
        c.work();
        set_flush_hook(nullptr);
        ASSERT_FALSE(flushes.empty()) << c.text << ": no flush";
        EXPECT_EQ(flushes[0].text, c.text);
        EXPECT_FALSE(flushes[0].work_done) << c.text << ": flushed after the work";
        if (c.done) {
            EXPECT_TRUE(c.done()) << c.text << ": the work was not done";
        }
        EXPECT_EQ(screen_flushes(), static_cast<int>(flushes.size()));
    }
}
