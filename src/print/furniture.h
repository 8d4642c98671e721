// What every print-out shares: the print job's settings, the readiness
// question before a page, the printer strings, centred lines and the title
// block, the file and date line, and the I.D. option on a student line.
#pragma once

#include <string>
#include <string_view>

#include "print/stream.h"

namespace print {

// A view of the gradesheet as a text print_format's %s can take.
inline std::string text_of(std::string_view view) { return std::string(view); }

// The I.D. options of a job.
constexpr char ID_NONE = '0';  // no I.D. field: nothing is asked
constexpr char ID_ONLY = '1';
constexpr char NAME_ONLY = '2';
constexpr char ID_AND_NAME = '3';

struct PrintJob {
    PrintStream stream;
    char pause = 'n';        // 'y': the printer is readied before every page
    char id_option = ID_NONE;
};

// Flushes what was printed; 27 when a write failed. With pause 'y' then
// asks the user to ready the printer and waits for a key: 27 when that key
// was Esc, else 0.
int ready_printer(PrintStream& stream, char pause);

// Sends a printer string; a backslash and three decimal digits stand for
// the one byte of that value (modulo 256).
void send_printer_string(PrintStream& stream, std::string_view text);

// text centred on column centre, as far as it fits, then line_end.
void print_centred(PrintStream& stream, int centre, const std::string& text, const char* line_end);

// Course and semester centred on column 40 (mode '1') or on half the
// configuration's page width (mode '2'); an empty text prints nothing.
void print_title_block(PrintStream& stream, char mode);

// "Filename: ", the gradesheet's name without its extension, the date and
// the time.
void print_file_and_date_line(PrintStream& stream);

// The I.D. and name areas of a row line as printed: on a student line
// printing the I.D. only blanks the name, printing the name only blanks
// the I.D.
std::string printed_name_area(int row, char id_option);

}  // namespace print
