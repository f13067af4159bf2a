#pragma once
// The real seasons kept beside the tests (tests/data/seasons): their teams
// and schedule files, their leagues, and made-up scores of their games.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "league/league.h"
#include "league/schedule.h"
#include "replay/season_results.h"
#include "storage/league_files.h"
#include "storage/results_file.h"

namespace football {

inline std::string season_data_file(const std::string& name) {
  std::ifstream in(std::string(FOOTBALL_SOURCE_DIR) + "/tests/data/seasons/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline League season_data_league(int year) {
  const std::string teams = "TEAM" + std::to_string(year) + ".CSV";
  const std::string schedule = "SCHD" + std::to_string(year) + ".CSV";
  League league;
  const Status read = read_league(year, season_data_file(teams), teams, season_data_file(schedule),
                                  schedule, league);
  EXPECT_TRUE(read.ok()) << read.message();
  return league;
}

// The home and away points of game `game` (from 0, in the order the program
// asks them) of `week`.
using MadeUpPoints = std::function<std::pair<float, float>(int week, int game)>;

// Points that differ from game to game, with a tie now and then.
inline std::pair<float, float> varied_points(int week, int game) {
  return {static_cast<float>(14 + (3 * week + 5 * game) % 17),
          static_cast<float>(10 + (7 * week + 2 * game) % 19)};
}

// Weeks 1 to `weeks` of the league, each game scored by `points`.
inline std::vector<ResultRow> made_up_rows(const League& league, int weeks,
                                           const MadeUpPoints& points) {
  std::vector<ResultRow> rows;
  int line = 2;
  for (int week = 1; week <= weeks; ++week) {
    const std::vector<Fixture> fixtures = week_fixtures(league, week);
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
      const auto [home, away] = points(week, static_cast<int>(i));
      rows.push_back({{week, fixtures[i].home(), home, fixtures[i].away(), away}, line++});
    }
  }
  return rows;
}

// The same as a results file, teams by name.
inline std::string made_up_results_file(const League& league, int weeks,
                                        const MadeUpPoints& points) {
  std::string text = "week,home,home_points,away,away_points\r\n";
  for (const ResultRow& row : made_up_rows(league, weeks, points)) {
    const GameResult& g = row.game;
    text += std::to_string(g.week) + "," + league.team(g.home).name + "," +
            std::to_string(static_cast<int>(g.home_points)) + "," + league.team(g.away).name + "," +
            std::to_string(static_cast<int>(g.away_points)) + "\r\n";
  }
  return text;
}

// The league's whole season (or weeks 1 to `weeks`) as checked rows; the
// league must outlive the plan.
inline SeasonPlan made_up_plan(const League& league, const MadeUpPoints& points = varied_points,
                               int weeks = 0) {
  SeasonPlan plan;
  const Status planned = plan_season(
      made_up_rows(league, weeks == 0 ? league.weeks : weeks, points), "T.CSV", league, plan);
  EXPECT_TRUE(planned.ok()) << planned.message();
  return plan;
}

}  // namespace football
