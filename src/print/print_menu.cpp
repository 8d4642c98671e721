/*
 * Leads from the print menu, or from a highlighted place in the grid, to a finished printer job.
 * Both ways meet in print_job, which asks its questions first, then opens the printer, runs the
 * chosen print-out, closes the printer and reports the outcome. Esc at a question leaves before
 * the printer is opened. The kind selects the print-out, and the argument carries the student row
 * or the column for those kinds that need one.
 */
#include "print/print_menu.h"

#include "model/gradesheet.h"
#include "print/column_report.h"
#include "print/furniture.h"
#include "print/printer.h"
#include "print/sheet_printout.h"
#include "print/summary.h"
#include "prompt/line_editor.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "prompt/questions.h"
#include "screen/screen.h"
#include "screen/screen_reader.h"

using prompt::ERASE_AFTER_COMMAND;
using prompt::MSG_PRINTER_NOT_READY;
using screen::ATTR_NORMAL;
using screen::CODE_ESC;
using screen::ScreenText;

namespace print {

namespace {

constexpr ScreenText MENU[] = {
    {1, 0, "Enter option (1-5)"},
    {7, 0, "1  Print entire Gradesheet using default printer settings."},
    {8, 0, "   (80 columns/line, 60 lines/page, standard print."},
    {9, 0, "2  Print entire Gradesheet using settings from configuration option."},
    {10, 0, "3  Print individual grade summary for all students"},
    {11, 0, "4  Print grade summary for selected students"},
    {12, 0, "5  Print names & scores for selected columns"},
};

// The hints start at row 15 because explain does not clear the screen, and the menu above them
// reaches down to row 12.
constexpr ScreenText SUMMARY_HINT[] = {
    {15, 0, "Return to Gradesheet, highlight desired students & type <alt>P"},
    {17, 0, "A grade summary will then print for that student."},
    {19, 0, "Press any key to continue"},
};

constexpr ScreenText COLUMN_HINT[] = {
    {15, 0, "Return to Gradesheet, highlight the top row of the desired column"},
    {16, 0, "& type <alt>P.  A report will be printed showing the student names"},
    {17, 0, "and the scores for the selected column."},
    {19, 0, "Press any key to continue"},
};

constexpr ScreenText ID_QUESTION[] = {
    {1, 0, "1    Print I.D. Number only"},
    {2, 0, "2    Print Name only"},
    {3, 0, "3    Print both I.D. Number and Name"},
    {5, 0, "Enter option (1-3)"},
};

// Any key ends the wait, Esc included, and the key is dropped.
void explain(std::span<const ScreenText> texts) {
    screen::put_texts(texts);
    prompt::read_plain_key();
}

// '1', '2', '3', or 27.
int ask_id_option() {
    screen::clear_screen();
    screen::put_texts(ID_QUESTION);
    // Column 18 is the first one after the 18 characters of the prompt.
    screen::set_cursor_or_focus(5, 18, 1, 0);
    int key = prompt::ask_one_of({'1', '2', '3', CODE_ESC});
    screen::clear_screen();
    return key;
}

int ask_pause() {
    screen::clear_screen();
    return prompt::ask_yes_no_on_row(1, "Pause between pages (y or n)", 29, ATTR_NORMAL);
}

// 27 when the job stopped before its end (Esc, or a write that failed).
int run_print_out(grading::GradingStorage& storage, PrintJob& job, int kind, int argument) {
    switch (kind) {
        case PRINT_SHEET_DEFAULT: return print_gradesheet(job, '1');
        case PRINT_SHEET_CONFIGURED: return print_gradesheet(job, '2');
        case PRINT_ALL_SUMMARIES:
            // The first summary that is stopped ends the run, so Esc does not have to be repeated
            // for each remaining student.
            for (int i = 0; i < model::student_count(); ++i)
                if (print_student_summary(storage, job, i) == CODE_ESC) return CODE_ESC;
            return 0;
        case PRINT_ONE_SUMMARY: return print_student_summary(storage, job, argument);
        case PRINT_COLUMN: return print_column_report(job, argument);
        default: return 0;
    }
}

}  // namespace

void print_job(grading::GradingStorage& storage, int kind, int argument) {
    PrintJob job;
    bool asks_id = kind == PRINT_SHEET_DEFAULT || kind == PRINT_SHEET_CONFIGURED || kind == PRINT_COLUMN;
    // Without an I.D. field there is nothing to choose, and id_option keeps ID_NONE, which blanks
    // neither area.
    if (asks_id && model::sheet.id_width != 0) {
        int option = ask_id_option();
        if (option == CODE_ESC) return;
        job.id_option = static_cast<char>(option);
    }
    int pause = ask_pause();
    if (pause == CODE_ESC) return;
    job.pause = static_cast<char>(pause);
    if (files::FileResult<PrinterOutcome> opened = open_printer(job.stream); opened != PrinterOutcome::READY) {
        prompt::show_error_because(MSG_PRINTER_NOT_READY, opened.reason, ERASE_AFTER_COMMAND);
        return;
    }
    // Declared after job, so it is destroyed first, while the stream still exists, on the early
    // return below as well.
    PrinterHold hold{job.stream};
    // Without pauses the user is asked once here, and later ready_printer calls only flush and
    // check for failure. With pauses the question is left to the pages, or the first page would
    // ask twice.
    if (job.pause == 'n' && ready_printer(job.stream, 'y') == CODE_ESC) return;
    bool whole = run_print_out(storage, job, kind, argument) != CODE_ESC;
    // The printer is closed for a stopped job too, since its outcome tells a cancelled or failed
    // job from one the user ended with Esc.
    files::FileResult<PrinterOutcome> closed = close_printer(job.stream);
    screen::clear_screen();
    if (closed == PrinterOutcome::CANCELLED) prompt::post_note(PRINT_CANCELLED_NOTE);
    else if (closed != PrinterOutcome::DELIVERED)
        prompt::show_error_because(MSG_PRINTER_NOT_READY, closed.reason, ERASE_AFTER_COMMAND);
    else if (whole) prompt::post_note(printer_delivery());
}

void print_menu(grading::GradingStorage& storage) {
    screen::clear_screen();
    screen::put_texts(MENU);
    screen::set_cursor_or_focus(1, 20, 7, 0);
    int key = prompt::ask_one_of({'1', '2', '3', '4', '5', CODE_ESC});
    if (key == CODE_ESC) return;
    if (key == '4') return explain(SUMMARY_HINT);
    if (key == '5') return explain(COLUMN_HINT);
    // The keys '1' to '3' become the kinds 1 to 3, so the menu's numbering and the PRINT_
    // constants must change together. None of these print-outs uses the argument, hence 0.
    print_job(storage, key - '0', 0);
}

void print_from_grid(grading::GradingStorage& storage, int row, int column) {
    // A negative column means the highlight is on a student rather than on a score column; outside
    // the student rows nothing is printed. With a column of 0 or more the row does not matter.
    if (column < 0 && row >= 0 && row < model::student_count()) print_job(storage, PRINT_ONE_SUMMARY, row);
    else if (column >= 0) print_job(storage, PRINT_COLUMN, column);
}

}  // namespace print
