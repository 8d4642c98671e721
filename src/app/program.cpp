#include "app/program.h"

#include "model/gradesheet.h"
#include "screen/screen.h"

int gradesheet_step() { return 27; }

void run_program() {
    init_gradesheet();
    clear_screen();
    while (gradesheet_step() != 27) {
    }
    clear_screen();
}
