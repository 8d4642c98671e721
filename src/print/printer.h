// The printer of a print job: a pipe into the spooler command lpr when it
// is on PATH, otherwise the file PRN.TXT in the current directory, appended
// to. Tests point it at a string or a file and fix the clock instead.
#pragma once

#include <string>

#include "files/result.h"
#include "print/stream.h"

namespace print {

// Where the next print jobs go.
void print_to_system();
void print_to_string(std::string* capture);
void print_to_file(const std::string& path);
// Piped into program as into lpr (tests: a stand-in that fails or is slow).
void print_to_spooler(const std::string& program);

// Month, day, four-digit year, hour and minute printed on every page.
struct PrintClock {
    int month;
    int day;
    int year;
    int hour;
    int minute;
};
// A fixed time for every page from now on; nullptr goes back to the
// system's local time.
void fix_print_clock(const PrintClock* clock);
PrintClock print_clock();

// How long lpr may take no data (or, given the whole job, not end) before
// the job ends as failed: "lpr took no data for 15 s". Esc ends it sooner.
constexpr int PRINTER_NO_DATA_SECONDS = 15;
// For tests: another limit; 0 goes back to PRINTER_NO_DATA_SECONDS.
void limit_printer_wait(int seconds);

// Opens the printer for one job. NOT_READY when it cannot be opened, and
// while another job still holds it.
files::FileResult<PrinterOutcome> open_printer(PrintStream& stream);
// Everything printed so far reaches the printer.
void flush_printer(PrintStream& stream);
// Ends the job of stream (DELIVERED when stream holds no open job).
// NOT_READY when bytes were lost on the way: a write failed or the spooler
// reported a failure.
files::FileResult<PrinterOutcome> close_printer(PrintStream& stream);

// The note that tells of a CANCELLED job.
constexpr const char* PRINT_CANCELLED_NOTE = "print job cancelled";
// Where the last job that arrived whole went ("sent to lpr", "printed to
// PRN.TXT in /home/ann"); empty for a test's string.
const std::string& printer_delivery();

// Closes the job's printer when the job's scope ends, however it ends.
struct PrinterHold {
    PrintStream& stream;
    ~PrinterHold() { close_printer(stream); }
};

}  // namespace print
