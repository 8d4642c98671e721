/*
 * Supplies the pieces that the print-outs share: the readiness check between pages, the decoding
 * of printer strings, and the titles, file line and name area. The text pieces only write to the
 * stream they are given. A failed write shows up in ready_printer, which page printers therefore
 * call before each page and obey when it returns the Esc code.
 */
#include "print/furniture.h"

#include "model/gradesheet.h"
#include "print/printer.h"
#include "prompt/line_editor.h"
#include "screen/screen.h"

using screen::ATTR_NORMAL;
using screen::CODE_ESC;

namespace print {

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// A backslash counts as an escape only with all three digits after it.
bool escape_at(std::string_view text, std::size_t i) {
    return text[i] == '\\' && i + 3 < text.size() && is_digit(text[i + 1]) && is_digit(text[i + 2]) &&
           is_digit(text[i + 3]);
}

}  // namespace

void print_centred(PrintStream& stream, int centre, const std::string& text, const char* line_end) {
    // A text of 20 characters on centre 40 gets 30 blanks. One too long for its centre would give
    // a negative count, which %*s takes as left-justified padding of that width, so it is held at
    // 0.
    int blanks = centre - static_cast<int>(text.size()) / 2;
    print_format(stream, "%*s%s%s", blanks > 0 ? blanks : 0, "", text.c_str(), line_end);
}

int ready_printer(PrintStream& stream, char pause) {
    // Each page reaches the printer before the next begins, so a write that
    // failed ends the job at once, without asking for a page that cannot
    // arrive.
    flush_printer(stream);
    // A failed write and the Esc key give the same code, so callers stop in one way for both.
    if (job_failed(stream)) return CODE_ESC;
    if (pause != 'y') return 0;
    screen::put_string(1, 0, "Ready printer and press any key", ATTR_NORMAL);
    screen::set_cursor(1, 32);
    int key = prompt::read_plain_key();
    screen::clear_screen();
    if (key == CODE_ESC) return CODE_ESC;
    screen::put_string(1, 0, "Printing", ATTR_NORMAL);
    screen::flush_screen();
    return 0;
}

void send_printer_string(PrintStream& stream, std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An incomplete escape such as a backslash with two digits is sent as it stands, character
        // by character.
        if (!escape_at(text, i)) {
            bytes.push_back(text[i]);
            continue;
        }
        // "\027" becomes the single byte 27, and "\300" becomes 44 after the modulo.
        int value = (text[i + 1] - '0') * 100 + (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
        bytes.push_back(static_cast<char>(value % 256));
        // Skips the three digits; the loop's own step passes the backslash.
        i += 3;
    }
    print_text(stream, bytes);
}

void print_title_block(PrintStream& stream, char mode) {
    int centre = mode == '2' ? model::sheet.config.page_width / 2 : 40;
    if (!model::sheet.config.course.empty()) print_centred(stream, centre, model::sheet.config.course, "\n");
    if (!model::sheet.config.semester.empty()) print_centred(stream, centre, model::sheet.config.semester, "\n\n");
}

void print_file_and_date_line(PrintStream& stream) {
    // The clock is read once, so the date and the time belong to the same moment.
    PrintClock now = print_clock();
    print_format(stream, "Filename: %s       Date: %d/%d/%d   Time: %d:%d\n",
                 model::name_without_extension(model::sheet.file_name).c_str(), now.month, now.day, now.year, now.hour,
                 now.minute);
}

std::string printed_name_area(int row, char id_option) {
    const std::string& line = model::sheet.rows[static_cast<std::size_t>(row)];
    std::string id(model::id_area(line));
    std::string name(model::name_area(line));
    // Blanking keeps the field's width, so the cells after it stay under their headers. Rows from
    // student_count on keep both fields whatever the option.
    if (row < model::student_count() && id_option == ID_ONLY) name.assign(name.size(), ' ');
    if (row < model::student_count() && id_option == NAME_ONLY) id.assign(id.size(), ' ');
    return id + name;
}

}  // namespace print
