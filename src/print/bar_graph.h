// The bar graph on paper, from the lines the bar-graph screen drew.
#pragma once

#include <array>
#include <string>

namespace print {

// lines[i] is graph line i (line 24 the top, printed first, down to line
// 0): positions 0-4 the axis labels, then the graph positions. Prints each
// line's positions 0-4 and the 75 positions from offset, between the
// bar-graph set-up and reset strings, in a job of its own.
void print_bar_graph(const std::array<std::string, 25>& lines, int offset);

}  // namespace print
