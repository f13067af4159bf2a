// What the four commands have in common: "-" as an output is standard
// output, byte for byte what the file would hold, and each help text ends
// naming the other commands.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data_files.h"
#include "process_run.h"
#include "season_script.h"
#include "temp_dir.h"

namespace football {
namespace {

namespace fs = std::filesystem;

using Command = std::vector<std::string> (*)(const std::vector<std::string>&);

TEST(Commands, AnOutputToStandardOutputIsTheFileByteForByte) {
  ScratchDir dir;
  // The commands below work on the season these two typed weeks leave in the directory, so a
  // failed run stops the test here.
  for (int week = 1; week <= 2; ++week) {
    const ProcessResult typed =
        run_football(dir.path(), week_script(week_options(week, week == 1)));
    ASSERT_EQ(typed.status, 0) << typed.err;
  }
  // Two home advantages, one rate and one cap, since a range that ends where it starts holds a
  // single value. This keeps the tuning run small.
  const std::vector<std::string> small_grid = {"--tune-home-advantage", "1:2:1",      "--tune-rate",
                                               "0.05:0.05:0.01",        "--tune-cap", "20:20:5"};
  struct Case {
    Command command;
    std::string option;
    std::vector<std::string> others;  // after the output
  };
  const Case cases[] = {
      {backtest_command, "--csv", {"SCOR1985.CSV"}},
      {backtest_command, "--svg", {"SCOR1985.CSV"}},
      {backtest_command, "--html", {"SCOR1985.CSV"}},
      {backtest_command, "--grid-csv", {"SCOR1985.CSV"}},
      {history_command, "--ratings-csv", {}},
      {history_command, "--stats-csv", {}},
      {history_command, "--svg", {}},
  };
  // Taken before any command runs, to show at the end that neither the outputs nor the refusals
  // changed the season's data.
  const DataFiles before = read_data_files(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command({}).front() + " " + c.option);
    // Both runs of a case go through here, so they differ in the output's name alone. The working
    // directory is the scratch directory, which makes "out" and "-" relative to it.
    const auto run_to = [&](const std::string& output) {
      std::vector<std::string> args = {c.option, output};
      // The grid is given only where the grid is what gets written; the other cases run without
      // tuning.
      if (c.option == "--grid-csv") args.insert(args.end(), small_grid.begin(), small_grid.end());
      args.insert(args.end(), c.others.begin(), c.others.end());
      return run_process(c.command(args), "", dir.path());
    };
    const ProcessResult to_file = run_to("out");
    ASSERT_EQ(to_file.status, 0) << to_file.err;
    const std::string file = read_bytes(dir / "out");
    // Removed so that the second run starts from the same directory as the first, and the next
    // case cannot read an old file.
    fs::remove(dir / "out");
    // Two empty outputs would agree and prove nothing.
    ASSERT_FALSE(file.empty());
    const ProcessResult to_stdout = run_to("-");
    EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
    EXPECT_EQ(to_stdout.err, "");
    // Compared inside EXPECT_TRUE so that a failure prints the first 200 characters instead of two
    // whole documents.
    EXPECT_TRUE(to_stdout.out == file) << to_stdout.out.substr(0, 200);
    // A command that took "-" for a file name would have created it here.
    EXPECT_FALSE(fs::exists(dir / "-"));
  }
  EXPECT_EQ(read_data_files(dir.path()), before);

  // Two outputs cannot share standard output; one that cannot be written is
  // told with its cause, as for a file.
  struct Refusal {
    std::vector<std::string> command;
    // Shell text added after the command; empty leaves standard output to be captured as usual.
    const char* redirect;
    int status;
    std::string err;
  };
  // Status 2 is for a line that is refused, 1 for a write that fails. Writing to /dev/full fails
  // with "No space left on device", which gives a full disk without filling one.
  const Refusal refusals[] = {
      {backtest_command({"--csv", "-", "--svg", "-", "SCOR1985.CSV"}), "", 2,
       "football-backtest: only one output can go to standard output (try --help)\n"},
      {backtest_command({"--csv", "-", "SCOR1985.CSV"}), "> /dev/full", 1,
       "football-backtest: cannot write standard output: No space left on device\n"},
      {backtest_command({"SCOR1985.CSV"}), "> /dev/full", 1,
       "football-backtest: cannot write standard output: No space left on device\n"},
      {history_command({"--ratings-csv", "-"}), "> /dev/full", 1,
       "football-history: cannot write standard output: No space left on device\n"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.command[1] + " " + r.redirect);
    // The word after the script becomes $0 and the rest "$@", so the command's own words pass
    // through quoted and unsplit, while the redirect is read as shell syntax. exec puts the
    // program in the shell's place, so the status is the program's own.
    std::vector<std::string> argv = {"/bin/sh", "-c",
                                     "exec \"$0\" \"$@\" " + std::string(r.redirect)};
    argv.insert(argv.end(), r.command.begin(), r.command.end());
    const ProcessResult run = run_process(argv, "", dir.path());
    EXPECT_EQ(run.status, r.status);
    EXPECT_EQ(run.err, r.err);
    // For the two outputs this shows that the line is refused before anything is written.
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(read_data_files(dir.path()), before);
}

TEST(Commands, EachHelpEndsNamingTheOtherCommands) {
  struct Case {
    Command command;
    std::string see_also;
  };
  const Case cases[] = {
      {football_command, "football-history(6), football-replay(6), football-backtest(6)"},
      {history_command, "football(6), football-replay(6), football-backtest(6)"},
      {replay_command, "football(6), football-history(6), football-backtest(6)"},
      {backtest_command, "football(6), football-history(6), football-replay(6)"},
      {import_command, "football(6), football-history(6), football-replay(6)"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    const ProcessResult help = run_process(c.command({"--help"}), "", dir.path());
    SCOPED_TRACE(c.command({}).front());
    EXPECT_EQ(help.status, 0);
    // The match runs to the last byte, so the list must be in this order, follow a blank line and
    // have nothing after it.
    EXPECT_TRUE(help.out.ends_with("\n\nSee also: " + c.see_also + ".\n")) << help.out;
  }
}

}  // namespace
}  // namespace football
