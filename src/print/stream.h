// A print job's byte stream: the printer's file, or a string in tests.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "files/result.h"

namespace print {

// What came of a job's printer: opened READY; at the job's end DELIVERED,
// or CANCELLED by Esc while lpr stalled (or by the end of the session: lpr
// was ended, with no failure to tell); NOT_READY when it could not be
// opened or lost bytes, with the reason: the first line the spooler wrote
// on its standard error, or the system's reason (empty when none is known).
enum class PrinterOutcome { READY, DELIVERED, CANCELLED, NOT_READY };

struct PrintStream {
    std::FILE* file = nullptr;       // the fallback file
    std::string* capture = nullptr;  // tests collect the bytes here instead
    // The spooler's pipe, never written in a way that blocks: the bytes
    // gather in pending, and send passes them on, waiting while the spooler
    // takes none, up to its limit or an Esc.
    int descriptor = -1;
    std::string pending{};
    void (*send)(PrintStream&) = nullptr;
    // READY while every byte goes on; NOT_READY from the first failure on,
    // with its reason (the system's, or lpr's stall in words); CANCELLED
    // once Esc (or the end of the session) ended the job, whatever failed.
    files::FileResult<PrinterOutcome> job{PrinterOutcome::READY, ""};
    bool lpr_stalled = false;  // lpr took nothing for the whole limit: end it
};

// The job has failed or was cancelled: nothing more is sent.
inline bool job_failed(const PrintStream& stream) { return stream.job.outcome != PrinterOutcome::READY; }

// A write or flush of stream failed with errno error: the first failure is
// kept, with the system's reason.
void note_print_failure(PrintStream& stream, int error);

void print_text(PrintStream& stream, std::string_view text);
void print_format(PrintStream& stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace print
