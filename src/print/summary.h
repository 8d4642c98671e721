// The grade summary of one student: every key prefix with every column of
// it, what was scored, scaled and dropped, what each key prefix counts for,
// and the Total, the Estimated Total and the letter grade.
#pragma once

#include <array>

#include "grading/key_figures.h"
#include "grading/working_storage.h"
#include "print/furniture.h"

namespace print {

// Each dropped entry marks one column: the first not yet marked whose
// adjusted value (and, for a variable maximum, whose column max) it is.
// Shared with the progress reports, which mark the same entries.
struct DropMarks {
    std::array<bool, grading::MAX_DROP> used{};
};
bool take_drop_mark(const grading::KeyFigures& key, DropMarks& marks, double adjusted, int column);

// Readies the printer (the job's pause answer), recomputes the student and
// prints the summary from the figures of that same computation. 27 when the
// user gave up at the first readiness question: then nothing is computed or
// printed. Nothing happens while calculation is off.
int print_student_summary(grading::GradingStorage& storage, PrintJob& job, int student);

}  // namespace print
