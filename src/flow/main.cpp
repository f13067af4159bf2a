// The program: picks the console back end and the printer destination, runs
// one week, gives the terminal back and exits with the run's status.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/shared_options.h"
#include "console/console.h"
#include "console/device.h"
#include "console/line_device.h"
#include "console/printer_port.h"
#include "console/printer_ports.h"
#include "console/run_end.h"
#include "console/signals.h"
#include "console/standard_output.h"
#include "console/terminal_device.h"
#include "flow/printer_setting.h"
#include "flow/run_week.h"
#include "league/league.h"
#include "league/parameters.h"
#include "storage/file_ops.h"
#include "storage/league_files.h"

namespace {

constexpr int kExitUsage = 2;

const char kHelp[] =
    "usage: football [--dir DIR] [--season YEAR] | --help | --version\n"
    "\n"
    "Predicts the point spreads of an NFL season (1985 unless --season says\n"
    "another), one week per run. Type\n"
    "the week number and the scores of that week's games; football updates a\n"
    "power rating for every team, keeps home and away statistics, shows the\n"
    "week's reports (and prints them in named copies when asked), predicts the\n"
    "next week's spreads and saves everything for the next run.\n"
    "\n"
    "On a terminal it uses a full screen of 80 columns and 25 rows; with input\n"
    "or output redirected it reads one reply per line and writes the screen as\n"
    "plain text, e.g.  football < week5.txt > week5.log\n"
    "\n"
    "Files, in the current directory (or DIR):\n"
    "  FOOT1985.DAT   the ratings going into each week of the 1985 season\n"
    "  CMLT1985.DAT   the cumulative statistics of the season\n"
    "  FOOT1986.DAT   the ratings going into the 1986 season (after week 16)\n"
    "  SCOR1985.CSV   the scores of every week saved, one row per game\n"
    "  PRINTOUT.TXT   printed copies are appended here by default\n"
    "The 1985 league and schedule are built in. Any other season YEAR needs\n"
    "TEAMyyyy.CSV (team,conference,division,last_season) and SCHDyyyy.CSV\n"
    "(week,home,away,site), which football-import makes from public results;\n"
    "its files are FOOTyyyy.DAT, CMLTyyyy.DAT and SCORyyyy.CSV, and after its\n"
    "last week the next season's first ratings go into record 1 of the next\n"
    "year's FOOT file, which the next season reads through its TEAM file.\n"
    "\n"
    "A mistyped score: correct it in SCOR1985.CSV, then run\n"
    "  football-replay --rebuild\n"
    "which recomputes the season from its first ratings and the results and keeps\n"
    "the previous files as FOOT1985.BAK, CMLT1985.BAK (and FOOT1986.BAK).\n"
    "\n"
    "Environment:\n"
    "  FOOTBALL_PRINTER  where printed copies go: unset or empty for\n"
    "                    PRINTOUT.TXT, a file name to append to that file, or\n"
    "                    \"|command args\" to feed them to a command (run without\n"
    "                    a shell), e.g. FOOTBALL_PRINTER='|lpr'\n"
    "\n"
    "Exit status: 0 normal end, 1 fatal error or failed schedule check,\n"
    "2 bad command line, 130 break key or end of input, 143 SIGTERM, 129 SIGHUP,\n"
    "131 SIGQUIT or Ctrl-\\.\n"
    "\n"
    "Options:\n"
    "  --dir DIR      run the week in DIR, where its files are (default: .)\n"
    "  --season YEAR  run a week of the season YEAR (default: 1985)\n"
    "  --help, -h     show this text\n"
    "  --version      show the version\n"
    "\n"
    "football-history exports the saved season as a table, CSV or a chart;\n"
    "football-replay runs weeks from a results file, as if they were typed.\n"
    "\n"
    "See also: football-history(6), football-replay(6), football-backtest(6).\n";

std::unique_ptr<football::Device> make_device() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    try {
      return std::make_unique<football::TerminalDevice>();
    } catch (const football::TerminalError& error) {
      // A terminal of an unknown type, or one that cannot place the cursor,
      // still leaves a usable line stream.
      std::fprintf(stderr, "football: %s; using plain lines\n", error.what());
    }
  }
  return std::make_unique<football::LineDevice>(STDIN_FILENO, STDOUT_FILENO);
}

struct Outcome {
  int status = football::kExitNormal;
  std::string internal_error;  // shown once the terminal is back
  std::string last_screen;     // the same
  std::string printer_output;  // what a printer command wrote, the same
  int output_error = 0;        // why the line stream's transcript was lost, or 0
  int saved_week = 0;          // the week whose files were saved, or 0
  std::string cause;           // what the error line's failure met, the same
};

// The screen as lines of text, without the blank rows at its end.
std::string screen_text(const football::ScreenGrid& grid) {
  std::string text = grid.text();
  return text.empty() ? text : text + "\n";
}

