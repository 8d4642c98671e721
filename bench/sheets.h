// The gradesheets the benchmarks measure: the ordinary largest sheet (200
// students by 200 graded columns over 18 key prefixes) and the worst case of
// the best-ratio drop choice (one variable key prefix over 200 columns,
// # to drop 1 to 3).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "../tests/fixture.h"

namespace bench_sheets {

inline unsigned next_random(unsigned& state) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
}

struct BenchKey {
    fixture::KeySpec rules;
    int columns;
    const char* max;  // Max-score cell; variable key prefixes get their own
};

inline void add_columns(const BenchKey& key, unsigned& state) {
    for (int c = 1; c <= key.columns; ++c) {
        char max[8];
        char name[32];
        int variable_max = 10 + 10 * static_cast<int>(next_random(state) % 5);
        std::snprintf(max, sizeof max, "%s", key.rules.max_grade == "V" ? std::to_string(variable_max).c_str() : key.max);
        std::snprintf(name, sizeof name, "%6s", (key.rules.prefix + std::to_string(c)).c_str());
        model::insert_column_text(model::graded_count(), name, max, "");
    }
}

// A random number of hundredths from 0 to top hundredths, as typed.
inline std::string hundredths_text(unsigned top, unsigned& state) {
    unsigned h = (next_random(state) << 15 | next_random(state)) % (top + 1);
    char text[16];
    std::snprintf(text, sizeof text, "%u.%02u", h / 100, h % 100);
    return text;
}

inline std::string entry_for(const std::string& max, unsigned& state, bool hundredths = false) {
    if (next_random(state) % 10 == 0) return "";
    if (max == "A ") {
        static const char* letters[] = {"A ", "A-", "B+", "B ", "C ", "D+", "F "};
        return letters[next_random(state) % 7];
    }
    int top = std::stoi(max);
    if (hundredths) return hundredths_text(static_cast<unsigned>(top) * 100, state);
    return std::to_string(static_cast<int>(next_random(state) % static_cast<unsigned>(top + 1)));
}

// The ordinary largest sheet; with hundredths every numeric entry is typed
// in hundredths (letters stay letters).
inline void build_largest_sheet(bool hundredths = false) {
    fixture::reset();
    unsigned state = 7;
    std::vector<BenchKey> keys = {
        {{.prefix = "VA-", .description = "Projects", .max_grade = "V", .drop = "3", .weight = "10"}, 20, ""},
        {{.prefix = "LG-", .description = "Labs", .max_grade = "A", .weight = "10"}, 10, "A "},
        {{.prefix = "OG-", .description = "Oral", .max_grade = "10", .weight = "10",
          .thresholds = {"90", "80", "70", "60", ""}}, 10, "10"},
        {{.prefix = "XB-", .description = "*Bonus", .max_grade = "10", .weight = "5"}, 1, "10"},
        {{.prefix = "NC-", .description = "#Attendance", .max_grade = "1"}, 10, "1"},
    };
    const char* fixed[] = {"FA-", "FB-", "FC-", "FD-", "FE-", "FF-", "FG-", "FH-", "FI-", "FJ-", "FK-", "FL-", "FM-"};
    for (int j = 0; j < 13; ++j) {
        int columns = j < 6 ? 12 : 11;
        std::string drop = std::to_string(1 + j % 3);
        keys.push_back({{.prefix = fixed[j], .description = "Homework", .max_grade = "20", .drop = drop,
                         .weight = j < 5 ? "6" : "5"}, columns, "20"});
    }
    for (const BenchKey& key : keys) fixture::add_key(key.rules);
    for (const BenchKey& key : keys) add_columns(key, state);
    for (int i = 0; i < model::MAX_STUDENTS; ++i) {
        int student = fixture::add_student("STUDENT " + std::to_string(i));
        for (int c = 0; c < model::graded_count(); ++c) {
            std::string entry = entry_for(
                std::string(model::column_max(c).substr(model::column_max(c).find_first_not_of(' '))), state, hundredths);
            if (!entry.empty()) fixture::set_entry(student, c, entry);
        }
    }
}

// The worst sheets of the best-ratio drop choice.
enum WorstDrop {
    WORST_AT_MAXIMA,         // whole maxima 10 to 50, every entry at its maximum: every ratio ties
    WORST_RANDOM,            // the same maxima, entries random up to them
    WORST_SCALED_AT_MAXIMA,  // entries at their maxima, every column scaled *1.1
    WORST_TENTHS_AT_MAXIMA,  // maxima in tenths, 1.0 to 50.0, entries at their maxima
};

inline const char* worst_drop_name(WorstDrop kind) {
    static const char* names[] = {"at maxima", "random", "at maxima *1.1", "tenths at maxima"};
    return names[kind];
}

// The key of graded column c (from 0) of V-: a key is its prefix and one or
// two characters, so V-1 .. V-99, then V-A0, V-A1, ... (" V-100" would be
// read as the prefix "V-1").
inline std::string worst_drop_key(int c) {
    std::string rest = c < 99 ? std::to_string(c + 1) : std::string{static_cast<char>('A' + (c - 99) / 10),
                                                                       static_cast<char>('0' + (c - 99) % 10)};
    char key[16];
    std::snprintf(key, sizeof key, "%6s", ("V-" + rest).c_str());
    return key;
}

