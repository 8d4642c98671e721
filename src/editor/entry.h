// Typing into a cell of the gradesheet: the checks of a typed text, the
// replace question, adding a student from the new-student line and the
// recalculation that follows a store.
#pragma once

// Checks the text in input_line (not a "/" command) against the current
// field and stores it. True when accepted (stored, or the replace question
// answered); false when refused with a message.
bool enter_text();
