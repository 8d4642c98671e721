// Internal to the screen folder: what each back end supplies.
#pragma once

enum class Backend { MEMORY, TERMINAL };
extern Backend active_backend;

int backend_read_key();
void backend_pause();

int memory_read_key();
int terminal_read_key();
void terminal_pause();
