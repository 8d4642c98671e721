#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/gradesheet_keys.h"
#include "fixture.h"
#include "help/gradesheet_help.h"
#include "screen/memory_screen.h"
#include "undo/key_table.h"

using namespace app;
using namespace help;
using namespace screen;
using namespace undo;

namespace {

// The keys of the help's first column (and ALT-N beside ALT-U), by the
// names the help gives them.
const std::map<std::string, std::vector<int>> HELP_KEYS = {
    {"ALT-U", {SCAN_ALT_U}},  {"ALT-N", {SCAN_ALT_N}},         {"Ins", {SCAN_INS}},
    {"Del", {SCAN_DEL}},      {"ALT-C", {SCAN_ALT_C}},         {"ALT-D", {SCAN_ALT_D}},
    {"ALT-G", {SCAN_ALT_G}},  {"ALT-I", {SCAN_ALT_I}},         {"ALT-M", {SCAN_ALT_M}},
    {"ALT-P", {SCAN_ALT_P}},  {"ALT-S", {SCAN_ALT_S}},         {"Ctrl-Home", {SCAN_CTRL_HOME}},
    {"Ctrl-End", {SCAN_CTRL_END}}, {"PgUp/PgDn", {SCAN_PGUP, SCAN_PGDN}}, {"Home", {SCAN_HOME}},
    {"End", {SCAN_END}},      {"Ctrl ->", {SCAN_CTRL_RIGHT}},  {"Ctrl <-", {SCAN_CTRL_LEFT}},
};

// Handled by the prompt line of the gradesheet step, not by the key table.
const std::vector<std::string> LINE_KEYS = {"Keystroke", "Esc", "space, return", "/?...", "Press any key"};

std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool is_line_key(const std::string& label) {
    for (const std::string& key : LINE_KEYS)
        if (label.starts_with(key)) return true;
    return false;
}

// The help is left on the screen: its wait for a key finds none.
std::vector<std::string> help_labels() {
    fixture::reset();
    EXPECT_THROW(show_gradesheet_help(), KeysExhausted);
    std::vector<std::string> labels;
    for (int row = 0; row < 25; ++row) {
        std::string label = trimmed(screen_text(row, 1, 13));
        if (!label.empty()) labels.push_back(label);
    }
    if (trimmed(screen_text(1, 40, 7)) == "ALT-N") labels.push_back("ALT-N");
    return labels;
}

// The rule each screen's table is held to when it is compiled: an entry
// without a condition leaves no later entry of its key anything to decide.
bool sometimes(const int& state) { return state > 0; }
int act(int&) { return 0; }
constexpr KeyAction<int, int> CONDITION_FIRST[] = {{.scan = 1, .applies = sometimes, .act = act}, {.scan = 1, .act = act}};
constexpr KeyAction<int, int> SHADOWED[] = {{.scan = 1, .act = act}, {.scan = 1, .applies = sometimes, .act = act}};
constexpr KeyAction<int, int> AFTER_ANY_KEY[] = {{.scan = ANY_KEY, .act = act}, {.scan = 2, .act = act}};
static_assert(every_entry_reachable(CONDITION_FIRST));
static_assert(!every_entry_reachable(SHADOWED));
static_assert(!every_entry_reachable(AFTER_ANY_KEY));

TEST(GradesheetKeys, EveryKeyTheHelpListsHasAnEntry) {
    std::vector<std::string> labels = help_labels();
    ASSERT_GE(labels.size(), HELP_KEYS.size());
    for (const std::string& label : labels) {
        if (is_line_key(label)) continue;
        auto known = HELP_KEYS.find(label);
        ASSERT_NE(known, HELP_KEYS.end()) << "the help lists a key this test does not know: " << label;
        for (int scan : known->second) EXPECT_TRUE(gradesheet_key_bound(scan)) << label;
    }
}

}  // namespace
