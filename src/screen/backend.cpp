/*
 * Forwards each key, pause and refresh call to the back end active_backend names at that moment;
 * pausing and the after-write step do nothing for the memory back end.
 */
#include "screen/backend.h"

namespace screen {

// Until a terminal is opened, drawing changes only the grid.
Backend active_backend = Backend::MEMORY;

int backend_read_key() {
    return active_backend == Backend::TERMINAL ? terminal_read_key() : memory_read_key();
}

void backend_drop_keys() {
    if (active_backend == Backend::TERMINAL) terminal_drop_keys();
    else memory_drop_keys();
}

bool backend_escape_typed() {
    return active_backend == Backend::TERMINAL ? terminal_escape_typed() : memory_escape_typed();
}

void backend_pause() {
    if (active_backend == Backend::TERMINAL) terminal_pause();
}

void backend_after_write() {
    if (active_backend == Backend::TERMINAL) terminal_after_write();
}

void backend_flush() {
    if (active_backend == Backend::TERMINAL) terminal_flush();
    else memory_flush();
}

}  // namespace screen
