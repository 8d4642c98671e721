// Bytes as a gradesheet file. A refused file leaves the gradesheet as it
// was; an accepted one is well-formed, survives a full recalculation and
// every screen that shows it, and saves and reads back the same.
#include <cstddef>
#include <cstdint>

#include "app/program.h"
#include "editor/grid.h"
#include "files/gradesheet_file.h"
#include "grading/recalc.h"
#include "grading/statistics.h"
#include "graph/bar_graph.h"
#include "keys/edit_keys.h"
#include "screen/memory_screen.h"
#include "settings/letter_table.h"
#include "support.h"

using files::ReadOutcome;
using model::Gradesheet;
using screen::CODE_ESC;
using screen::KeysExhausted;

using namespace grading;

namespace {

// A screen that runs until Esc, given Esc; one that wants more keys is
// left where it waits.
void show_and_leave(void (*screen)()) {
    screen::reset_screen();
    for (int i = 0; i < 4; ++i) screen::feed_key(CODE_ESC);
    try {
        screen();
    } catch (const KeysExhausted&) {
    }
}

void draw_every_way() {
    for (bool panel : {false, true})
        for (bool one : {false, true}) {
            model::run_flags.stats_panel = panel;
            model::run_flags.display_one = one;
            editor::draw_grid();
            editor::draw_status();
        }
    model::run_flags.stats_panel = model::run_flags.display_one = false;
    show_and_leave([] { keys::edit_keys_screen(fuzz_storage); });
    show_and_leave([] { settings::letter_conversion_screen(fuzz_storage); });
    show_and_leave([] { graph::bar_graph(fuzz_storage, model::total_column()); });
    if (model::graded_count() > 0) show_and_leave([] { graph::bar_graph(fuzz_storage, 0); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    enter_fuzz_directory();
    empty_fuzz_directory();
    start_from_sample();
    const Gradesheet before = model::sheet;
    bool added = false;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (files::load_gradesheet_bytes(bytes, &added) != ReadOutcome::READ) {
        require_same_sheet(before, model::sheet, "a refused file changed the gradesheet");
        require(model::sheet.file_name == before.file_name, "a refused file changed the file name");
        return 0;
    }
    require(model::sheet.file_name == before.file_name, "an accepted file changed the file name");
    require_well_formed();
    rebuild_calculated_lists();
    if (added) recalculate_columns(fuzz_storage);
    recalculate_all(fuzz_storage);
    require_well_formed();
    draw_every_way();
    require_well_formed();
    require_saves_and_reads_back();
    return 0;
}
