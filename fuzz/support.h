// Shared by the fuzz targets: a private directory every file goes to, the
// sample gradesheet, and the checks each run ends with. A failed check
// prints what broke and aborts, which the fuzzer and the replay report.
#pragma once

#include <string>
#include <string_view>

#include "grading/working_storage.h"
#include "model/gradesheet.h"

// The grading's working storage the targets compute in.
inline grading::GradingStorage fuzz_storage;

// Once per process: a fresh directory named after the process (in memory
// where the system has one) becomes the only place files are read and
// written, and print jobs go to a string at a fixed time. Directories of
// processes that are gone are removed first.
void enter_fuzz_directory();
// Every file of that directory and everything printed removed, so no run
// sees another's.
void empty_fuzz_directory();

// The bytes of the sample gradesheet file.
const std::string& sample_gradesheet_bytes();
// The program reset, the sample read as retrieve reads it, named
// SAMPLE.QSH and also written to the directory.
void start_from_sample();

void require(bool holds, std::string_view what);
// Every field of two gradesheets alike, the file name aside.
void require_same_sheet(const model::Gradesheet& a, const model::Gradesheet& b, std::string_view what);

// Line widths, counts, labels and characters as the layout fixes them.
void require_well_formed();
// Saved to a file and read back, the gradesheet is the same.
void require_saves_and_reads_back();
// At the start of a run: the gradesheet as it counts as saved, and the files.
void note_saved_content();
// Afterwards, when no file was written: a gradesheet whose content is
// neither the noted one nor the empty one (clearing counts as a fresh
// start) must count as changed, or its recovery copy would be lost.
void require_changes_counted();
// The recovery copy written (or, without changes, not written) and read
// back the same as the gradesheet it was written from.
void require_recovery_copy_reads_back();
// Calculation on and no full recalculation pending: every computed cell,
// every statistics cell and the calculated lists are what a full
// recalculation gives.
void require_statistics_fresh();
