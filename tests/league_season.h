#pragma once
// Whole seasons of any league run in memory: the real seasons' teams and
// schedule files kept beside the tests, made-up scores for every game of a
// league, the replies a user types for a week of it, and a week run through
// the weekly run on the in-memory console.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/memory_device.h"
#include "console/run_end.h"
#include "flow/run_week.h"
#include "league/league.h"
#include "league/parameters.h"
#include "league/results.h"
#include "league/schedule.h"
#include "league/season.h"
#include "memory_run.h"
#include "season_data.h"
#include "storage/league_files.h"
#include "storage/memory_file_system.h"
#include "storage/ratings_file.h"
#include "storage/results_file.h"
#include "text/masks.h"
#include "text_lines.h"

namespace football {

inline std::string teams_file(int year) { return "TEAM" + std::to_string(year) + ".CSV"; }
inline std::string schedule_file(int year) { return "SCHD" + std::to_string(year) + ".CSV"; }
inline std::string ratings_file(int year) { return "FOOT" + std::to_string(year) + ".DAT"; }
inline std::string statistics_file(int year) { return "CMLT" + std::to_string(year) + ".DAT"; }
inline std::string results_file(int year) { return "SCOR" + std::to_string(year) + ".CSV"; }

// Puts the real season's teams and schedule files into `files`.
inline void put_real_season(MemoryFileSystem& files, int year) {
  files.put(teams_file(year), season_data_file(teams_file(year)));
  files.put(schedule_file(year), season_data_file(schedule_file(year)));
}

// The league of `year` as the commands load it from `files`.
inline League league_in(FileOps& files, int year) {
  League league;
  const Status loaded = load_league(files, year, league);
  EXPECT_TRUE(loaded.ok()) << loaded.message();
  return league;
}

// The scores of a real season, from its results file beside the tests.
inline SeasonResults real_season_results(const League& league) {
  const std::string name = results_file(league.year);
  std::vector<ResultRow> rows;
  const Status read = read_results(season_data_file(name), name, league, rows);
  EXPECT_TRUE(read.ok()) << read.message();
  SeasonResults results;
  for (const ResultRow& row : rows) results.push_back(row.game);
  return results;
}

// Made-up scores of every game of the league, week by week in the order the
// weekly run asks for them: varied, a blowout here and there, and the first
// game of week 6 a 17-17 tie.
inline SeasonResults made_up_results(const League& league) {
  SeasonResults results;
  for (int week = 1; week <= league.weeks; ++week) {
    int game = 0;
    for (const Fixture& f : week_fixtures(league, week)) {
      GameResult r;
      r.week = week;
      r.home = f.home();
      r.away = f.away();
      r.home_points = static_cast<float>((r.home * 7 + week * 11 + game) % 38);
      r.away_points = static_cast<float>((r.away * 5 + week * 3 + 13) % 35);
      if (week == 6 && game == 0) r.home_points = r.away_points = 17;
      results.push_back(r);
      ++game;
    }
  }
  return results;
}

// The results file a person writes for `results`: the header, then a row
// per game with the teams by name, LF line ends.
inline std::string results_file_text(const League& league, const SeasonResults& results) {
  std::string text = "week,home,home_points,away,away_points\n";
  for (const GameResult& r : results) {
    text += std::to_string(r.week) + "," + league.team(r.home).name + "," +
            std::to_string(static_cast<int>(r.home_points)) + "," + league.team(r.away).name + "," +
            std::to_string(static_cast<int>(r.away_points)) + "\n";
  }
  return text;
}

// What a user types for one week: no instructions, no copies or one named
// copy, no schedule test; in week one the answer to initialising (with
// every team's first rating when there is one to type); the score of each
// game with its lower-numbered team's points first, from `results`; and,
// shown on the screen, an Enter at every pause of the reports.
struct TypedWeek {
  int week = 1;
  std::optional<float> first_rating;  // week one: "yes" to initialising, and this for every team
  const SeasonResults* results = nullptr;
  // Week one: "yes" to initialising, and these typed for teams 1, 2, ...,
  // in place of first_rating.
  std::vector<std::string> first_ratings = {};
  bool run_again = false;      // the week was run before: "yes" to running it anyway
  std::string copy_name = {};  // a printed copy of this name, without pauses; "" none
};

inline std::vector<std::string> week_typed(const League& league, const TypedWeek& w) {
  std::vector<std::string> replies = {"n"};  // no instructions
  if (w.copy_name.empty()) {
    replies.push_back("n");
  } else {
    replies.insert(replies.end(), {"y", "1", w.copy_name});
  }
  replies.push_back(std::to_string(w.week));
  if (w.run_again) replies.push_back("y");
  if (w.week == 1) {
    const bool initialise = w.first_rating || !w.first_ratings.empty();
    replies.push_back("n");  // no schedule test
    replies.push_back(initialise ? "y" : "n");
    if (initialise) {
      for (int k = 1; k <= league.team_count(); ++k) {
        replies.push_back(w.first_ratings.empty()
                              ? std::to_string(static_cast<int>(*w.first_rating))
                              : w.first_ratings.at(static_cast<std::size_t>(k - 1)));
      }
      replies.push_back("y");  // all right
      replies.push_back("");   // the pause after the save
    }
  }
  for (const Fixture& f : week_fixtures(league, w.week)) {
    const GameResult* found = nullptr;
    for (const GameResult& r : *w.results) {
      if (r.week == w.week && (r.home == f.team || r.away == f.team)) found = &r;
    }
    EXPECT_NE(found, nullptr) << "no score for team " << f.team << " in week " << w.week;
    if (found == nullptr) continue;
    const bool team_at_home = found->home == f.team;
    const float team_points = team_at_home ? found->home_points : found->away_points;
    const float opponent_points = team_at_home ? found->away_points : found->home_points;
    replies.push_back(std::to_string(static_cast<int>(team_points)));
    replies.push_back(std::to_string(static_cast<int>(opponent_points)));
  }
  // The results, the ratings, two pages of each of the three statistics
  // reports and, but after the last week, the predictions.
  if (!w.copy_name.empty()) return replies;
  const int pauses = 1 + 1 + 2 + 2 + 2 + (w.week < league.weeks ? 1 : 0);
  replies.insert(replies.end(), static_cast<std::size_t>(pauses), "");
  return replies;
}

// Weeks `first` to `last` of the league typed, week one with every team at
// `first_rating` when given; each must end normally with every reply used.
inline std::vector<MemoryRun> type_league_weeks(const League& league, FileOps& files,
                                                const SeasonResults& results, int first, int last,
                                                std::optional<float> first_rating = 10.0f,
                                                const std::string& copy_name = "") {
  std::vector<MemoryRun> runs;
  for (int week = first; week <= last; ++week) {
    const TypedWeek typed{.week = week,
                          .first_rating = week == 1 ? first_rating : std::nullopt,
                          .results = &results,
                          .copy_name = copy_name};
    runs.push_back(run_in_memory(week_typed(league, typed), files, league));
    EXPECT_EQ(runs.back().status, kExitNormal) << league.year << " week " << week << "\n"
                                               << runs.back().transcript;
    EXPECT_EQ(runs.back().replies_left, 0u) << league.year << " week " << week;
  }
  return runs;
}

// Record `record` of a ratings file of a league of `teams` teams, or nothing
// when the file does not hold it.
inline std::optional<TeamTable> ratings_record(const std::optional<std::string>& bytes, int record,
                                               int teams) {
  if (!bytes || saved_record_count(*bytes, teams) < record) return std::nullopt;
  TeamTable ratings{};
  decode_ratings_record(*bytes, record, teams, ratings);
  return ratings;
}

// ---- The screens of a run ---------------------------------------------------

// The screen row `row` (from 1) of a screen's text, "" below its last.
inline std::string row_of(const std::string& screen, int row) {
  const std::vector<std::string> rows = split(screen, '\n');
  return row <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row - 1)] : "";
}

