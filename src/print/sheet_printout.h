// The whole gradesheet on paper: bands of whole columns, each band in
// pages of row lines, a legend of the band's columns below every page.
#pragma once

#include "print/furniture.h"

namespace print {

// Mode '1' prints with the default printer settings, mode '2' with the
// configuration's page size and its set-up and reset strings. 27 when the
// user stopped it at a readiness question; nothing more is then printed.
int print_gradesheet(PrintJob& job, char mode);

}  // namespace print
