#pragma once
// What simple rules would have called over the same games as the model: a
// backtest's figures mean little until set beside them. Always the home
// team; the team with the better record so far; an Elo rating in its common
// published form. None of them predicts a margin, so they are judged on
// winners called and on the Brier score alone.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "backtest/calibration.h"
#include "backtest/forecasts.h"

namespace football {

struct EloSettings {
  double k = 20;        // how far a game moves a rating
  double home = 65;     // rating points added to the home team
  double start = 1500;  // every team's rating before week 1
};

enum class Baseline { home, record, elo };
constexpr std::array<Baseline, 3> kBaselines = {Baseline::home, Baseline::record, Baseline::elo};
constexpr std::size_t index(Baseline b) { return static_cast<std::size_t>(b); }

// "home team", "better record", "Elo"
std::string_view baseline_name(Baseline b);
// The CSV column of a game's call: "home_called", "record_called", "elo_called".
std::string_view baseline_column(Baseline b);

// A baseline's forecast of one game.
struct BaselineCall {
  bool home_picked = true;  // the team it picks to win is the home team
  double probability = 1;   // that the home team wins: 1 or 0 but for Elo
  bool called = false;      // the team it picked won
};

// A baseline's figures over some games: `games`, `called` and `brier` (the
// mean of (probability - outcome)^2, a tie's outcome 1/2), as for the model.
struct BaselineFigures {
  int games = 0;
  int called = 0;
  double brier = 0;
};

struct BaselineRun {
  EloSettings elo_settings;  // those the Elo ratings were reckoned with
  // One entry per game of the backtest, in its order; each entry holds the
  // three baselines' calls, indexed by Baseline.
  std::vector<std::array<BaselineCall, 3>> games;
  // Weeks 1 to last, and the season, of each baseline.
  std::array<std::vector<BaselineFigures>, 3> weeks;
  std::array<BaselineFigures, 3> season;
  // The Elo ratings after the last week, of the league's teams 1 to N (0
  // unused); a team without a game keeps the rating it started from.
  std::vector<double> elo;
};

// The baselines over the games of `b`, week by week, each game's call made
// from the games before it only.
BaselineRun run_baselines(const Backtest& b, const EloSettings& elo = {});

// The calibration of the model's probabilities and of Elo's, the one
// baseline whose forecast is a probability of its own.
struct Calibrations {
  Calibration model;
  Calibration elo;
};
Calibrations calibrations(const Backtest& b, const BaselineRun& baselines);

// Elo's home win probability, and the change of the home team's rating (the
// away team's is its opposite) after a game the home team won by
// `home_margin` (negative for a loss, 0 for a tie).
double elo_home_probability(double home_rating, double away_rating, const EloSettings& elo);
double elo_home_change(double home_rating, double away_rating, double home_margin,
                       const EloSettings& elo);

}  // namespace football
