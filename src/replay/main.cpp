// football-replay: a season's weeks run from a results file, as if their
// scores were typed, or the whole season rebuilt from it.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "command_line/shared_options.h"
#include "console/printer_ports.h"
#include "console/signals.h"
#include "console/standard_output.h"
#include "flow/printer_setting.h"
#include "replay/replay_options.h"
#include "replay/replay_tool.h"
#include "storage/file_ops.h"

namespace {

// Written with fputs, so nothing in it is taken as a format. The defaults it gives for --dir and
// --season repeat those in ReplayOptions and must change with them.
const char kHelp[] =
    "usage: football-replay [--dir DIR] [--season YEAR] [--through WEEK]\n"
    "                        [--first-rating R | --first-ratings FILE]\n"
    "                        [--new-team-rating R] [--copy NAME]... RESULTS.csv\n"
    "       football-replay --rebuild [--dir DIR] [--season YEAR] [--through WEEK]\n"
    "                        [--copy NAME]... [RESULTS.csv]\n"
    "       football-replay --restore [--dir DIR] [--season YEAR]\n"
    "\n"
    "Runs the weeks of a results file through football, as if their scores were\n"
    "typed: from the week after the last one saved, through the last week whose\n"
    "14 games are all in the file (or through --through WEEK). Each week is saved\n"
    "as a typed week would be, and its games are added to SCOR1985.CSV.\n"
    "\n"
    "The results file is CSV with the header week,home,home_points,away,away_points\n"
    "and one row per game; teams by name (any case) or number 1 to 28, points as\n"
    "football reads a typed number. SCOR1985.CSV, which football keeps, is one.\n"
    "\n"
    "To mend a mistyped score: edit it in SCOR1985.CSV, then run\n"
    "  football-replay --rebuild\n"
    "which recomputes the whole season from its first ratings (record 1 of\n"
    "FOOT1985.DAT) and the results, aside, and replaces the season's files only\n"
    "when every week ran. The previous files are kept, all four as they were\n"
    "before it, as FOOT1985.BAK, CMLT1985.BAK, FOOT1986.BAK and SCOR1985.BAK\n"
    "(an empty one for a file that was absent). football-replay --restore puts\n"
    "them back and keeps the files they replace as the .BAK files in turn.\n"
    "\n"
    "Options:\n"
    "  --dir DIR             the directory of the season's files (default: .)\n"
    "  --season YEAR         the season (default: 1985); any other needs its\n"
    "                        TEAMyyyy.CSV and SCHDyyyy.CSV in DIR, and its files\n"
    "                        take its year in place of 1985\n"
    "  --through WEEK        run no week after WEEK\n"
    "  --first-rating R      week 1 with no ratings saved: every team starts at R\n"
    "  --first-ratings FILE  ...or at the ratings of FILE, rows of team,rating\n"
    "  --new-team-rating R   week 1 of a season carried from the one before: a new\n"
    "                        team starts at R, not at the mean of those carried\n"
    "  --copy NAME           print a copy named NAME of every week run, as football\n"
    "                        prints it (repeat for more; --copy \"\" is unnamed);\n"
    "                        without it nothing is printed\n"
    "  --rebuild             recompute the whole season (RESULTS.csv defaults to\n"
    "                        the season's SCOR1985.CSV)\n"
    "  --set ROW             mend a saved game (ROW as a results row) and rebuild\n"
    "  --restore             put back the files the last rebuild kept\n"
    "  --help                show this text\n"
    "  --version             show the version\n"
    "\n"
    "Environment: FOOTBALL_PRINTER, as for football, taken in DIR.\n"
    "\n"
    "Exit status: 0 done, 1 a bad file or a week that could not be run (the weeks\n"
    "before it stay saved), 2 bad command line, 130 interrupted.\n"
    "\n"
    "See also: football(6), football-history(6), football-backtest(6).\n";

// A path given on the command line names a file where the command was
// started, whatever --dir says.
std::string from_start(const std::string& path, const std::string& start) {
  // Empty stays empty because the run takes an empty path as none given; joined to the start
  // directory it would name that directory. Started in /tmp/a, "r.csv" becomes "/tmp/a/r.csv" and
  // "/b/r.csv" is left alone.
  if (path.empty() || path.front() == '/') return path;
  return start + "/" + path;
}

}  // namespace

