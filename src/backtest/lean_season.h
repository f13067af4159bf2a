#pragma once
// The seasons of a tuning grid as flat arrays, built once per tuning, and a
// run of them at one point of the grid with nothing but the arithmetic of
// the games (game_model/game_arithmetic.h): no statistics, no reports, no
// allocation. A run gives the figures the grid ranks by, those the weekly
// model gives at the same point, game for game; the points a tuning reports
// are run again whole through run_backtest.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "backtest/season_chain.h"
#include "league/carried_ratings.h"
#include "league/season.h"
#include "replay/season_results.h"

namespace football {

// The model's sums over some games, in the order the games were played.
struct ModelSums {
  int games = 0;
  int called = 0;
  double absolute_error = 0;
  double brier = 0;
  // The means over the games; 0 over none.
  double mean_absolute_error() const;
  double mean_brier() const;
};

// A game as the weekly run reaches it: at its lower team number.
struct LeanGame {
  std::uint8_t team = 0;
  std::uint8_t opponent = 0;
  bool team_at_home = false;
  // takes_home_advantage of each side in the game's week.
  bool team_takes_home_advantage = false;
  bool opponent_takes_home_advantage = false;
  float margin = 0;  // the team's points less the opponent's
};

struct LeanSeason {
  int teams = 0;
  // Where its games and its weeks end in the chain's arrays; they begin
  // where the season before's end.
  std::size_t games_end = 0;
  std::size_t weeks_end = 0;
  // The first of its games whose points alone go beyond single precision
  // (a margin or a sum of the statistics), where the weekly run stops at
  // any point of the grid; games_end when there is none.
  std::size_t points_stop = 0;
  // A season after the first: whether its teams file carries the season
  // before's ratings at all (carried_first_ratings refuses it otherwise,
  // at any point), and each team's team of the season before, 0 for a new
  // team.
  bool carried = true;
  CarriedTeams carried_from{};
};

struct LeanChain {
  std::vector<LeanGame> games;         // season by season, week by week, as the program asks them
  std::vector<std::size_t> week_ends;  // each week's games end here, the chain's weeks in turn
  std::vector<LeanSeason> seasons;
  TeamTable first_ratings{};  // of the first season
  std::optional<float> new_team_rating;
};

// The chain's seasons, each whole, as run_chain_point runs them from the
// first ratings and the new team's rating of `settings`.
LeanChain lean_chain(const std::deque<ChainSeason>& seasons, const ChainSettings& settings);
// Weeks 1 to `last` of one season, as run_backtest runs them from `first`.
LeanChain lean_season(const SeasonPlan& plan, int last, const TeamTable& first);

// A point of the grid: the model's values and the carry between seasons.
struct LeanPoint {
  float home_advantage = 0;
  float rate = 0;
  float cap = 0;
  float carry = 1;
};

// What a run sees of every game, for a comparison with the weekly model's.
struct LeanTrace {
  std::vector<float> predicted;  // each game's predicted home margin
  // Season by season, the ratings going into each week and after the last,
  // as a Backtest keeps them.
  std::vector<TeamTable> ratings;
};

// Where a run puts its figures; a null pointer asks for none of them.
struct LeanOutput {
  // The Brier score of the home team's win probability too, which costs
  // an erfc a game; 0 without.
  bool brier = false;
  ModelSums* seasons = nullptr;  // room for each season's sums, game by game
  ModelSums* weeks = nullptr;    // room for each week's of the chain
  LeanTrace* trace = nullptr;
};

// The seasons and the weeks of the chain that ran whole: all of them, or
// those before the one where a value went beyond single precision, where
// the weekly run would stop.
struct LeanRun {
  std::size_t seasons = 0;
  std::size_t weeks = 0;
};

// Runs the chain at `point`: each season after the first from the final
// ratings of the one before as rolled_over_first_ratings carries them.
LeanRun run_lean(const LeanChain& chain, const LeanPoint& point, const LeanOutput& out);

}  // namespace football
