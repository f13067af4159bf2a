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

// The most games a week can have: every team of the largest league playing.
constexpr int kMostGamesInWeek = kMaxTeams / 2;

struct PlannedGame {
  GameResult game;
  int line = 0;  // 0: no row gives this game
};

// The games of one week in the order the program asks for them.
using WeekGames = std::array<PlannedGame, kMostGamesInWeek>;

struct SeasonPlan {
  std::string file;                              // the results file, for messages
  const League* league = nullptr;                // the season's, whose schedule the rows fit
  std::array<WeekGames, kMaxWeeks + 1> weeks{};  // 1 to the league's last week

  int games_in(int week) const;
  // Every game of the week has its row (a week without games has them all).
  bool complete(int week) const;
  // The last week whose games are all there, 0 when none is.
  int last_complete_week() const;
  // The week's games as the save keeps them.
  SeasonResults results_of(int week) const;
  // Why `week` cannot be run from the file ("R.CSV: week 5 has no row for
  // the game Raiders at Denver"), or "".
  std::string missing_game(int week) const;
};

// "Raiders at Denver": the away team at the home team.
std::string game_name(const League& league, int home, int away);

// Checks the rows of `file` against the league's schedule. A failure names
// the file and the row's line. The league must outlive the plan.
Status plan_season(const std::vector<ResultRow>& rows, const std::string& file,
                   const League& league, SeasonPlan& plan);

}  // namespace football
