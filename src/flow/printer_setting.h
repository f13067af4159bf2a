#pragma once
// The printer setting checked before a run: a printer file that is one of
// the season's files would have the printed copies appended to the data.

#include <string>

namespace football {

// The name of the season's file (in the current directory) that the
// FOOTBALL_PRINTER setting names, or "" when it names none of them.
std::string season_file_named_by(const char* printer_setting);

}  // namespace football
