#include "files/sheet_changes.h"

#include <algorithm>
#include <map>
#include <string_view>

using model::Gradesheet;

namespace files {

namespace {

// Width of the prefix field that starts a key prefix line.
constexpr std::size_t PREFIX_WIDTH = 3;

using text::trimmed;

// One gradesheet as the comparison reads it.
struct SheetView {
    const Gradesheet& sheet;
    // A gradesheet never set up (no lines at all) counts as an empty one.
    int students() const { return std::max(0, static_cast<int>(sheet.rows.size()) - 5); }
    bool has_total() const { return !sheet.scale_line.empty(); }
    int graded() const { return static_cast<int>(sheet.descriptions.size()); }
    std::string id(int s) const {
        int width = sheet.id_width > 0 ? sheet.id_width - 1 : 0;
        return trimmed(std::string_view(sheet.rows[s]).substr(0, static_cast<std::size_t>(width)));
    }
    std::string name(int s) const { return trimmed(model::name_area(sheet.rows[s], sheet.id_width)); }
    std::string_view cell(const std::string& line, int c) const {
        return model::cell_text(line, c, sheet.id_width);
    }
    std::string entry(int s, int c) const { return trimmed(cell(sheet.rows[s], c)); }
    std::string key(int c) const { return trimmed(cell(sheet.key_line, c)); }
    std::string max(int c) const { return trimmed(cell(sheet.max_line, c)); }
    std::string scale(int c) const { return trimmed(cell(sheet.scale_line, c)); }
    std::string description(int c) const { return trimmed(sheet.descriptions[c]); }
};

// Pairs of indices, before to after; -1 where there is none.
struct Matching {
    std::vector<int> after_of;   // per index of before
    std::vector<int> before_of;  // per index of after
};

// Pairs the unmatched items whose key is equal and not empty, the k-th of
// before with the k-th of after.
template <typename KeyBefore, typename KeyAfter>
void match_by(Matching& m, KeyBefore key_before, KeyAfter key_after) {
    std::map<std::string, std::vector<int>> waiting;
    for (int i = static_cast<int>(m.after_of.size()) - 1; i >= 0; --i)
        if (m.after_of[i] < 0)
            if (std::string key = key_before(i); !key.empty()) waiting[key].push_back(i);
    for (int j = 0; j < static_cast<int>(m.before_of.size()); ++j) {
        if (m.before_of[j] >= 0) continue;
        std::string key = key_after(j);
        auto it = key.empty() ? waiting.end() : waiting.find(key);
        if (it == waiting.end() || it->second.empty()) continue;
        int i = it->second.back();
        it->second.pop_back();
        m.after_of[i] = j;
        m.before_of[j] = i;
    }
}

Matching empty_matching(int before, int after) {
    return {std::vector<int>(static_cast<std::size_t>(before), -1), std::vector<int>(static_cast<std::size_t>(after), -1)};
}

// Students: the same I.D. and name, then the same I.D. (a renamed
// student), then the same name (a changed I.D.).
Matching match_students(const SheetView& a, const SheetView& b) {
    Matching m = empty_matching(a.students(), b.students());
    auto both = [](const SheetView& v) { return [&v](int s) { return v.id(s) + '\n' + v.name(s); }; };
    match_by(m, both(a), both(b));
    match_by(m, [&a](int s) { return a.id(s); }, [&b](int s) { return b.id(s); });
    match_by(m, [&a](int s) { return a.name(s); }, [&b](int s) { return b.name(s); });
    return m;
}

// Columns: the same key, then the same description (a changed key).
Matching match_columns(const SheetView& a, const SheetView& b) {
    Matching m = empty_matching(a.graded(), b.graded());
    match_by(m, [&a](int c) { return a.key(c); }, [&b](int c) { return b.key(c); });
    match_by(m, [&a](int c) { return a.description(c); }, [&b](int c) { return b.description(c); });
    return m;
}

struct Comparison {
    SheetView a;
    SheetView b;
    Matching students;
    Matching columns;
    std::vector<SheetChange> changes;

