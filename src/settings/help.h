// The fixed screens: the title at start-up and the gradesheet help (F1).
#pragma once

void show_title_screen();
void show_gradesheet_help();
