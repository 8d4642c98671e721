#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "app/gradesheet_keys.h"
#include "fixture.h"
#include "help/edit_key_help.h"
#include "help/gradesheet_help.h"
#include "keys/edit_keys.h"
#include "keytable/key_table.h"
#include "screen/memory_screen.h"

using namespace app;
using namespace help;
using namespace keytable;
using namespace screen;

namespace {

// The names the help screens give the keys.
const std::map<int, std::string> KEY_NAMES = {
    {SCAN_ALT_C, "ALT-C"}, {SCAN_ALT_D, "ALT-D"}, {SCAN_ALT_G, "ALT-G"}, {SCAN_ALT_I, "ALT-I"},
    {SCAN_ALT_M, "ALT-M"}, {SCAN_ALT_N, "ALT-N"}, {SCAN_ALT_P, "ALT-P"}, {SCAN_ALT_S, "ALT-S"}, {SCAN_ALT_H, "ALT-H"},
    {SCAN_ALT_U, "ALT-U"}, {SCAN_INS, "Ins"}, {SCAN_DEL, "Del"}, {CODE_ESC, "Esc"}, {SCAN_F1, "F1"},
    {SCAN_CTRL_HOME, "Ctrl-Home"}, {SCAN_CTRL_END, "Ctrl-End"}, {SCAN_PGUP, "PgUp"}, {SCAN_PGDN, "PgDn"},
    {SCAN_HOME, "Home"}, {SCAN_END, "End"}, {SCAN_CTRL_RIGHT, "Ctrl ->"}, {SCAN_CTRL_LEFT, "Ctrl <-"},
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

// The scan code of a help name; -1 for a name KEY_NAMES does not know.
int scan_named(const std::string& name) {
    for (const auto& [scan, known] : KEY_NAMES)
        if (known == name) return scan;
    return -1;
}

bool bound(int scan) {
    for (const KeyHelp& entry : gradesheet_key_help())
        if (entry.scan == scan) return true;
    return false;
}

// A label of the help's first column names one key or two ("PgUp/PgDn").
TEST(GradesheetKeys, EveryKeyTheHelpListsHasAnEntry) {
    std::vector<std::string> labels = help_labels();
    ASSERT_GE(labels.size(), 18u);
    for (const std::string& label : labels) {
        if (is_line_key(label)) continue;
        std::size_t slash = label.find('/');
        std::vector<std::string> names = {label.substr(0, slash)};
        if (slash != std::string::npos) names.push_back(label.substr(slash + 1));
        for (const std::string& name : names) {
            int scan = scan_named(name);
            ASSERT_NE(scan, -1) << "the help lists a key this test does not know: " << label;
            EXPECT_TRUE(bound(scan)) << label;
        }
    }
}

// A screen's help and its key table, held against each other both ways by
// the names the help gives the keys.
struct HelpAndTable {
    const char* screen;
    void (*show_help)();
    std::vector<KeyHelp> (*table)();
    // Keys the help lists that the screen reads before its table.
    std::vector<int> outside_table;
};

const HelpAndTable HELP_AND_TABLES[] = {
    {"gradesheet", show_gradesheet_help, gradesheet_key_help, {CODE_ESC}},
    {"edit-keys", show_edit_key_help, keys::edit_keys_key_help, {}},
};

std::vector<std::string> help_rows(void (*show_help)()) {
    fixture::reset();
    EXPECT_THROW(show_help(), KeysExhausted);
    std::vector<std::string> rows;
    for (int row = 0; row < 25; ++row) rows.push_back(screen_text(row, 0, 80));
    return rows;
}

// A letter, digit or hyphen joins a name to its neighbours: "End" is not
// listed in "Ctrl-End", nor "Del" in "Deletes".
bool joins(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

bool names_key(const std::string& row, const std::string& name) {
    for (std::size_t at = row.find(name); at != std::string::npos; at = row.find(name, at + 1)) {
        std::size_t after = at + name.size();
        if ((at == 0 || !joins(row[at - 1])) && (after == row.size() || !joins(row[after]))) return true;
    }
    return false;
}

// A row whose label column is blank continues the description above it.
int labelled_row(const std::vector<std::string>& rows, int row) {
    while (row > 0 && rows[static_cast<std::size_t>(row)].substr(1, 4) == "    ") --row;
    return row;
}

TEST(KeyTables, EveryKeyAHelpListsHasAnEntryOnThatRow) {
    for (const HelpAndTable& screen : HELP_AND_TABLES) {
        std::vector<std::string> rows = help_rows(screen.show_help);
        std::vector<KeyHelp> table = screen.table();
        for (const auto& [scan, name] : KEY_NAMES) {
            if (std::ranges::find(screen.outside_table, scan) != screen.outside_table.end()) continue;
            for (int row = 0; row < 25; ++row) {
                if (!names_key(rows[static_cast<std::size_t>(row)], name)) continue;
                bool entry = std::ranges::any_of(table, [&](const KeyHelp& e) {
                    return e.scan == scan && e.help_row >= 0 && labelled_row(rows, e.help_row) == row;
                });
                EXPECT_TRUE(entry) << screen.screen << " help row " << row << " lists " << name;
            }
        }
    }
}

TEST(KeyTables, EveryEntrysKeyIsOnItsHelpRow) {
    for (const HelpAndTable& screen : HELP_AND_TABLES) {
        std::vector<std::string> rows = help_rows(screen.show_help);
        for (const KeyHelp& entry : screen.table()) {
            if (entry.help_row == NOT_ON_HELP) continue;
            ASSERT_TRUE(entry.help_row >= 0 && entry.help_row < 25) << screen.screen << " key " << entry.scan;
            ASSERT_TRUE(KEY_NAMES.contains(entry.scan)) << screen.screen << " key " << entry.scan;
            const std::string& name = KEY_NAMES.at(entry.scan);
            EXPECT_NE(trimmed(rows[static_cast<std::size_t>(entry.help_row)]), "") << name;
            EXPECT_TRUE(names_key(rows[static_cast<std::size_t>(labelled_row(rows, entry.help_row))], name))
                << screen.screen << " help row " << entry.help_row << " does not list " << name;
        }
    }
}

// The table's side of the two checks finds a wrong row.
TEST(KeyTables, ARowOfAnotherKeyIsNoHelpRow) {
    std::vector<std::string> rows = help_rows(show_gradesheet_help);
    EXPECT_TRUE(names_key(rows[static_cast<std::size_t>(labelled_row(rows, 6))], "Del"));
    EXPECT_FALSE(names_key(rows[static_cast<std::size_t>(labelled_row(rows, 16))], "End"));
    EXPECT_FALSE(names_key(rows[static_cast<std::size_t>(labelled_row(rows, 10))], "ALT-G"));
}

}  // namespace
