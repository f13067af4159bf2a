// football-import as a process: a real season's source made into its three
// files in --dir, and a file that fails leaving the directory as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "directory_entries.h"
#include "process_run.h"
#include "temp_dir.h"

namespace football {
namespace {

namespace fs = std::filesystem;

const std::string kSeasons = std::string(FOOTBALL_SOURCE_DIR) + "/tests/data/seasons/";

TEST(ImportCommand, WritesTheSeasonsFilesInTheDirectoryAndSaysSo) {
  ScratchDir start;
  fs::create_directory(start / "nfl");
  fs::copy_file(kSeasons + "source/nfl1986.csv", start / "nfl1986.csv");
  const ProcessResult run = run_process(
      import_command({"nfl1986.csv", "--dir", "nfl", "--last-week", "16"}), "", start.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "1986: 28 teams, 224 games, weeks 1 to 16: TEAM1986.CSV SCHD1986.CSV SCOR1986.CSV\n");
  EXPECT_EQ(directory_entries(start / "nfl"),
            (std::vector<std::string>{"SCHD1986.CSV", "SCOR1986.CSV", "TEAM1986.CSV"}));
  // The source's games in its own order are the season's results file.
  EXPECT_EQ(read_bytes(start / "nfl" / "SCOR1986.CSV"), read_bytes(kSeasons + "SCOR1986.CSV"));
  const std::string teams = read_bytes(start / "nfl" / "TEAM1986.CSV");
  EXPECT_TRUE(teams.starts_with("team,conference,division,last_season\r\n49ers,,,\r\nBears,,,\r\n"))
      << teams;
  const std::string schedule = read_bytes(start / "nfl" / "SCHD1986.CSV");
  EXPECT_TRUE(schedule.starts_with("week,home,away,site\r\n1,Buccaneers,49ers,\r\n")) << schedule;
}

TEST(ImportCommand, AFileThatFailsWritesNothing) {
  ScratchDir dir;
  // 1995 reads, 1996 does not: neither is written.
  write_bytes(dir / "two.csv",
              "season,week,home_team,away_team,home_score,away_score\n"
              "1995,1,Bears,Colts,1,2\n"
              "1996,1,Bears,Colts,1,2\n"
              "1996,1,Colts,Rams,1,2\n");
  const ProcessResult run = run_process(import_command({"two.csv"}), "", dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "football-import: two.csv:4: the Colts play twice in week 1, here and at line 3\n");
  EXPECT_EQ(directory_entries(dir.path()), (std::vector<std::string>{"two.csv"}));
}

// The seasons are saved before their lines are written: a line that cannot
// be written is told with its cause, and the files stand.
TEST(ImportCommand, AStandardOutputThatCannotBeWrittenIsToldTheFilesStanding) {
  ScratchDir dir;
  write_bytes(dir / "one.csv",
              "season,week,home_team,away_team,home_score,away_score\n1995,1,Bears,Colts,1,2\n");
  const std::vector<std::string> command = import_command({"one.csv"});
  std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" > /dev/full"};
  argv.insert(argv.end(), command.begin(), command.end());
  const ProcessResult run = run_process(argv, "", dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "football-import: cannot write standard output: No space left on device\n");
  EXPECT_EQ(read_bytes(dir / "SCOR1995.CSV"),
            "week,home,home_points,away,away_points\r\n1,Bears,1,Colts,2\r\n");
}

}  // namespace
}  // namespace football
