// The progress of a full recalculation as the gradesheet screens show it on
// the message line.
#pragma once

#include "grading/working_storage.h"

namespace editor {


// Installs the message-line report in storage: a title in reverse video,
// then one mark per four rows or columns.
void show_recalc_progress_on_message_line(grading::GradingStorage& storage);

}  // namespace editor
