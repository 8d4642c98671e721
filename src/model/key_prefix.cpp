/*
 * Finds key lines and graded columns by comparing three prefix characters exactly, and rewrites a
 * column's prefix inside the shared key line.
 */
#include "model/key_prefix.h"

namespace model {

std::string_view column_prefix(int column) { return key_cell_prefix(column_key(column)); }

void set_column_prefix(int column, std::string_view prefix3) {
    std::size_t at = static_cast<std::size_t>(cell_position(column)) + key_cell_prefix_start(column_key(column));
    // Exactly three characters are replaced, so a prefix3 of another length would shift the cells
    // after it.
    sheet.key_line.replace(at, 3, prefix3);
}

int find_key_prefix(std::string_view prefix3) {
    for (int j = 0; j < key_prefix_count(); ++j)
        if (std::string_view(sheet.keys[j]).substr(0, 3) == prefix3) return j;
    return -1;
}

int count_prefix_columns(std::string_view prefix3) {
    int count = 0;
    for (int k = 0; k < graded_count(); ++k)
        if (column_prefix(k) == prefix3) ++count;
    return count;
}

}  // namespace model
