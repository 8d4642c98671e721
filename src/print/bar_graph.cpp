/*
 * Prints the finished lines of a bar graph as a printer job of its own. The printer is opened and
 * the user asked to ready it before anything is sent; then come the set-up string, the titles, the
 * graph from its top line down, a form feed and the reset string. The outcome of close_printer
 * decides which message the user gets.
 */
#include "print/bar_graph.h"

#include "model/gradesheet.h"
#include "print/furniture.h"
#include "print/printer.h"
#include "prompt/messages.h"
#include "prompt/notes.h"
#include "screen/screen.h"

using prompt::ERASE_AFTER_COMMAND;
using prompt::MSG_PRINTER_NOT_READY;
using screen::CODE_ESC;

namespace print {

namespace {

constexpr int GRAPH_CENTRE = 35;

}  // namespace

void print_bar_graph(const std::array<std::string, 25>& lines, int offset) {
    screen::clear_screen();
    PrintStream out;
    if (files::FileResult<PrinterOutcome> opened = open_printer(out); opened != PrinterOutcome::READY) {
        prompt::show_error_because(MSG_PRINTER_NOT_READY, opened.reason, ERASE_AFTER_COMMAND);
        return;
    }
    PrinterHold hold{out};
    if (ready_printer(out, 'y') == CODE_ESC) return;
    send_printer_string(out, model::sheet.config.graph_setup);
    // Unlike a print-out's title block, an empty course or semester still
    // takes its lines.
    print_centred(out, GRAPH_CENTRE, model::sheet.config.course, "\n");
    print_centred(out, GRAPH_CENTRE, model::sheet.config.semester, "\n\n\n");
    // The index is signed so that the loop can end below 0.
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        // The axis labels stay while the graph part moves with offset. A line that ends at or
        // before offset prints its labels alone, as the pointer must not pass the string's end.
        const char* from = offset >= 0 && static_cast<std::size_t>(offset) < line.size() ? line.c_str() + offset : "";
        print_format(out, "%.5s%.75s\n", line.c_str(), from);
    }
    print_text(out, "\f");
    send_printer_string(out, model::sheet.config.graph_reset);
    files::FileResult<PrinterOutcome> closed = close_printer(out);
    if (closed == PrinterOutcome::CANCELLED) prompt::post_note(PRINT_CANCELLED_NOTE);
    else if (closed != PrinterOutcome::DELIVERED)
        prompt::show_error_because(MSG_PRINTER_NOT_READY, closed.reason, ERASE_AFTER_COMMAND);
    else prompt::post_note(printer_delivery());
}

}  // namespace print
