// The terminal back end on a pipe and a file: the PC codes read_key makes of
// what terminals send, what reaches the terminal while work runs, the
// bytes a typed character costs, and the repaint after a resize.
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program.h"
#include "fixture.h"
#include "screen/screen.h"
#include "screen/session_end.h"
#include "terminal_support.h"

using namespace app;
using namespace screen;

namespace {

// Every code read_key gives for the bytes, up to the end of the input.
std::vector<int> codes_for(const std::string& bytes, const char* term, bool ascii) {
    PipeTerminal terminal;
    if (!open_pipe_terminal(terminal, term, ascii)) {
        ADD_FAILURE() << "no terminal description for " << term;
        return {};
    }
    send_bytes(terminal, bytes);
    close(terminal.key_fd);
    terminal.key_fd = -1;
    std::vector<int> codes;
    try {
        for (;;) codes.push_back(read_key());
    } catch (const std::runtime_error&) {  // the end of the input
    }
    close_pipe_terminal(terminal);
    return codes;
}

std::vector<int> text_codes(std::string_view text) { return {text.begin(), text.end()}; }

struct KeyCase {
    const char* what;
    std::string bytes;
    std::vector<int> codes;
    const char* term = "xterm-256color";
    bool ascii = false;
};

}  // namespace

TEST(TerminalKeys, WhatTerminalsSendGivesThePcCodes) {
    const KeyCase cases[] = {
        {"Enter, Return and keypad Enter", "\r\n\033OM", {13, 13, 13}},
        {"keypad digits and signs in application mode",
         "\033Op\033Oq\033Or\033Os\033Ot\033Ou\033Ov\033Ow\033Ox\033Oy\033On\033Ok\033Om\033Oj\033Oo",
         text_codes("0123456789.+-*/")},
        {"Backspace as 127 and as ^H", "\177\b", {8, 8}},
        {"Esc alone, twice", "\033\033", {27, 27}},
        {"Esc + letter in either case is ALT-letter", "\033d\033D\033c\033O", {0, 32, 0, 32, 0, 46, 0, 24}},
        {"arrows, Home, End, PgUp, PgDn, F1",
         "\033OA\033OB\033OC\033OD\033OH\033OF\033[5~\033[6~\033OP",
         {0, 72, 0, 80, 0, 77, 0, 75, 0, 71, 0, 79, 0, 73, 0, 81, 0, 59}},
        {"Ins, Del and the Ctrl keys", "\033[2~\033[3~\033[1;5D\033[1;5C\033[1;5H\033[1;5F",
         {0, 82, 0, 83, 0, 115, 0, 116, 0, 119, 0, 117}},
        {"unknown sequences are dropped whole", "\033[1;9Cx\033[200~y\033OQz\033[?1;2cw\033O5Rv",
         text_codes("xyzwv")},
        {"Alt with a key that is no letter is dropped with its Esc",
         "\0331a\033\rb\033\177c\033;d\033\xC3\xA9" "e\033\033[Af\033\033OBg\033\033[1;5Ch", text_codes("abcdefgh")},
        {"Esc before Esc + letter stays Esc", "\033\033d", {27, 0, 32}},
        {"the Linux console's F1; its F2 dropped", "\033[[A\033[[Bx", {0, 59, 'x'}},
        {"accented Latin letters give their plain letters",
         "Zo\xC3\xAB \xC3\x91u\xC3\xB1" "ez \xC3\x9F\xC3\xA7\xC3\xB8\xC3\xA5\xC3\x86\xC5\x81\xC8\x9B",
         text_codes("Zoe Nunez scoaALt")},
        {"other characters and broken bytes are dropped",
         "a\xE2\x82\xAC" "b\xF0\x9F\x98\x80" "ce\xCC\x81\xC3x\xE4", text_codes("abcex")},
        {"a terminal description without them still gets F1, Home, End and Ctrl-arrows",
         "\033OP\033[1~\033[4~\033[1;5D\033[1;5C", {0, 59, 0, 71, 0, 79, 0, 115, 0, 116}, "xterm-mono"},
        {"outside UTF-8 a meta byte is ALT-letter, a UTF-8 letter still its letter", "\xE4Zo\xC3\xAB",
         {0, 32, 'Z', 'o', 'e'}, "xterm-mono", true},
        {"rxvt's Home and End where the terminal description names others", "\033[7~\033[8~", {0, 71, 0, 79}},
        {"rxvt's Home and End under rxvt", "\033[7~\033[8~", {0, 71, 0, 79}, "rxvt"},
        // C0 and C1 could only start overlong forms of ASCII; F5 and above
        // start no character.
        {"lead bytes of no character are dropped, their continuations too", "\xC0\xAF" "a\xC1\x81" "b\xF5\x80\x80\x80" "c",
         text_codes("abc")},
        // Decoded as any other text: an overlong é and a surrogate are no letters.
        {"an overlong form or a surrogate is dropped whole", "\xE0\x83\xA9" "a\xED\xA0\x80" "b\xF4\x90\x80\x80" "c",
         text_codes("abc")},
        {"outside UTF-8 those lead bytes are meta keys; whole characters of the first and last leads are not",
         "\xC1\x81\xC2\x80\xF4\x8F\xBF\xBF\xF5\x80x", {0, 30, 0, 22, 'x'}, "xterm-mono", true},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(codes_for(c.bytes, c.term, c.ascii), c.codes) << c.what;
}

namespace {

std::chrono::steady_clock::time_point fake_now;
std::chrono::milliseconds tick{0};  // the time each reading of the clock lets pass
std::chrono::steady_clock::time_point fake_clock() { return fake_now += tick; }

PipeTerminal script_terminal;
std::vector<std::string> script;  // the keys sent, one at each wait
size_t next_key = 0;
std::vector<long> output_at_wait;
bool slow_after_first_key = false;  // from the second key on, work takes time

void send_next_key() {
    output_at_wait.push_back(output_size(script_terminal));
    if (next_key < script.size()) send_bytes(script_terminal, script[next_key++]);
    if (slow_after_first_key && next_key == 2) tick = std::chrono::milliseconds(5);
}

}  // namespace

TEST(TerminalRefresh, WorkShowsAtMostEveryFiftyMillisecondsCountedFromTheKey) {
    PipeTerminal terminal;
    ASSERT_TRUE(open_pipe_terminal(terminal, "xterm-256color"));
    set_terminal_clock(fake_clock);
    tick = std::chrono::milliseconds(0);
    long start = output_size(terminal);
    put_string(5, 0, "early", ATTR_NORMAL);
    fake_now += std::chrono::milliseconds(49);
    put_string(6, 0, "still", ATTR_NORMAL);
    EXPECT_EQ(output_size(terminal), start);
    fake_now += std::chrono::milliseconds(1);
    put_string(7, 0, "shown", ATTR_NORMAL);
    std::string sent = output_from(terminal, start);
    EXPECT_NE(sent.find("early"), std::string::npos);
    EXPECT_NE(sent.find("shown"), std::string::npos);

    // A long wait for the key does not count as work: what the key starts
    // waits its 50 ms again.
    set_terminal_wait_hook([] { fake_now += std::chrono::seconds(10); });
    send_bytes(terminal, "k");
    EXPECT_EQ(read_key(), 'k');
    long after_key = output_size(terminal);
    fake_now += std::chrono::milliseconds(30);
    put_string(8, 0, "quick", ATTR_NORMAL);
    EXPECT_EQ(output_size(terminal), after_key);
    set_terminal_wait_hook(nullptr);
    set_terminal_clock(nullptr);
    close_pipe_terminal(terminal);
}

TEST(TerminalRefresh, RecalculationProgressReachesTheTerminalWhileItRuns) {
    // tick 0: a recalculation that takes no time sends its title (shown
    // before the work starts) but none of its marks before the next key;
    // 5 ms a clock reading: a slow one shows its progress.
    for (bool slow : {false, true}) {
        fixture::reset();
        fixture::add_key({.prefix = "T-", .description = "Tests", .max_grade = "100", .weight = "100"});
        fixture::add_column("T-1", "100");
        for (int i = 0; i < 40; ++i) fixture::set_entry(fixture::add_student("S" + std::to_string(i)), 0, "75");
        ASSERT_TRUE(open_pipe_terminal(script_terminal, "xterm-256color"));
        set_terminal_clock(fake_clock);
        tick = std::chrono::milliseconds(0);
        script = {"\033c", "\033c"};  // ALT-C: calculation off, then on again
        next_key = 0;
        output_at_wait.clear();
        slow_after_first_key = slow;
        set_terminal_wait_hook(send_next_key);
        gradesheet_step();
        gradesheet_step();  // the recalculation, then no further wait
        ASSERT_EQ(output_at_wait.size(), 2u);
        std::string during = output_from(script_terminal, output_at_wait[1]);
        set_terminal_wait_hook(nullptr);
        set_terminal_clock(nullptr);
        close_pipe_terminal(script_terminal);
        if (slow) {
            EXPECT_NE(during.find("Recalculating row"), std::string::npos);
            EXPECT_NE(during.find("\u263A"), std::string::npos) << "no progress mark";
        } else {
            EXPECT_NE(during.find("Recalculating row"), std::string::npos);
            EXPECT_EQ(during.find("\u263A"), std::string::npos) << "a progress mark cost a refresh";
        }
    }
}

TEST(TerminalBytes, ATypedCharacterCostsTheCharacterInColourAndMonochrome) {
    for (const char* term : {"xterm-256color", "xterm-mono"}) {
        PipeTerminal terminal;
        ASSERT_TRUE(open_pipe_terminal(terminal, term));
        put_string(0, 0, "Command or data:", ATTR_NORMAL);
        put_string(1, 0, "Error, ", ATTR_HIGHLIGHT);
        set_cursor(0, 17);
        send_bytes(terminal, "ab");
        EXPECT_EQ(read_key(), 'a');
        long before = output_size(terminal);
        put_char_at_cursor('a', ATTR_NORMAL);
        set_cursor(0, 18);
        EXPECT_EQ(read_key(), 'b');
        EXPECT_EQ(output_from(terminal, before), "a") << term;
        close_pipe_terminal(terminal);
    }
}

TEST(TerminalResize, AfterAResizeTheNextDrawRepaintsTheWholeTerminal) {
    PipeTerminal terminal;
    ASSERT_TRUE(open_pipe_terminal(terminal, "xterm-256color"));
    put_string(24, 0, "the bottom row", ATTR_NORMAL);
    send_bytes(terminal, "ab");
    EXPECT_EQ(read_key(), 'a');
    long before = output_size(terminal);
    EXPECT_EQ(read_key(), 'b');  // nothing changed: nothing sent again
    EXPECT_EQ(output_from(terminal, before).find("the bottom row"), std::string::npos);

    // A resize that ends at the old size (the pipe's size never changes):
    // the terminal may have lost what it showed, so all of it is sent.
    catch_resize_signal();
    std::raise(SIGWINCH);
    before = output_size(terminal);
    send_bytes(terminal, "c");
    EXPECT_EQ(read_key(), 'c');
    std::string sent = output_from(terminal, before);
    EXPECT_NE(sent.find("\033[H\033[2J"), std::string::npos) << "no clear";
    EXPECT_NE(sent.find("the bottom row"), std::string::npos);
    std::signal(SIGWINCH, SIG_DFL);
    close_pipe_terminal(terminal);
}

namespace {

PipeTerminal idle_terminal;
int idle_runs = 0;

// Runs where the program would block: it sends the key the wait is for.
void idle_then_key() {
    ++idle_runs;
    send_bytes(idle_terminal, "x");
}

}  // namespace

// The idle hook runs only when read_key would wait with no key pending: a
// burst of typed-ahead keys runs it once, at the wait after the burst.
TEST(TerminalIdle, RunsOnlyWhenNoKeyIsPending) {
    ASSERT_TRUE(open_pipe_terminal(idle_terminal, "xterm-256color"));
    set_idle_hook(idle_then_key);
    idle_runs = 0;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read_key(), 'x');
    EXPECT_EQ(idle_runs, 3);
    send_bytes(idle_terminal, std::string(200, 'a'));
    for (int i = 0; i < 200; ++i) ASSERT_EQ(read_key(), 'a');
    EXPECT_EQ(idle_runs, 3);
    EXPECT_EQ(read_key(), 'x');
    EXPECT_EQ(idle_runs, 4);
    set_idle_hook(nullptr);
    close_pipe_terminal(idle_terminal);
}
