// ALT-N on the gradesheet screen: asks for a target grade and says on the
// message line which entry the highlighted cell needs for the student's
// Total to reach it. Nothing of the gradesheet changes.
#pragma once

#include <string>
#include <string_view>

#include "grading/needed_score.h"
#include "grading/working_storage.h"

namespace editor {


// ACCEPTED for a target: a letter grade (either case) with a boundary in
// the Total Grade column of the letter-conversion table, or a number;
// otherwise MSG_TARGET. With a target, value is its Total and name the text
// the message line shows for it.
int read_target(std::string_view typed, double& value, std::string& name);

// The message line's answer for the student of row, the graded column and
// the target as read_target names it; the progress reports print it too.
std::string needed_score_note(int row, int column, const std::string& target, const grading::NeededScore& answer);

// The question and its answer (a note for the message line) for the student
// of row and the graded column; off a student's graded entry the refusal.
void ask_needed_score(grading::GradingStorage& storage, int row, int column);

}  // namespace editor
