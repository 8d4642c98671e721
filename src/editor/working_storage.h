// The program's one grading working storage, created once at start-up; the
// screens pass it to every grading operation that computes.
#pragma once

#include "grading/working_storage.h"

extern grading::GradingStorage program_storage;
