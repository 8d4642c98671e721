// Internal to the screen folder: what each back end supplies.
#pragma once

namespace screen {

enum class Backend { MEMORY, TERMINAL };
extern Backend active_backend;

int backend_read_key();
void backend_drop_keys();
bool backend_escape_typed();
void backend_pause();
// After each screen operation: the terminal shows work that runs long.
void backend_after_write();
void backend_flush();

int memory_read_key();
void memory_drop_keys();
bool memory_escape_typed();
bool terminal_escape_typed();
void memory_flush();
void terminal_drop_keys();
int terminal_read_key();
void terminal_pause();
void terminal_after_write();
void terminal_flush();

}  // namespace screen
