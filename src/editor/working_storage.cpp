#include "editor/working_storage.h"

// Static storage: the record is too large for a stack and is never allocated.
grading::GradingStorage program_storage;
