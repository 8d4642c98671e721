// The program's end when memory runs out: the recovery copy first, then one
// line on standard error, as when it is ended from outside.
#include <gtest/gtest.h>

#include <exception>
#include <new>

#include "app/program.h"
#include "app/program_end.h"
#include "files/recovery.h"
#include "files_support.h"
#include "print/printer.h"
#include "undo/history.h"

using namespace app;
using namespace files;
using namespace screen;

namespace {

void (*volatile allocation_that_fails)() = [] { throw std::bad_alloc(); };

// Where no exception may pass: a failed allocation calls std::terminate.
void where_no_exception_passes() noexcept { allocation_that_fails(); }

}  // namespace

TEST(ProgramEnd, FailedAllocationGivesBackTheReserveAndThrows) {
    std::terminate_handler terminate_before = std::get_terminate();
    prepare_for_out_of_memory();
    std::new_handler handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);
    // Called by operator new at each failure: every time it throws.
    EXPECT_THROW(handler(), std::bad_alloc);
    EXPECT_THROW(handler(), std::bad_alloc);
    EXPECT_NE(std::get_terminate(), terminate_before);
    // Even there the program ends through the recovery copy and its line.
    EXPECT_EXIT(where_no_exception_passes(), ::testing::ExitedWithCode(1), "^gradebook: out of memory\n$");
    std::set_new_handler(nullptr);
    std::set_terminate(terminate_before);
}

// Out of memory in the middle of a command (here: as a print job starts)
// after a student was added: the copy holds the student, and the one line
// names it.
TEST(ProgramEnd, OutOfMemoryWritesTheRecoveryCopyFirst) {
    files_test::TempDir dir;
    std::string printed;
    print::print_to_string(&printed);
    use_memory_screen();
    // Once: with the reserve given back, the copy has room to be written.
    static bool failed_once;
    failed_once = false;
    set_flush_hook([] {
        if (model::student_count() > 0 && !failed_once) {
            failed_once = true;
            throw std::bad_alloc();
        }
    });
    feed_key(' ');  // past the title screen
    feed_text("vADAMS, ANN\r");
    feed_scan(SCAN_UP);
    feed_scan(SCAN_ALT_P);
    feed_text("nx");  // no pause; ready: "Printing" is shown, and memory runs out
    testing::internal::CaptureStderr();
    int status = run_to_the_end("");
    std::string said = testing::internal::GetCapturedStderr();
    set_flush_hook(nullptr);
    print::print_to_system();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said, "gradebook: out of memory; the unsaved gradesheet was written to " + recovery_path() + "\n");
    reset_program();
    ASSERT_TRUE(read_gradesheet_file(RECOVERY_FILE));
    ASSERT_EQ(model::student_count(), 1);
    EXPECT_EQ(model::student_line(0).substr(0, 11), "ADAMS, ANN ");

    // Nothing unsaved: no copy, the reason alone.
    std::filesystem::remove(RECOVERY_FILE);
    reset_program();
    use_memory_screen();
    set_flush_hook([] { throw std::bad_alloc(); });
    feed_key(' ');
    feed_text("p1nx");
    print::print_to_string(&printed);
    testing::internal::CaptureStderr();
    status = run_to_the_end("");
    said = testing::internal::GetCapturedStderr();
    set_flush_hook(nullptr);
    print::print_to_system();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said, "gradebook: out of memory\n");
    EXPECT_FALSE(std::filesystem::exists(RECOVERY_FILE));
    reset_program();
}
