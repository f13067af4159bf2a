#pragma once
// The printer setting checked before a run: a printer file that is one of
// the season's files would have the printed copies appended to the data.

#include <string>

namespace football {

// Why the printer file of the FOOTBALL_PRINTER setting (PRINTOUT.TXT when it
// is unset or empty) may not be written, or "" when it may: it is one of the
// season's files, those of the current directory (season_file_written_by).
// A command ("|lpr") writes no file and is never refused.
std::string printer_file_refusal(const char* printer_setting);

}  // namespace football
