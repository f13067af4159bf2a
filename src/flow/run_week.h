#pragma once
// One run of the program: one week of the season, from the first question to
// the save, and the end of every run around it.

#include "console/status.h"
#include "league/league.h"

namespace football {

class Console;
class FileOps;

// What a run did, for the commands that run weeks without a screen.
struct RunReport {
  int week = 0;            // the week run, 0 until one was chosen
  int winners_called = 0;  // of the week's games, once they were all in
  bool saved = false;      // the week's files were saved
  Status failure;          // why the run ended early, when it did
};

// The week itself. Returns after a normal end; ends early by throwing
// RunEnd, with the failure that ended it, if any.
// The week of the season of `league`.
void run_week(Console& con, FileOps& files, RunReport& report, const League& league);

// A whole run as the program and every test make it: the week, the error
// line of a failure, the printer closed (a printer that fails then makes the
// run a fatal one, however it ended) and the device given back. Returns the
// exit status, and what the run did in `report` when one is given.
int run_to_end(Console& con, FileOps& files, RunReport* report = nullptr,
               const League& league = built_in_league());

}  // namespace football
