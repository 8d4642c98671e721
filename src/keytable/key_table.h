// The form of a screen's key table: one entry for each key and condition,
// naming the action, what comes first, the undo text of the change the
// action may make and the row of the screen's help that lists the key. An
// action works on the state its screen passes it and returns what must
// follow (a recalculation, a redraw: keytable::Follow on the gradesheet),
// which the screen's loop carries out; so every key of a screen is read in
// one place.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/gradesheet.h"
#include "undo/history.h"

namespace keytable {

// An entry for every key its table has no earlier entry for.
constexpr int ANY_KEY = -1;

// The help row of a key its screen's help does not list (the arrows, F1,
// a key of a screen without help). An entry left at HELP_ROW_UNSET fails
// the check every table is compiled with (every_help_row_decided): whoever
// adds a key decides where its help is.
constexpr int NOT_ON_HELP = -1;
constexpr int HELP_ROW_UNSET = -2;

template <typename State, typename Follow>
struct KeyAction {
    int scan = ANY_KEY;
    // When the entry applies; null: always.
    bool (*applies)(const State& state) = nullptr;
    // Done before the change is captured, with what it says must follow:
    // turning calculation on is no change of the key's own.
    Follow (*first)(State& state) = nullptr;
    Follow (*act)(State& state) = nullptr;
    // The undo text, from the gradesheet as it was before; null for keys that
    // change nothing (an unchanged gradesheet records no step anyway).
    std::string (*change)(const model::Gradesheet& before) = nullptr;
    // The screen row of the help that describes this entry: the row with the
    // key's name or a row continuing it; NOT_ON_HELP when the help is silent.
    int help_row = HELP_ROW_UNSET;
};

// A key and the help row its entry names, for the check of a table against
// its help screen.
struct KeyHelp {
    int scan = ANY_KEY;
    int help_row = NOT_ON_HELP;
};

// The entry that decides scan: the first whose key and condition match, as
// the table is read top to bottom; null when none does.
template <typename State, typename Follow, std::size_t N>
const KeyAction<State, Follow>* find_key_action(const KeyAction<State, Follow> (&table)[N], int scan,
                                                const State& state) {
    for (const KeyAction<State, Follow>& entry : table)
        if ((entry.scan == scan || entry.scan == ANY_KEY) && (!entry.applies || entry.applies(state))) return &entry;
    return nullptr;
}

// Carries out entry on state, as one change when it has an undo text, and
// returns what its action says must follow. With carry_out, the screen's
// one way of doing what follows, that is done at once after first and
// after the action, within the change.
template <typename State, typename Follow>
Follow run_key_action(const KeyAction<State, Follow>& entry, State& state,
                      void (*carry_out)(State&, const Follow&) = nullptr) {
    auto run = [&state, carry_out](Follow (*step)(State&)) {
        Follow follow = step(state);
        if (carry_out) carry_out(state, follow);
        return follow;
    };
    if (entry.first) run(entry.first);
    if (!entry.change) return run(entry.act);
    undo::ChangeScope scope{entry.change};
    return run(entry.act);
}

// A table in which every entry can decide a key: none follows an entry of
// the same key (or an ANY_KEY entry) without a condition.
template <typename State, typename Follow, std::size_t N>
constexpr bool every_entry_reachable(const KeyAction<State, Follow> (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (!table[j].applies && (table[j].scan == table[i].scan || table[j].scan == ANY_KEY)) return false;
    }
    return true;
}

// A table in which every entry has its help row decided.
template <typename State, typename Follow, std::size_t N>
constexpr bool every_help_row_decided(const KeyAction<State, Follow> (&table)[N]) {
    for (const KeyAction<State, Follow>& entry : table)
        if (entry.help_row == HELP_ROW_UNSET) return false;
    return true;
}

template <typename State, typename Follow, std::size_t N>
std::vector<KeyHelp> key_help(const KeyAction<State, Follow> (&table)[N]) {
    std::vector<KeyHelp> help;
    for (const KeyAction<State, Follow>& entry : table) help.push_back({entry.scan, entry.help_row});
    return help;
}

}  // namespace keytable