// The order of the steps counts: help and version end before any directory is touched, input paths
// are made absolute before the move to --dir, and the printer setting is checked after it. Nothing
// of the season is read until run_replay.
int main(int argc, char** argv) {
  football::hold_closed_standard_output();
  football::ignore_file_size_signal();
  const football::ParsedReplayOptions parsed =
      football::parse_replay_options(std::vector<std::string>(argv + 1, argv + argc));
  // Tested before help and version, so a command line with an error set is refused even if it also
  // asked for one of them.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "football-replay: %s (try --help)\n", parsed.error.c_str());
    return football::kReplayUsage;
  }
  // A copy of its own, since the two resolved paths are filled in below before run_replay gets it
  // as const.
  football::ReplayOptions o = parsed.options;
  if (o.help) {
    std::fputs(kHelp, stdout);
    // The text may still sit in the stdio buffer, so a full disk can show only at this flush; the
    // exit status then becomes 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (o.version) {
    std::fputs("football-replay " FOOTBALL_VERSION "\n", stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  try {
    // A path longer than 4095 bytes does not fit with its terminator; getcwd then fails with
    // ERANGE and the command ends here.
    std::vector<char> cwd(4096);
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) {
      std::fprintf(stderr, "football-replay: cannot tell the current directory: %s\n",
                   std::strerror(errno));
      return football::kReplayFailed;
    }
    // Must come before the chdir below, or a relative name would be looked for in --dir. The names
    // as given stay in o.results and o.first_ratings_file for messages.
    o.results_path = from_start(o.results, cwd.data());
    o.first_ratings_path = from_start(o.first_ratings_file, cwd.data());
    std::string refused = football::directory_refusal(o.dir);
    // Tried only when directory_refusal gave no reason, so that the first reason found is the one
    // shown. After it, relative names such as the "." the season's lock is taken on mean --dir.
    if (refused.empty() && ::chdir(o.dir.c_str()) != 0) {
      refused = "cannot use the directory " + o.dir + ": " + std::strerror(errno);
    }
    if (!refused.empty()) {
      std::fprintf(stderr, "football-replay: %s\n", refused.c_str());
      return football::kReplayFailed;
    }
    // Null when the variable is unset. The printer lambda below captures this pointer, not a copy
    // of the text, so the environment must not be changed before run_replay returns.
    const char* printer_setting = std::getenv("FOOTBALL_PRINTER");
    // A refused setting ends the command before any week has run, even when no --copy asks for
    // printing.
    if (const std::string refused = football::printer_file_refusal(printer_setting);
        !refused.empty()) {
      std::fprintf(stderr, "football-replay: %s\n", refused.c_str());
      return football::kReplayFailed;
    }
    // The replay loop looks for a signal before each week, and a rebuild or restore before its
    // single save, so an interrupt has places to stop the run between saves.
    football::install_signal_handlers();
    // The printer is given as a function because each week that has copies to print makes a port
    // of its own. The last value turns on the progress line, which redraws itself with carriage
    // returns and escape codes and so is kept out of a redirected standard error.
    football::ReplayIo io{football::system_file_ops(),
                          [printer_setting] { return football::make_printer_port(printer_setting); },
                          std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
    return football::run_replay(o, io);
  } catch (const std::exception& error) {
    // run_replay turns ReplayError and RunEnd into exit statuses itself; what arrives here is
    // something else, such as std::bad_alloc, which would otherwise end the process through
    // std::terminate.
    std::fprintf(stderr, "football-replay: internal error: %s\n", error.what());
    return football::kReplayFailed;
  }
}
