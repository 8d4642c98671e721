// Bytes as keys typed on the gradesheet screen, from an empty gradesheet or
// (FUZZ_FROM_SAMPLE) from the sample one. After the keys, n and Esc are
// pressed in turn, which answers or leaves every question and screen,
// until the program waits for more; then the gradesheet must be
// well-formed, computed as a full recalculation computes it, and save and
// read back the same. Keys that end in the byte 255 stop where the program
// waits for the next key, as a session ended from outside does: the
// gradesheet must be well-formed there and its recovery copy read back the
// same.
#include <cstddef>
#include <cstdint>

#include "app/program.h"
#include "screen/memory_screen.h"
#include "support.h"

using screen::CODE_BACKSPACE;
using screen::CODE_ENTER;
using screen::CODE_ESC;
using screen::KeysExhausted;
using screen::SCAN_CTRL_END;
using screen::SCAN_CTRL_HOME;
using screen::SCAN_CTRL_LEFT;
using screen::SCAN_CTRL_RIGHT;
using screen::SCAN_DEL;
using screen::SCAN_DOWN;
using screen::SCAN_END;
using screen::SCAN_F1;
using screen::SCAN_HOME;
using screen::SCAN_INS;
using screen::SCAN_LEFT;
using screen::SCAN_PGDN;
using screen::SCAN_PGUP;
using screen::SCAN_RIGHT;
using screen::SCAN_UP;

namespace {

// Every extended key the terminal can deliver: ALT with each letter, F1,
// the cursor and editing keys, the Ctrl ones.
constexpr int SCANS[] = {30,  48,  46,  32,  18,  33,  34,  35,  23,  36,  37,  38,  50,  49,
                         24,  25,  16,  19,  31,  20,  22,  47,  17,  45,  21,  44,  SCAN_F1,
                         SCAN_HOME, SCAN_UP, SCAN_PGUP, SCAN_LEFT, SCAN_RIGHT, SCAN_END, SCAN_DOWN,
                         SCAN_PGDN, SCAN_INS, SCAN_DEL, SCAN_CTRL_LEFT, SCAN_CTRL_RIGHT, SCAN_CTRL_END,
                         SCAN_CTRL_HOME};
constexpr int SCAN_COUNT = sizeof SCANS / sizeof SCANS[0];
constexpr int CLOSING_PAIRS = 12;
constexpr std::uint8_t ENDED_FROM_OUTSIDE = 255;

// Printable bytes, Backspace, Enter and Esc are themselves (127 is
// Backspace too); every other byte is one of the extended keys.
void feed_byte(std::uint8_t byte) {
    if ((byte >= 32 && byte <= 126) || byte == CODE_BACKSPACE || byte == CODE_ENTER || byte == CODE_ESC)
        screen::feed_key(byte);
    else if (byte == 127)
        screen::feed_key(CODE_BACKSPACE);
    else
        screen::feed_scan(SCANS[byte % SCAN_COUNT]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    enter_fuzz_directory();
    empty_fuzz_directory();
#ifdef FUZZ_FROM_SAMPLE
    start_from_sample();
#else
    app::reset_program();
    note_saved_content();
#endif
    model::run_flags.menu_first = false;
    bool ended_from_outside = size > 0 && data[size - 1] == ENDED_FROM_OUTSIDE;
    for (std::size_t i = 0; i < size - ended_from_outside; ++i) feed_byte(data[i]);
    for (int i = 0; i < CLOSING_PAIRS && !ended_from_outside; ++i) {
        screen::feed_key('n');
        screen::feed_key(CODE_ESC);
    }
    try {
        while (app::gradesheet_step() != CODE_ESC) {
        }
    } catch (const KeysExhausted&) {
    }
    require_well_formed();
    require_changes_counted();
    if (ended_from_outside) require_recovery_copy_reads_back();
    else require_statistics_fresh();
    require_saves_and_reads_back();
    return 0;
}
