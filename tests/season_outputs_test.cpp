// What the commands write where a person asks, against the season: an
// output is never one of the season's files, by whatever name or link it
// is reached, and a standard output that cannot be written is reported,
// with the save standing.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data_files.h"
#include "directory_entries.h"
#include "league/parameters.h"
#include "memory_run.h"
#include "process_run.h"
#include "season_script.h"
#include "storage/memory_file_system.h"
#include "temp_dir.h"

namespace football {
namespace {

namespace fs = std::filesystem;

TEST(SeasonFileNames, EveryYearsFilesTheirCopiesAndTemporariesButNoOtherName) {
  for (const char* name :
       {"FOOT1985.DAT", "CMLT1985.DAT", "SCOR1985.CSV", "FOOT1986.DAT", "TEAM1990.CSV",
        "SCHD0001.CSV", "foot1985.dat", "Scor1985.Csv", "FOOT1985.BAK", "SCOR1985.BAK",
        "TEAM1990.BAK", "FOOT1985.JNL", "FOOT1985.DAT.tmp.save", "CMLT1985.DAT.tmp.a1B2c3",
        "SCOR1985.BAK.tmp.save"}) {
    EXPECT_TRUE(is_season_file_name(name)) << name;
  }
  for (const char* name :
       {"FOOT1985.CSV", "SCOR1985.DAT", "CMLT1985.JNL", "FOOT85.DAT", "FOOT198X.DAT",
        "FOOT1985.DAT.svg", "XFOOT1985.DAT", "FOOT19850.DAT", "ratings.csv", "PRINTOUT.TXT", ""}) {
    EXPECT_FALSE(is_season_file_name(name)) << name;
  }
}

// Every name and link by which an output could reach a file of the season
// in S (weeks 1 and 2 saved), each given to every output option of every
// command: refused with one line naming the file, nothing written.
TEST(SeasonOutputs, NoOutputOptionWritesAFileTheSeasonKeepsOrWillKeep) {
  ScratchDir top;
  const fs::path season = top / "S";
  fs::create_directory(season);
  fs::create_directory(top / "elsewhere");
  MemoryFileSystem typed;
  for (int week = 1; week <= 2; ++week) {
    ASSERT_EQ(run_in_memory(week_script(week_options(week, week == 1)), typed).status, kExitNormal);
  }
  restore_data_files(read_data_files(typed), season);
  fs::create_symlink(kRatingsName, season / "link.txt");
  fs::create_symlink(kNextRatingsName, season / "dangling.txt");
  fs::create_hard_link(season / kStatisticsName, top / "copy.txt");

  struct Target {
    const char* kind;
    fs::path path;
    const char* file;  // the season's file it names
  };
  const Target targets[] = {
      {"the same name", season / kResultsName, kResultsName},
      {"another case", season / "foot1985.dat", "foot1985.dat"},
      {"a symbolic link", season / "link.txt", kRatingsName},
      {"a dangling symbolic link", season / "dangling.txt", kNextRatingsName},
      {"a hard link", top / "copy.txt", kStatisticsName},
      {"a rebuild's copy", season / "SCOR1985.BAK", "SCOR1985.BAK"},
      {"the journal", season / kJournalName, kJournalName},
      {"a save's temporary file", season / "FOOT1985.DAT.tmp.save", "FOOT1985.DAT.tmp.save"},
      {"the next season's ratings", season / kNextRatingsName, kNextRatingsName},
      {"another year's teams elsewhere", top / "elsewhere" / "TEAM1990.CSV", "TEAM1990.CSV"},
  };
  struct Output {
    const char* program;
    const char* option;  // "FOOTBALL_PRINTER" for the printer setting
  };
  const Output outputs[] = {
      {"football-history", "--ratings-csv"}, {"football-history", "--stats-csv"},
      {"football-history", "--svg"},         {"football-backtest", "--csv"},
      {"football-backtest", "--svg"},        {"football-backtest", "--html"},
      {"football-backtest", "--grid-csv"},   {"football-replay", "FOOTBALL_PRINTER"},
      {"football", "FOOTBALL_PRINTER"},
  };

  const auto everything = [&] {
    std::map<std::string, std::string> files;
    for (const fs::path& dir : {top.path(), season, top / "elsewhere"}) {
      for (const std::string& name : directory_entries(dir)) {
        files[(dir / name).string()] = fs::is_directory(dir / name) ? "" : read_bytes(dir / name);
      }
    }
    return files;
  };
  // The results the backtest and the replay read, beside the season.
  const std::string results = (top / "R.CSV").string();
  write_bytes(results, *read_data_files(typed).results);
  const auto before = everything();
  for (const Output& output : outputs) {
    for (const Target& target : targets) {
      SCOPED_TRACE(std::string(output.program) + " " + output.option + ": " + target.kind);
      const std::string path = target.path.string();
      const std::string program = output.program;
      ProcessResult run;
      std::string message;
      if (program == "football-history") {
        run = run_process(history_command({"--dir", "S", output.option, path}), "", top.path());
      } else if (program == "football-backtest") {
        run = run_process(backtest_command({"--dir", "S", output.option, path, results}), "",
                          top.path());
      } else if (program == "football-replay") {
        run = run_process(replay_command({"--dir", "S", "--copy", "x", results}), "", top.path(),
                          {"FOOTBALL_PRINTER=" + path});
      } else {
        run = run_process(football_command({"--dir", "S"}), "", top.path(),
                          {"FOOTBALL_PRINTER=" + path});
      }
      if (std::string(output.option) == "FOOTBALL_PRINTER") {
        message = program + ": FOOTBALL_PRINTER names the season's file " + target.file + "\n";
      } else {
        message = program + ": " + output.option + " " + path + " names the season's file " +
                  target.file + "\n";
      }
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, message);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(everything(), before);
    }
  }
}

// The default printer file is an output too.
TEST(SeasonOutputs, APrintoutFileThatLeadsToASeasonFileIsRefused) {
  ScratchDir dir;
  fs::create_symlink(kNextRatingsName, dir / "PRINTOUT.TXT");
  const ProcessResult run = run_process(football_command(), "", dir.path(), {"FOOTBALL_PRINTER"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "football: the printer file PRINTOUT.TXT names the season's file " +
                         std::string(kNextRatingsName) + "\n");
  EXPECT_EQ(directory_entries(dir.path()), std::vector<std::string>{"PRINTOUT.TXT"});
}

// Standard output full or closed: the screens, the replayed weeks' lines or
// the rebuild's are lost, and the command says so with a failed status; a
// week saved stays saved, and the message tells it.
TEST(SeasonOutputs, AStandardOutputThatCannotBeWrittenIsReportedAndTheSaveStands) {
  MemoryFileSystem typed;
  std::vector<DataFiles> after(4);  // after[w]: the files once week w is saved
  for (int week = 1; week <= 3; ++week) {
    ASSERT_EQ(run_in_memory(week_script(week_options(week, week == 1)), typed).status, kExitNormal);
    after[static_cast<std::size_t>(week)] = read_data_files(typed);
  }
  struct Case {
    const char* what;
    std::vector<std::string> command;
    std::vector<std::string> replies;
    const char* redirect;
    int status;
    std::string err;
    int saved_through;  // the files after the command
  };
  const std::vector<std::string> week3 = week_script(week_options(3));
  const Case cases[] = {
      {"a week on a full device", football_command(), week3, "> /dev/full", 1,
       "football: cannot write standard output: No space left on device; week 3 was saved\n", 3},
      {"a week with its output closed", football_command(), week3, ">&-", 1,
       "football: cannot write standard output: Bad file descriptor; week 3 was saved\n", 3},
      {"a run that ends at the end of input",
       football_command(),
       {},
       "> /dev/full",
       130,
       "football: cannot write standard output: No space left on device\n",
       2},
      {"a replayed week",
       replay_command({"R.CSV"}),
       {},
       "> /dev/full",
       1,
       "football-replay: cannot write standard output: No space left on device; week 3 was "
       "saved\n",
       3},
      {"a rebuild's first line",
       replay_command({"--rebuild", "R.CSV"}),
       {},
       ">&-",
       1,
       "football-replay: cannot write standard output: Bad file descriptor; the season's files "
       "were not changed\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    restore_data_files(after[2], dir.path());
    write_bytes(dir / "R.CSV", *after[3].results);
    std::vector<std::string> argv = {"/bin/sh", "-c",
                                     "exec \"$0\" \"$@\" " + std::string(c.redirect)};
    argv.insert(argv.end(), c.command.begin(), c.command.end());
    const ProcessResult run =
        run_process(argv, lines_of(c.replies), dir.path(), {"FOOTBALL_PRINTER"});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    fs::remove(dir / "R.CSV");
    EXPECT_EQ(read_data_files(dir.path()), after[static_cast<std::size_t>(c.saved_through)]);
  }
}

}  // namespace
}  // namespace football