// The screens at the pauses of a week's reports, the last of the run's.
inline std::vector<std::string> pause_screens(const MemoryRun& run, int week, int weeks) {
  const size_t pauses = week < weeks ? 9 : 8;
  EXPECT_GE(run.screens.size(), pauses);
  return {run.screens.end() - static_cast<std::ptrdiff_t>(pauses), run.screens.end()};
}

// The line of a screen that starts with `start`, or "".
inline std::string line_starting(const std::string& screen, const std::string& start) {
  for (const std::string& line : split(screen, '\n')) {
    if (line.starts_with(start)) return line;
  }
  return "";
}

// The game lines of a results or predictions screen: "<away> at <home>"
// then the numbers, the teams padded to 15.
inline std::string game_line_start(const League& league, const Fixture& game) {
  std::string away = league.team(game.away()).name;
  std::string home = league.team(game.home()).name;
  away.resize(kNameWidth, ' ');
  home.resize(kNameWidth, ' ');
  return away + " at " + home;
}

// The visitor's predicted margin of a game from `ratings`, as the results
// and predictions screens show it: the home advantage taken away from a
// neutral ground only.
inline std::string predicted_text(const League& league, const TeamTable& ratings,
                                  const Fixture& game) {
  float predicted = ratings[game.away()] - ratings[game.home()];
  if (!game.neutral) predicted = predicted - parameters_for(league.year).home_advantage;
  return format_masked("###.##", {predicted});
}

// The results page of the week's run shows every game predicted from
// `ratings`.
inline void expect_predicted_from(const MemoryRun& run, const League& league, int week,
                                  const TeamTable& ratings) {
  const std::string results_page = pause_screens(run, week, league.weeks).at(0);
  for (const Fixture& game : week_fixtures(league, week)) {
    const std::string line = line_starting(results_page, game_line_start(league, game));
    ASSERT_NE(line, "") << results_page;
    EXPECT_EQ(line.substr(34, 6), predicted_text(league, ratings, game)) << line;
  }
}

}  // namespace football
