// When to recompute: the calculation switch and the full recalculations.
// A full recalculation reports its progress to whatever a screen installed.
#pragma once

enum RecalcPass : int { RECALC_ROWS = 0, RECALC_COLUMNS = 1 };

// What a full recalculation reports: begin once per pass, then step ahead
// of each row or column. Either may be null; nothing is reported then.
struct RecalcProgress {
    void (*begin)(RecalcPass pass) = nullptr;
    void (*step)(RecalcPass pass, int index) = nullptr;
};

// Replaces the progress report of every later recalculation.
void set_recalc_progress(const RecalcProgress& progress);

void recalculate_rows();
void recalculate_columns();
// Rows, then columns, then clears the keys-changed flag.
void recalculate_all();
// Switches calculation on and recalculates everything if it was off.
void turn_calculation_on();
// ALT-C: on becomes off; off becomes on with a full recalculation.
void toggle_calculation();