    void add(std::string id, std::string name, std::string column, std::string description, std::string old_text,
             std::string new_text) {
        if (old_text == new_text) return;
        changes.push_back({std::move(id), std::move(name), std::move(column), std::move(description),
                           std::move(old_text), std::move(new_text)});
    }
};

std::string prefix_of(const std::string& line) { return trimmed(std::string_view(line).substr(0, PREFIX_WIDTH)); }

// Key prefix lines, the new-key line left out, by their prefix.
void compare_key_prefixes(Comparison& k) {
    auto prefixes = [](const Gradesheet& s) {
        std::vector<std::string> lines(s.keys.begin(), s.keys.empty() ? s.keys.end() : s.keys.end() - 1);
        return lines;
    };
    std::vector<std::string> before = prefixes(k.a.sheet), after = prefixes(k.b.sheet);
    Matching m = empty_matching(static_cast<int>(before.size()), static_cast<int>(after.size()));
    match_by(m, [&](int i) { return prefix_of(before[i]); }, [&](int j) { return prefix_of(after[j]); });
    for (std::size_t i = 0; i < before.size(); ++i) {
        std::string old_line = trimmed(before[i]);
        std::string new_line = m.after_of[i] >= 0 ? trimmed(after[m.after_of[i]]) : "";
        k.add("", CHANGE_KEY_PREFIX, prefix_of(before[i]), "", old_line, new_line);
    }
    for (std::size_t j = 0; j < after.size(); ++j)
        if (m.before_of[j] < 0) k.add("", CHANGE_KEY_PREFIX, prefix_of(after[j]), "", "", trimmed(after[j]));
}

// A column that went: its key, then every entry it held.
void column_removed(Comparison& k, int c) {
    const SheetView& a = k.a;
    k.add("", CHANGE_KEY_LINE, a.key(c), a.description(c), a.key(c), "");
    for (int s = 0; s < a.students(); ++s) k.add(a.id(s), a.name(s), a.key(c), a.description(c), a.entry(s, c), "");
}

// A new column: its key, Max-score and Scale, and the entries of the
// students that were there before (new students list their own).
void column_added(Comparison& k, int c) {
    const SheetView& b = k.b;
    k.add("", CHANGE_KEY_LINE, b.key(c), b.description(c), "", b.key(c));
    k.add("", CHANGE_MAX_LINE, b.key(c), b.description(c), "", b.max(c));
    for (int s = 0; s < b.students(); ++s)
        if (k.students.before_of[s] >= 0) k.add(b.id(s), b.name(s), b.key(c), b.description(c), "", b.entry(s, c));
}

void column_header_changed(Comparison& k, int i, int j) {
    const SheetView &a = k.a, &b = k.b;
    std::string key = b.key(j), description = b.description(j);
    k.add("", CHANGE_KEY_LINE, key, description, a.key(i), key);
    k.add("", CHANGE_DESCRIPTION_LINE, key, description, a.description(i), description);
    k.add("", CHANGE_MAX_LINE, key, description, a.max(i), b.max(j));
    k.add("", CHANGE_SCALE_LINE, key, description, a.scale(i), b.scale(j));
}

void compare_columns(Comparison& k) {
    for (int i = 0; i < k.a.graded(); ++i)
        if (k.columns.after_of[i] < 0) column_removed(k, i);
    for (int j = 0; j < k.b.graded(); ++j) {
        if (int i = k.columns.before_of[j]; i >= 0) column_header_changed(k, i, j);
        else column_added(k, j);
    }
    // The Total column's scale is the only setting of a computed column.
    if (k.a.has_total() && k.b.has_total())
        k.add("", CHANGE_SCALE_LINE, "Total", "", k.a.scale(k.a.graded()), k.b.scale(k.b.graded()));
}

// A student who went or came: the name, then every entry.
void student_removed(Comparison& k, int s) {
    const SheetView& a = k.a;
    k.add(a.id(s), a.name(s), CHANGE_NAME_COLUMN, "", a.name(s), "");
    for (int c = 0; c < a.graded(); ++c) k.add(a.id(s), a.name(s), a.key(c), a.description(c), a.entry(s, c), "");
}

void student_added(Comparison& k, int s) {
    const SheetView& b = k.b;
    k.add(b.id(s), b.name(s), CHANGE_NAME_COLUMN, "", "", b.name(s));
    for (int c = 0; c < b.graded(); ++c) k.add(b.id(s), b.name(s), b.key(c), b.description(c), "", b.entry(s, c));
}

// A student in both: the name, the I.D., the entries of the columns in both.
void student_changed(Comparison& k, int i, int j) {
    const SheetView &a = k.a, &b = k.b;
    std::string id = b.id(j), name = b.name(j);
    k.add(id, name, CHANGE_NAME_COLUMN, "", a.name(i), name);
    k.add(id, name, CHANGE_ID_COLUMN, "", a.id(i), id);
    const std::string& before_line = a.sheet.rows[i];
    const std::string& after_line = b.sheet.rows[j];
    for (int c = 0; c < b.graded(); ++c) {
        int old_c = k.columns.before_of[c];
        if (old_c < 0) continue;
        std::string_view old_cell = a.cell(before_line, old_c), new_cell = b.cell(after_line, c);
        if (old_cell != new_cell) k.add(id, name, b.key(c), b.description(c), trimmed(old_cell), trimmed(new_cell));
    }
}

void compare_students(Comparison& k) {
    for (int i = 0; i < k.a.students(); ++i)
        if (k.students.after_of[i] < 0) student_removed(k, i);
    for (int j = 0; j < k.b.students(); ++j) {
        if (int i = k.students.before_of[j]; i >= 0) student_changed(k, i, j);
        else student_added(k, j);
    }
}

}  // namespace

std::vector<SheetChange> sheet_changes(const Gradesheet& before, const Gradesheet& after) {
    Comparison k{.a = {before}, .b = {after}, .students = {}, .columns = {}, .changes = {}};
    k.students = match_students(k.a, k.b);
    k.columns = match_columns(k.a, k.b);
    compare_key_prefixes(k);
    compare_columns(k);
    compare_students(k);
    return k.changes;
}

}  // namespace files
