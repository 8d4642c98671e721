/*
 * Turns the program's arguments into one CommandLine in a single pass from left to right, and
 * holds the usage text shown for --help. An action other than RUN is returned at once from inside
 * the loop, while a file name and --screen-reader are gathered until the arguments run out.
 * Whether the file exists is not asked here.
 */
#include "app/command_line.h"

namespace app {

const std::string_view GRADEBOOK_USAGE =
    "Usage: gradebook [FILE]\n"
    "       gradebook --help | --version\n"
    "\n"
    "A full-screen, keyboard-only grade book for a terminal of at least 80x25.\n"
    "Gradesheet files, PRN.TXT and RECOVER.QSH are read and written in the\n"
    "current directory.\n"
    "\n"
    "With FILE, the gradesheet is retrieved after the title screen, as the main\n"
    "menu's Retrieve would: algebra, ALGEBRA and ALGEBRA.QSH all open\n"
    "ALGEBRA.QSH, or a listed algebra.qsh when there is no ALGEBRA.QSH. A file\n"
    "that cannot be retrieved shows the Retrieve's message, and the program goes\n"
    "on with an empty gradesheet.\n"
    "\n"
    "  --screen-reader  for a screen reader or braille display: the cursor on\n"
    "                   the highlighted cell, a spoken line for it on the\n"
    "                   message line, no colour (also GRADEBOOK_SCREEN_READER=1)\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "\n"
    "NO_COLOR set to any text: the screens without colour.\n"
    "\n"
    "Exit status: 0 after Quit, and after Esc or q while the window is too\n"
    "small at start-up; 1 when the terminal cannot be used or can no longer be\n"
    "read; 2 for a wrong command line. Ended by a signal (a hangup, Ctrl-C),\n"
    "the program ends by that signal.\n";

// A view into the usage text up to its first blank line. The + 1 keeps the newline that ends the
// second usage line; without a blank line find gives npos, npos + 1 wraps to 0 and the synopsis
// would be empty.
const std::string_view GRADEBOOK_SYNOPSIS = GRADEBOOK_USAGE.substr(0, GRADEBOOK_USAGE.find("\n\n") + 1);

CommandLine parse_command_line(const std::vector<std::string_view>& args) {
    CommandLine line;
    bool options_end = false;
    for (std::string_view arg : args) {
        // A lone "-" is too short for an option and counts as a file name, as does "-x" once "--"
        // has been met.
        bool option = !options_end && arg.size() >= 2 && arg[0] == '-';
        if (option && arg == "--") {
            options_end = true;
        } else if (option && (arg == "--help" || arg == "-h")) {
            // What was gathered is dropped and later arguments go unread: "algebra --help" shows
            // the help, and so does "--help --bogus", but "--bogus --help" is a wrong command
            // line.
            return {{CommandLine::Action::HELP, ""}, "", false};
        } else if (option && arg == "--version") {
            return {{CommandLine::Action::VERSION, ""}, "", false};
        } else if (option && arg == "--screen-reader") {
            line.screen_reader = true;
        } else if (option) {
            return {{CommandLine::Action::WRONG, "unknown option " + std::string(arg)}, "", false};
        } else if (!line.file.empty()) {
            return {{CommandLine::Action::WRONG, "one gradesheet file at a time"}, "", false};
        } else {
            line.file = arg;
        }
    }
    return line;
}

}  // namespace app
