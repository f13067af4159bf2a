#pragma once
// A results file checked against the schedule: each row one of the week's
// games at the right ground, no team twice in a week, and the games of each
// week laid out in the order the program asks for their scores.

#include <array>
#include <string>
#include <vector>

#include "console/status.h"
#include "league/results.h"
#include "league/schedule.h"
#include "storage/results_file.h"

namespace football {

constexpr int kGamesPerWeek = kTeams / 2;

struct PlannedGame {
  GameResult game;
  int line = 0;  // 0: no row gives this game
};

// The games of one week in the order the program asks for them.
using WeekGames = std::array<PlannedGame, kGamesPerWeek>;

struct SeasonPlan {
  std::string file;                     // the results file, for messages
  std::array<WeekGames, kWeeks + 1> weeks{};  // 1..16

  int games_in(int week) const;
  bool complete(int week) const { return games_in(week) == kGamesPerWeek; }
  // The last week whose games are all there, 0 when none is.
  int last_complete_week() const;
  // The week's games as the save keeps them.
  SeasonResults results_of(int week) const;
  // Why `week` cannot be run from the file ("R.CSV: week 5 has no row for
  // the game Raiders at Denver"), or "".
  std::string missing_game(int week) const;
};

// "Raiders at Denver": the away team at the home team.
std::string game_name(int home, int away);

// Checks the rows of `file` against `schedule`. A failure names the file
// and the row's line.
Status plan_season(const std::vector<ResultRow>& rows, const std::string& file,
                   const Schedule& schedule, SeasonPlan& plan);

}  // namespace football
