#pragma once
// One run of the program: one week of the season, from the first question to
// the save, and the end of every run around it.

namespace football {

class Console;
class FileOps;

// The week itself. Returns after a normal end; ends early by throwing
// RunEnd, with the failure that ended it, if any.
void run_week(Console& con, FileOps& files);

// A whole run as the program and every test make it: the week, the error
// line of a failure, the printer closed (a printer that fails then makes the
// run a fatal one, however it ended) and the device given back. Returns the
// exit status.
int run_to_end(Console& con, FileOps& files);

}  // namespace football
