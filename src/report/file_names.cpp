/*
 * Builds a file stem for each student from I.D. and name, then makes the stems of the whole sheet
 * distinct. They are compared in lower case, since some file systems ignore case, but returned as
 * spelled.
 */
#include "report/file_names.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "model/gradesheet.h"

namespace report {

namespace {

bool plain(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::string file_stem(std::string_view id, std::string_view name) {
    std::string text = std::string(id) + " " + std::string(name);
    std::string stem;
    bool gap = false;
    for (char c : text) {
        if (c == '\'' || static_cast<unsigned char>(c) >= 128) continue;
        if (!plain(c)) {
            gap = true;
            continue;
        }
        // Written only once a kept character follows, so no '_' trails: "12" and "O'Neil, Ann"
        // give 12_ONeil_Ann.
        if (gap && !stem.empty()) stem += '_';
        gap = false;
        stem += c;
    }
    return stem;
}

std::vector<std::string> student_file_stems() {
    std::set<std::string> taken = {std::string(CLASS_STEM)};
    std::vector<std::string> stems;
    for (int i = 0; i < model::student_count(); ++i) {
        std::string_view line = model::student_line(i);
        std::string stem = file_stem(model::id_text(line), model::name_area(line));
        if (stem.empty()) stem = "student_" + std::to_string(i + 1);
        std::string unique = stem;
        // A numbered name is checked and recorded like the others, so a later student whose own
        // stem is the same gets another.
        for (int n = 2; taken.count(folded(unique)) > 0; ++n) unique = stem + "_" + std::to_string(n);
        taken.insert(folded(unique));
        stems.push_back(unique);
    }
    return stems;
}

}  // namespace report
