/*
 * Checks how the command line is parsed, using a table of argument lists with the action and file
 * expected for each, and pins the synopsis text and its place at the start of the usage text.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/command_line.h"

using namespace app;

namespace {

struct Case {
    std::vector<std::string_view> args;
    CommandLine::Action action;
    const char* file;
};

}  // namespace

TEST(CommandLine, OptionsFilesAndWrongLines) {
    using A = CommandLine::Action;
    // Order matters in some rows: an unknown option wins over a later --help, while --version
    // after a file name still gives VERSION with an empty file.
    const Case cases[] = {
        {{}, A::RUN, ""},
        {{"ALGEBRA"}, A::RUN, "ALGEBRA"},
        {{"-"}, A::RUN, "-"},                  // too short to be an option
        {{"--", "--help"}, A::RUN, "--help"},  // after "--" a file name
        {{"--help"}, A::HELP, ""},
        {{"-h"}, A::HELP, ""},
        {{"ALGEBRA", "--version"}, A::VERSION, ""},
        {{"--bogus"}, A::WRONG, ""},
        {{"--bogus", "--help"}, A::WRONG, ""},
        {{"-v"}, A::WRONG, ""},
        {{"ONE", "TWO"}, A::WRONG, ""},
    };
    for (const Case& c : cases) {
        CommandLine line = parse_command_line(c.args);
        std::string shown;
        // The joined arguments are printed on failure to show which row broke.
        for (std::string_view arg : c.args) shown += std::string(arg) + " ";
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.file, c.file) << shown;
        EXPECT_EQ(line.action.reason.empty(), c.action != A::WRONG) << shown;
    }
}

// A change to the synopsis wording must be made here as well.
TEST(CommandLine, UsageFirstLinesAreTheSynopsis) {
    EXPECT_EQ(GRADEBOOK_SYNOPSIS, "Usage: gradebook [FILE]\n       gradebook --help | --version\n");
    EXPECT_TRUE(GRADEBOOK_USAGE.starts_with(GRADEBOOK_SYNOPSIS));
}
