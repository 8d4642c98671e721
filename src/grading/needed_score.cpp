#include "grading/needed_score.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "grading/compute.h"
#include "grading/entry_columns.h"
#include "grading/grade_values.h"
#include "grading/key_walk.h"
#include "model/letter_grades.h"

using model::CELL_WIDTH;
using model::MAX_GRADED_COLUMNS;

namespace grading {

namespace {

constexpr int LOWEST_LETTER = 13;  // F: F- is no entry

using Dropped = std::pair<double, double>;  // a dropped entry's value and its column max

// What the computation chose in the column's key prefix: how many entries
// counted and were dropped, which ones besides the tried entry were
// dropped, and the grade cell optional grading reached. Under one choice the
// Total does not fall as the entry rises (the entry counts with a positive
// share or not at all), and as the entry rises the choices follow each
// other without coming back: a lowest-entry drop releases the entry once,
// the best-ratio drop takes the best of straight lines in the entry, and
// the reached grade cell only moves up. So where two entries meet the same
// choice, every entry between them meets it too, and the Total between them
// is monotone.
struct Choice {
    int counted = 0;
    int dropped = 0;
    int grade_cell = -1;
    bool entry_dropped = false;
    std::array<Dropped, MAX_DROP> others{};
    bool operator==(const Choice&) const = default;
};

struct Trial {
    bool reaches = false;
    char total[CELL_WIDTH] = {};
    Choice choice;
};

// The question, and the copy of the student's entries the trials change.
struct Search {
    GradingStorage* storage = nullptr;
    int student = 0;
    int column = 0;
    double target = 0.0;
    double column_max = 0.0;  // the column's own max, for a variable key prefix
    std::array<double, MAX_GRADED_COLUMNS> entries{};
};

Choice choice_of(const KeyFigures& key, double scaled_entry, double column_max) {
    Choice choice;
    choice.counted = key.counted;
    choice.dropped = key.dropped;
    choice.grade_cell = key.grade_cell;
    Dropped entry{scaled_entry, key.kind == KEY_VARIABLE ? column_max : key.entry_max};
    int others = 0;
    for (int i = 0; i < key.dropped && i < MAX_DROP; ++i) {
        Dropped d{key.dropped_value[i], key.dropped_max[i]};
        // An equal entry of another column dropped instead leaves the same Total.
        if (!choice.entry_dropped && d == entry) choice.entry_dropped = true;
        else choice.others[others++] = d;
    }
    std::sort(choice.others.begin(), choice.others.begin() + others);
    return choice;
}

double shown_value(const char* six) { return text::parse_number(text::trim_blanks(std::string_view(six, CELL_WIDTH))); }

Trial trial(Search& s, double entry) {
    s.entries[s.column] = entry;
    const StudentFigures& f = figures_with_entries(*s.storage, s.student, s.entries.data());
    Trial t;
    format_computed_cell(t.total, f.total);
    double shown = shown_value(t.total);
    t.reaches = shown != -1.0 && shown >= s.target;
    int key = f.column_key[static_cast<std::size_t>(s.column)];
    if (key != NO_KEY) {
        const KeyFigures& figures = f.keys[static_cast<std::size_t>(key)];
        t.choice = choice_of(figures, apply_scale(entry, s.column, 0), s.column_max);
    }
    return t;
}

Trial trial_tenths(Search& s, int tenths) { return trial(s, tenths / 10.0); }

// The first of lo .. hi (tenths, both tried) whose Total reaches the
// target, or -1. Between two entries of one choice the Total is monotone and
// halving finds the first; elsewhere both halves are searched, the lower
// first, so a Total that falls back as the entry rises gives no wrong answer.
int first_reaching(Search& s, int lo, const Trial& at_lo, int hi, const Trial& at_hi) {
    if (at_lo.reaches) return lo;
    if (hi - lo <= 1) return at_hi.reaches ? hi : -1;
    if (at_lo.choice == at_hi.choice) {
        if (!at_hi.reaches) return -1;
        while (hi - lo > 1) {
            int mid = lo + (hi - lo) / 2;
            (trial_tenths(s, mid).reaches ? hi : lo) = mid;
        }
        return hi;
    }
    int mid = lo + (hi - lo) / 2;
    Trial at_mid = trial_tenths(s, mid);
    int found = first_reaching(s, lo, at_lo, mid, at_mid);
    return found >= 0 ? found : first_reaching(s, mid, at_mid, hi, at_hi);
}

NeededScore answer_with(NeededOutcome outcome, int entry, bool letter, const Trial& t) {
    NeededScore answer;
    answer.outcome = outcome;
    answer.entry = entry;
    answer.letter = letter;
    std::memcpy(answer.total, t.total, CELL_WIDTH);
    return answer;
}

NeededScore by_tenths(Search& s) {
    Trial lowest = trial_tenths(s, 0);
    Trial highest = trial_tenths(s, MOST_ENTRY_TENTHS);
    int found = first_reaching(s, 0, lowest, MOST_ENTRY_TENTHS, highest);
    if (found == 0) return answer_with(NEEDED_ALREADY, 0, false, lowest);
    if (found < 0) return answer_with(NEEDED_UNREACHABLE, MOST_ENTRY_TENTHS, false, highest);
    return answer_with(NEEDED_FOUND, found, false, trial_tenths(s, found));
}

// Every letter grade from the lowest up: the All Entries values need not
// rise with the grades.
NeededScore by_letters(Search& s) {
    Trial t;
    for (int i = LOWEST_LETTER; i >= 0; --i) {
        t = trial(s, model::sheet.letters.threshold[0][static_cast<std::size_t>(i)]);
        if (t.reaches) return answer_with(i == LOWEST_LETTER ? NEEDED_ALREADY : NEEDED_FOUND, i, true, t);
    }
    return answer_with(NEEDED_UNREACHABLE, 0, true, t);
}

}  // namespace

NeededScore find_needed_score(GradingStorage& storage, double target, int student, int column) {
    read_walk_rules(storage);
    Search s;
    s.storage = &storage;
    s.student = student;
    s.column = column;
    s.target = target;
    s.column_max = std::max(0.0, entry_value(model::column_max(column)));
    read_entry_row(student, s.entries.data());
    return model::column_letter_graded(column) ? by_letters(s) : by_tenths(s);
}

}  // namespace grading
