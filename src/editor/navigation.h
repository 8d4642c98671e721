// The command handler of the gradesheet screen: cursor movement, scrolling
// and the command keys. Other commands drive it with scan codes too.
#pragma once

void handle_key(int scan);

// Current column: -2 I.D., -1 name, 0..G-1 graded, G Total, G+1 Est., G+2 Lettr.
int current_column();
// Current row: -2 Max-score line, -1 Scale line, 0.. row lines.
int current_row();
