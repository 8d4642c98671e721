// When to recompute: the calculation switch and the full recalculations,
// with their progress marks on the message line.
#pragma once

void recalculate_rows();
void recalculate_columns();
// Rows, then columns, then clears the keys-changed flag.
void recalculate_all();
// Switches calculation on and recalculates everything if it was off.
void turn_calculation_on();
// ALT-C: on becomes off; off becomes on with a full recalculation.
void toggle_calculation();
