// Reading from gradesheet files through the menu: retrieve a whole
// gradesheet, or take only the configuration of another one.
#pragma once

// Replaces the gradesheet with one read from a file; a name typed with
// other letter cases finds a listed file. A cancelled name prompt or a
// file that cannot be read whole leaves the gradesheet and its name as
// they were. 27 when the save question was cancelled or the save failed
// (nothing changed), else 0.
int retrieve_gradesheet();

// Takes the configuration of another gradesheet file and keeps everything
// else, the file name included; 27 when cancelled, else 0.
int get_configuration();
