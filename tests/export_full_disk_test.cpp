#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "export/workbook_check.h"
#include "export/xlsx.h"
#include "files/gradesheet_file.h"
#include "files_support.h"

using namespace exporter;

using files_test::read_bytes;
using files_test::TempDir;

namespace {

struct Result {
    int status;
    std::string out, err;
};

// Output and messages caught in memory: no file can grow in a full /tmp.
Result run_in_memory(const std::vector<std::string_view>& args) {
    char *out_text = nullptr, *err_text = nullptr;
    std::size_t out_size = 0, err_size = 0;
    std::FILE* out = open_memstream(&out_text, &out_size);
    std::FILE* err = open_memstream(&err_text, &err_size);
    int status = xlsx_command(args, out, err);
    std::fclose(out);
    std::fclose(err);
    Result r{status, std::string(out_text, out_size), std::string(err_text, err_size)};
    std::free(out_text);
    std::free(err_text);
    return r;
}

// A class whose worksheet is far larger than the room left below.
void save_large_sheet() {
    fixture::reset();
    fixture::add_key({.prefix = "HW-", .description = "Homework", .max_grade = "100", .weight = "100"});
    for (int c = 0; c < 120; ++c) fixture::add_column("HW-" + std::to_string(c + 1), "   100", "Homework");
    for (int s = 0; s < 200; ++s) {
        int student = fixture::add_student("STUDENT " + std::to_string(s));
        for (int c = 0; c < 120; ++c) fixture::set_entry(student, c, std::to_string((s * 7 + c * 3) % 101));
    }
    ASSERT_TRUE(files::write_gradesheet_file("LARGE.QSH"));
}

// Fills the file system of the current directory until room bytes are free.
void leave_room(std::uintmax_t room) {
    std::filesystem::remove("filler");
    struct statvfs fs {};
    ASSERT_EQ(::statvfs(".", &fs), 0);
    std::uintmax_t free_bytes = static_cast<std::uintmax_t>(fs.f_bavail) * fs.f_frsize;
    std::FILE* filler = std::fopen("filler", "wb");
    ASSERT_NE(filler, nullptr);
    std::string block(4096, 'x');
    for (std::uintmax_t left = free_bytes > room ? free_bytes - room : 0; left > 0;) {
        std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, block.size()));
        if (std::fwrite(block.data(), 1, n, filler) != n) break;
        left -= n;
    }
    std::fclose(filler);
}

std::set<std::string> files_here() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

// With no room, or too little for the worksheet, in /tmp where OUT also
// lies: status 1, the system's reason in one line, the earlier workbook
// byte for byte and no temporary file. With /tmp full, a workbook whose
// folder has room is written whole, as its temporaries go beside it.
TEST(ExportFullDisk, FullTemporaryFolderLeavesTheEarlierWorkbook) {
    const char* small = std::getenv("GRADEBOOK_SMALL_TMP");
    const char* roomy = std::getenv("GRADEBOOK_ROOMY_DIR");
    if (small == nullptr || roomy == nullptr) GTEST_SKIP() << "run by tests/full_disk/run.sh in a private /tmp";
    TempDir temp;
    ASSERT_EQ(temp.dir.string().rfind(small, 0), 0u) << temp.dir;
    save_large_sheet();
    Result first = run_in_memory({"--statistics", "large", "earlier.xlsx"});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string earlier = read_bytes("earlier.xlsx");
    for (std::uintmax_t room : {std::uintmax_t{0}, std::uintmax_t{16} << 10, std::uintmax_t{256} << 10}) {
        leave_room(room);
        std::set<std::string> before = files_here();
        Result r = run_in_memory({"--statistics", "--descriptions", "large", "earlier.xlsx"});
        EXPECT_EQ(r.status, 1) << room;
        EXPECT_EQ(r.err, "gradebook-xlsx: earlier.xlsx: " + std::string(std::strerror(ENOSPC)) + "\n") << room;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(files_here(), before) << room;
        EXPECT_EQ(read_bytes("earlier.xlsx"), earlier) << room;
    }
    leave_room(0);
    std::string elsewhere = std::string(roomy) + "/large.xlsx";
    Result whole = run_in_memory({"--statistics", "large", elsewhere});
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.err, "");
    EXPECT_EQ(check_workbook(elsewhere, workbook_worksheet_count()), files::WriteOutcome::SAVED);
}
