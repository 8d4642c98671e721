// Helpers for driving the gradesheet editor in tests: placing the cursor
// and reading the message that a refusal shows.
#pragma once

#include <optional>
#include <string>

#include "model/gradesheet.h"
#include "screen/memory_screen.h"

using namespace model;
using namespace screen;

namespace editor_support {

// Cursor on current column `column` and current row `row`, unscrolled
// when it fits on the first screen.
inline void place(int column, int row) {
    sheet.view.first_col = column < 8 ? 0 : column - 7;
    sheet.view.cursor_col = column - sheet.view.first_col;
    sheet.view.first_row = row < 19 ? 0 : row - 18;
    sheet.view.cursor_row = row - sheet.view.first_row;
}

inline std::string trimmed(std::string text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

// The error on the message line as shown: the text from column 7 up to
// "Press any key" at column 67; nothing when no error is shown.
inline std::optional<std::string> shown_error_text() {
    std::string row = screen_row(1);
    if (row.rfind("Error, ", 0) != 0 || row.substr(67, 13) != "Press any key") return std::nullopt;
    return trimmed(row.substr(7, 60));
}

// The message of a refusal: the key queue runs dry at "Press any key",
// so row 1 still shows it. Empty when action ended without waiting.
template <typename Action>
std::string refusal(Action action) {
    try {
        action();
    } catch (const KeysExhausted&) {
        if (std::optional<std::string> text = shown_error_text()) return *text;
        return "(waiting: " + screen_row(1) + ")";
    }
    return "";
}

// Row 1 while the program waits for an answer it was not given.
template <typename Action>
std::string question(Action action) {
    try {
        action();
    } catch (const KeysExhausted&) {
        return trimmed(screen_row(1));
    }
    return "(no question)";
}

// Everything an edit could change, to check that a refusal changed nothing.
inline std::string snapshot() {
    std::string all = sheet.key_line + sheet.max_line + sheet.scale_line;
    for (const std::string& line : sheet.rows) all += line + "|";
    for (const std::string& text : sheet.descriptions) all += text + "|";
    return all;
}

}  // namespace editor_support