// Everything that holds the terminal lives in here, so that it has been
// given back by the time the caller writes to stderr.
Outcome run_program(const football::League& league) {
  Outcome outcome;
  football::install_signal_handlers();  // before ncurses, which keeps them
  football::install_quit_handler();
  std::unique_ptr<football::Device> device = make_device();
  std::unique_ptr<football::PrinterPort> printer =
      football::make_printer_port(std::getenv("FOOTBALL_PRINTER"));
  football::Console console(*device, *printer);

  football::RunReport report;
  try {
    outcome.status = football::run_to_end(console, football::system_file_ops(), &report, league);
    // The full screen goes away with the terminal's alternate screen; the
    // message of a fatal end (or the failed schedule check) must stay.
    if (outcome.status == football::kExitFatal &&
        dynamic_cast<football::TerminalDevice*>(device.get()) != nullptr) {
      outcome.last_screen = screen_text(console.screen());
    }
  } catch (const std::exception& error) {
    outcome.status = football::kExitFatal;
    outcome.internal_error = error.what();
  } catch (...) {
    outcome.status = football::kExitFatal;
    outcome.internal_error = "unknown exception";
  }
  if (!outcome.internal_error.empty()) {
    try {
      (void)console.close_printer();
      console.finish_run();
    } catch (...) {
      // The terminal device gives the terminal back when it is destroyed.
    }
  }
  outcome.printer_output = printer->command_output();
  if (const auto* lines = dynamic_cast<const football::LineDevice*>(device.get())) {
    outcome.output_error = lines->output_error();
  }
  if (report.saved) outcome.saved_week = report.week;
  outcome.cause = report.failure.cause();
  return outcome;
}

// The command line: what to do, or why it cannot be done.
struct CommandLine {
  bool help = false;
  bool version = false;
  std::string dir;  // "": where the program was started
  int season = 1985;
  std::string error;
};

// The program takes no operand, and its "--" ends nothing: it is an unknown
// option. --dir given last wants a directory, as --dir= does.
CommandLine read_command_line(int argc, char** argv) {
  CommandLine line;
  std::vector<std::string> operands;
  const football::CommandLineRules rules{
      .flags = {{"--help", &line.help}, {"-h", &line.help}, {"--version", &line.version}},
      .shared = {.dir = &line.dir, .season = &line.season},
      .takes_operands = false,
      .double_dash_ends_options = false,
      .missing_value_is_empty = true};
  line.error =
      football::walk_command_line(std::vector<std::string>(argv + 1, argv + argc), rules, operands);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  football::hold_closed_standard_output();
  football::ignore_file_size_signal();
  const CommandLine line = read_command_line(argc, argv);
  if (!line.error.empty()) {
    std::fprintf(stderr, "football: %s (try --help)\n", line.error.c_str());
    return kExitUsage;
  }
  if (line.help) {
    std::fputs(kHelp, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (line.version) {
    std::fputs("football " FOOTBALL_VERSION "\n", stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  // The season's files, and the printer file named relative to it, are
  // those of DIR, as if the program had been started there.
  if (!line.dir.empty()) {
    std::string refused = football::directory_refusal(line.dir);
    if (refused.empty() && ::chdir(line.dir.c_str()) != 0) {
      refused = "cannot use the directory " + line.dir + ": " + std::strerror(errno);
    }
    if (!refused.empty()) {
      std::fprintf(stderr, "football: %s\n", refused.c_str());
      return football::kExitFatal;
    }
  }
  if (const std::string refused = football::printer_file_refusal(std::getenv("FOOTBALL_PRINTER"));
      !refused.empty()) {
    std::fprintf(stderr, "football: %s\n", refused.c_str());
    return football::kExitFatal;
  }
  // A season's league is read before anything is asked: a teams or
  // schedule file it cannot use ends the run at once, by file and line.
  football::League league;
  if (const football::Status loaded =
          football::load_league(football::system_file_ops(), line.season, league);
      !loaded.ok()) {
    std::fprintf(stderr, "football: %s\n", loaded.message().c_str());
    return football::kExitFatal;
  }
  Outcome outcome;
  try {
    outcome = run_program(league);
  } catch (const std::exception& error) {  // before the run began
    outcome.status = football::kExitFatal;
    outcome.internal_error = error.what();
  }
  if (!outcome.last_screen.empty()) {
    std::fputs(outcome.last_screen.c_str(), stdout);
    std::fflush(stdout);
  }
  if (!outcome.printer_output.empty()) {
    std::fputs("football: the printer command wrote:\n", stderr);
    std::fwrite(outcome.printer_output.data(), 1, outcome.printer_output.size(), stderr);
    if (outcome.printer_output.back() != '\n') std::fputc('\n', stderr);
  }
  // The error line keeps the program's own words; a script's errors also
  // get the file and the cause.
  if (!outcome.cause.empty()) std::fprintf(stderr, "football: %s\n", outcome.cause.c_str());
  if (!outcome.internal_error.empty()) {
    std::fprintf(stderr, "Internal error: %s\n", outcome.internal_error.c_str());
  }
  // The screens that nobody got are a failure of the run, but the week's
  // save stands: the message says so, and a status the run already has
  // (a fatal error, the break key, a signal) is kept.
  if (outcome.output_error != 0) {
    std::string line = std::string("football: cannot write standard output: ") +
                       std::strerror(outcome.output_error);
    if (outcome.saved_week != 0) {
      line += "; week " + std::to_string(outcome.saved_week) + " was saved";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    if (outcome.status == football::kExitNormal) outcome.status = football::kExitFatal;
  }
  return outcome.status;
}