// 200 students, V- (variable Max Grade, # to drop drop, 100 %) over 200
// columns.
inline void build_worst_drop_sheet(WorstDrop kind, int drop) {
    fixture::reset();
    unsigned state = 11;
    fixture::add_key({.prefix = "V-", .description = "Projects", .max_grade = "V", .drop = std::to_string(drop),
                      .weight = "100"});
    std::vector<std::string> maxima;
    for (int c = 0; c < model::MAX_GRADED_COLUMNS; ++c) {
        int whole = 10 + 10 * static_cast<int>(next_random(state) % 5);
        if (kind == WORST_TENTHS_AT_MAXIMA) {
            int tenths = 10 + static_cast<int>(next_random(state) % 491);
            maxima.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
        } else {
            maxima.push_back(std::to_string(whole));
        }
        model::insert_column_text(model::graded_count(), worst_drop_key(c), maxima.back(), "");
        if (kind == WORST_SCALED_AT_MAXIMA) fixture::set_scale(c, "*1.1");
    }
    for (int i = 0; i < model::MAX_STUDENTS; ++i) {
        int student = fixture::add_student("STUDENT " + std::to_string(i));
        for (int c = 0; c < model::MAX_GRADED_COLUMNS; ++c) {
            const std::string& max = maxima[static_cast<std::size_t>(c)];
            std::string entry = max;
            if (kind == WORST_RANDOM) entry = std::to_string(next_random(state) % static_cast<unsigned>(std::stoi(max) + 1));
            fixture::set_entry(student, c, entry);
        }
    }
}

// The sheets beside the ordinary one that once fell off the fast paths,
// each 200 students by one variable key prefix V- over 200 columns (but the
// first, which has the ordinary key prefixes).
enum BesideOrdinary {
    ORDINARY,             // the ordinary largest sheet
    HUNDREDTHS,           // the same with entries in hundredths, 10 % missing
    SCALED_HUNDREDTHS,    // maxima and entries in hundredths, every column *1.125, # to drop 3
    PAST_2_53,            // .0001 scaled *.001 beside 99999 scaled *9999, # to drop 3
    FEW_MAXIMA,           // letter entries, every max F valued 0 but one of 50, # to drop 3
    BESIDE_ORDINARY
};

inline const char* beside_ordinary_name(BesideOrdinary kind) {
    static const char* names[] = {"ordinary", "hundredths", "hundredths *1.125 drop 3", "past 2^53 drop 3",
                                  "few maxima drop 3"};
    return names[kind];
}

inline void build_variable_columns(const std::string& drop) {
    fixture::add_key({.prefix = "V-", .description = "Projects", .max_grade = "V", .drop = drop, .weight = "100"});
}

inline void build_beside_ordinary(BesideOrdinary kind) {
    if (kind == ORDINARY || kind == HUNDREDTHS) {
        build_largest_sheet(kind == HUNDREDTHS);
        return;
    }
    fixture::reset();
    unsigned state = 13;
    build_variable_columns("3");
    // A letter key prefix made variable: its Max-score cells keep the letter
    // F, valued 0 here; one column was given a max of 50.
    if (kind == FEW_MAXIMA) model::sheet.letters.threshold[0][13] = 0.0;
    std::vector<std::string> maxima;
    for (int c = 0; c < model::MAX_GRADED_COLUMNS; ++c) {
        if (kind == SCALED_HUNDREDTHS) maxima.push_back(hundredths_text(4000, state));
        else if (kind == FEW_MAXIMA) maxima.push_back(c == 57 ? "50" : "F ");
        else maxima.push_back(std::to_string(10 + 10 * static_cast<int>(next_random(state) % 5)));
        if (maxima.back() == "0.00") maxima.back() = "10.00";
        model::insert_column_text(model::graded_count(), worst_drop_key(c), maxima.back(), "");
        if (kind == SCALED_HUNDREDTHS) fixture::set_scale(c, "*1.125");
        if (kind == PAST_2_53) fixture::set_scale(c, c % 2 == 0 ? "*.001" : "*9999");
    }
    static const char* letters[] = {"A ", "A-", "B+", "B ", "C ", "D+", "F "};
    for (int i = 0; i < model::MAX_STUDENTS; ++i) {
        int student = fixture::add_student("STUDENT " + std::to_string(i));
        for (int c = 0; c < model::MAX_GRADED_COLUMNS; ++c) {
            const std::string& max = maxima[static_cast<std::size_t>(c)];
            std::string entry;
            if (kind == SCALED_HUNDREDTHS) entry = hundredths_text(static_cast<unsigned>(std::stod(max) * 100 + 0.5), state);
            else if (kind == PAST_2_53) entry = c % 2 == 0 ? ".0001" : "99999";
            else entry = letters[next_random(state) % 7];
            fixture::set_entry(student, c, entry);
        }
    }
}

}  // namespace bench_sheets
