/*
 * Supplies keys from a queue and reads back the grid the program drew. The feeding calls add at
 * the back and memory_read_key takes from the front, so keys arrive in the order given. The queue,
 * flush count and hook are shared by the whole file, and use_memory_screen resets them together.
 */
#include "screen/memory_screen.h"

#include <deque>

#include "screen/backend.h"

namespace screen {

namespace {
std::deque<int> key_queue;
int flushes = 0;
void (*flush_hook)() = nullptr;
}

void use_memory_screen(ScreenType type) {
    // Back end and type are set first, because clear_screen picks its background by screen_type
    // and then calls the active back end.
    active_backend = Backend::MEMORY;
    screen_type = type;
    key_queue.clear();
    flushes = 0;
    flush_hook = nullptr;
    fix_free_memory(-1);
    clear_screen();
    set_cursor(0, 0);
}

void feed_key(int code) { key_queue.push_back(code); }

void feed_scan(int scan) {
    key_queue.push_back(0);
    key_queue.push_back(scan);
}

void feed_text(std::string_view text) {
    // The cast gives characters above 127 the codes 128 to 255 even where char is signed.
    for (char ch : text) key_queue.push_back(static_cast<unsigned char>(ch));
}

void memory_drop_keys() { key_queue.clear(); }

// The queue holds what a test typed ahead: only an Esc at its front is
// taken, so the keys meant for later questions stay.
bool memory_escape_typed() {
    if (key_queue.empty() || key_queue.front() != CODE_ESC) return false;
    key_queue.pop_front();
    return true;
}

int keys_pending() { return static_cast<int>(key_queue.size()); }

void memory_flush() {
    // Counted before the hook runs, so screen_flushes called inside it includes this flush.
    ++flushes;
    if (flush_hook != nullptr) flush_hook();
}

int screen_flushes() { return flushes; }

void set_flush_hook(void (*hook)()) { flush_hook = hook; }

int memory_read_key() {
    if (key_queue.empty()) throw KeysExhausted();
    int code = key_queue.front();
    key_queue.pop_front();
    return code;
}

std::string screen_text(int row, int col, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>(screen_cell(row, col + i).ch);
    return text;
}

std::string screen_row(int row) { return screen_text(row, 0, SCREEN_COLS); }

int screen_attr(int row, int col) { return screen_cell(row, col).attr; }

// Highlighted cells hold 0x70 or 0x71 depending on the screen type, hence the mapped value.
bool is_highlighted(int row, int col) { return screen_attr(row, col) == mapped_attribute(ATTR_HIGHLIGHT); }

}  // namespace screen
