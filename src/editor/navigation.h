// The command handler of the gradesheet screen: cursor movement, scrolling
// and the command keys. Other commands drive it with scan codes too.
#pragma once

void handle_key(int scan);
