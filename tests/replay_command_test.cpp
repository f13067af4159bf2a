// football-replay as a process: its paths, its printer and its command line.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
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

// A results file sent through a pipe, named by its descriptor as a shell's
// <(command) or a here-document gives it, is read whole like a file.
TEST(ReplayCommand, AResultsFileThroughAPipeIsReadWhole) {
  ScratchDir top;
  fs::create_directory(top.path() / "typed");
  fs::create_directory(top.path() / "replayed");
  ASSERT_EQ(run_football(top.path() / "typed", week_script(week_options(1, true))).status, 0);
  RunningProcess replay = start_process(
      replay_command({"--dir", "replayed", "--first-rating", "10", "/dev/stdin"}), top.path(),
      {"FOOTBALL_PRINTER"});
  ASSERT_TRUE(write_input(replay, read_bytes(top.path() / "typed" / "SCOR1985.CSV")));
  close_input(replay);
  const ProcessResult run = wait_for(replay);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("week 1: ")) << run.out;
  EXPECT_EQ(read_data_files(top.path() / "replayed"), read_data_files(top.path() / "typed"));
}

// Two weeks typed into the program, one printed copy each; then the same
// two weeks replayed by the command into another directory, from where it
// was started, print the same copies and leave the same files.
TEST(ReplayCommand, ReplaysIntoItsDirectoryWhatTheProgramTyped) {
  ScratchDir top;
  fs::create_directory(top.path() / "typed");
  fs::create_directory(top.path() / "replayed");
  for (int week = 1; week <= 2; ++week) {
    WeekOptions o = week_options(week, week == 1);
    o.copy_names = {"Jones"};
    const ProcessResult typed = run_football(top.path() / "typed", week_script(o));
    ASSERT_EQ(typed.status, 0) << typed.err;
  }
  // Both paths are relative to `top`, where the process starts. The results file is
  // typed/SCOR1985.CSV although --dir names replayed, so the file argument has to be looked up
  // from the starting directory and not inside --dir.
  const ProcessResult run = run_process(
      replay_command({"--dir", "replayed", "--first-rating", "10", "--copy", "Jones",
                      "typed/SCOR1985.CSV"}),
      "", top.path(), {"FOOTBALL_PRINTER"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Two newlines, a start with week 1 and a week 2 straight after a newline together pin the
  // output to two lines in that order.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
  EXPECT_TRUE(run.out.starts_with("week 1: ")) << run.out;
  EXPECT_NE(run.out.find("\nweek 2: "), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "") << "no progress line off a terminal";
  EXPECT_EQ(read_data_files(top.path() / "replayed"), read_data_files(top.path() / "typed"));
  EXPECT_EQ(read_bytes(top.path() / "replayed" / "PRINTOUT.TXT"),
            read_bytes(top.path() / "typed" / "PRINTOUT.TXT"));
}

TEST(ReplayCommand, CommandLineAndSettingsThatCannotWorkAreRefused) {
  ScratchDir dir;
  const ProcessResult help = run_process(replay_command({"--help"}), "", dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: football-replay")) << help.out;
  EXPECT_NE(help.out.find("--rebuild"), std::string::npos);
  const ProcessResult version = run_process(replay_command({"--version"}), "", dir.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "football-replay " FOOTBALL_VERSION "\n");

  const ProcessResult bad = run_process(replay_command({"--x", "R.CSV"}), "", dir.path());
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "football-replay: unknown option '--x' (try --help)\n");
  EXPECT_NE(help.out.find("--restore"), std::string::npos);
  const ProcessResult restore_file =
      run_process(replay_command({"--restore", "R.CSV"}), "", dir.path());
  EXPECT_EQ(restore_file.status, 2);
  EXPECT_EQ(restore_file.err, "football-replay: --restore takes no results file (try --help)\n");
  const ProcessResult nothing_kept = run_process(replay_command({"--restore"}), "", dir.path());
  EXPECT_EQ(nothing_kept.status, 1);
  EXPECT_EQ(nothing_kept.err,
            "football-replay: no earlier set is kept: FOOT1985.BAK is missing; the season's "
            "files were not changed\n");

  write_bytes(dir.path() / "R.CSV", "week,home,home_points,away,away_points\r\n");
  const ProcessResult printer = run_process(replay_command({"--first-rating", "1", "R.CSV"}), "",
                                            dir.path(), {"FOOTBALL_PRINTER=FOOT1985.DAT"});
  EXPECT_EQ(printer.status, 1);
  EXPECT_EQ(printer.err, "football-replay: FOOTBALL_PRINTER names the season's file FOOT1985.DAT\n");
  const ProcessResult nowhere =
      run_process(replay_command({"--dir", "none", "R.CSV"}), "", dir.path());
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(nowhere.err,
            "football-replay: cannot use the directory none: there is no such directory\n");
  EXPECT_EQ(read_data_files(dir.path()), DataFiles{});
}

// A season whose statistics file is a link into another directory: while a
// run holds that directory, a rebuild or a restore here would save into it,
// so each is refused before it reads anything, and nothing changes.
TEST(ReplayCommand, ARebuildOrRestoreMeetingALockWhereALinkLeadsIsRefused) {
  ScratchDir top;
  const fs::path season = top.path() / "season";
  fs::create_directory(season);
  fs::create_directory(top.path() / "store");
  for (int week = 1; week <= 2; ++week) {
    ASSERT_EQ(run_football(season, week_script(week_options(week, week == 1))).status, 0);
  }
  fs::rename(season / "CMLT1985.DAT", top.path() / "store" / "CMLT1985.DAT");
  fs::create_symlink(fs::path("..") / "store" / "CMLT1985.DAT", season / "CMLT1985.DAT");
  // Each takes its locks before it reads anything: the restore is refused
  // for the lock, not for the set it has not kept.
  const DataFiles before = read_data_files(season);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--rebuild"}, std::vector<std::string>{"--restore"}}) {
    SCOPED_TRACE(args[0]);
    const int fd = ::open((top.path() / "store").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const ProcessResult r = run_process(replay_command(args), "", season);
    ::close(fd);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Files in use by another run"), std::string::npos) << r.err;
    EXPECT_EQ(read_data_files(season), before);
  }
}

}  // namespace
}  // namespace football
