#pragma once
// One run of the program: one week of the season, from the first question to
// the save.

namespace football {

class Console;
class FileOps;

// Returns after a normal end; ends early by throwing RunEnd.
void run_week(Console& con, FileOps& files);

}  // namespace football
