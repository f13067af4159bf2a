// The built programs with --season: a season's league files read before
// anything is asked, and a season typed through the line stream equal to
// its replay.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "league_season.h"
#include "process_run.h"
#include "storage/file_ops.h"
#include "temp_dir.h"

namespace football {
namespace {

// A teams or schedule file the league cannot be read from ends the run
// before its first prompt, naming the file (and the line); nothing is
// written beside it.
TEST(SeasonCommand, ALeagueThatCannotBeReadIsRefusedBeforeAnythingIsAsked) {
  const std::string schedule = season_data_file(schedule_file(1995));
  const size_t second_line = schedule.find('\n') + 1;
  const std::string bears_twice =
      schedule.substr(0, second_line) + "1,Bears,Lions,\n" + schedule.substr(second_line);
  struct Case {
    const char* what;
    std::vector<std::string> command;
    bool teams;
    std::string schedule;  // "" none
    std::string err;
  };
  const Case cases[] = {
      {"a team twice in a week", football_command({"--season", "1995"}), true, bears_twice,
       "football: SCHD1995.CSV:3: the Bears play twice in week 1\n"},
      {"the replay, the same", replay_command({"--season", "1995", "IN.CSV"}), true, bears_twice,
       "football-replay: SCHD1995.CSV:3: the Bears play twice in week 1\n"},
      {"no teams file", football_command({"--season", "1995"}), false, schedule,
       "football: TEAM1995.CSV: not found: a season other than 1985 needs its teams file\n"},
      {"no schedule file", football_command({"--season", "1995"}), true, "",
       "football: SCHD1995.CSV: not found: a season other than 1985 needs its schedule file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    if (c.teams) write_bytes(dir / teams_file(1995), season_data_file(teams_file(1995)));
    if (!c.schedule.empty()) write_bytes(dir / schedule_file(1995), c.schedule);
    const ProcessResult run = run_process(c.command, "n\nn\n1\n", dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      ++files;
    }
    EXPECT_EQ(files, static_cast<size_t>(c.teams) + !c.schedule.empty());
  }
}

// Two weeks of 2014 typed through the line stream of football --season,
// then replayed by football-replay --season elsewhere: the same files.
TEST(SeasonCommand, WeeksTypedThroughTheLineStreamEqualTheirReplay) {
  MemoryFileSystem league_files;
  put_real_season(league_files, 2014);
  const League league = league_in(league_files, 2014);
  const SeasonResults results = real_season_results(league);
  constexpr int kWeeks = 2;

  ScratchDir typed;
  ScratchDir replayed;
  for (const ScratchDir* dir : {&typed, &replayed}) {
    write_bytes(*dir / teams_file(2014), season_data_file(teams_file(2014)));
    write_bytes(*dir / schedule_file(2014), season_data_file(schedule_file(2014)));
  }
  for (int week = 1; week <= kWeeks; ++week) {
    const TypedWeek w{.week = week,
                      .first_rating = week == 1 ? std::optional<float>(10) : std::nullopt,
                      .results = &results};
    const ProcessResult run = run_process(football_command({"--season", "2014"}),
                                          lines_of(week_typed(league, w)), typed.path());
    ASSERT_EQ(run.status, 0) << "week " << week << "\n" << run.err << run.out;
  }
  SeasonResults first_weeks;
  for (const GameResult& game : results) {
    if (game.week <= kWeeks) first_weeks.push_back(game);
  }
  write_bytes(replayed / "IN.CSV", results_file_text(league, first_weeks));
  const ProcessResult run = run_process(
      replay_command({"--season", "2014", "--first-rating", "10", "IN.CSV"}), "", replayed.path());
  ASSERT_EQ(run.status, 0) << run.err;
  for (const std::string& name : {ratings_file(2014), statistics_file(2014), results_file(2014)}) {
    ASSERT_TRUE(std::filesystem::exists(typed / name)) << name;
    EXPECT_EQ(read_bytes(typed / name), read_bytes(replayed / name)) << name;
  }
}

}  // namespace
}  // namespace football
