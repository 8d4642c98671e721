// Checks of workbook files with libzip and expat: whether a file that is
// to be replaced is a workbook at all, and whether a finished workbook is
// whole before it takes OUT's place.
#pragma once

#include <string>

#include "files/result.h"

namespace exporter {

// True when the file at path opens as a ZIP archive (an empty file is an
// empty archive).
bool is_zip_archive(const std::string& path);

// Reads every part of the finished workbook at path: the archive's
// directory must be consistent, each part must read whole with its CRC,
// every XML part must be well-formed, and the parts every workbook has
// ([Content_Types].xml, the workbook, its styles and `worksheets`
// worksheets) must be there. SAVED when whole, else WRITE_FAILED with
// what is wrong.
files::FileResult<files::WriteOutcome> check_workbook(const std::string& path, int worksheets);

}  // namespace exporter
