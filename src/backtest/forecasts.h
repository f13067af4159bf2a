#pragma once
// How well the rating model predicts a season: every game's predicted
// margin, the probability it gives the home team, and the real outcome,
// with the figures of each week and of the season.

#include <vector>

#include "league/league.h"
#include "league/parameters.h"
#include "league/season.h"
#include "replay/season_results.h"

namespace football {

// The spread of a predicted margin's error, in points, before any game has
// been played: the standard deviation of NFL margins about the point
// spread, as it is commonly given. From week 2 on, the spread is fitted on
// the games before the week.
constexpr double kPriorMarginSpread = 13.5;

// The spread a week's probabilities are reckoned with, fitted on the
// squared errors of the season's games before the week.
double week_margin_spread(double squared_errors, int games_before);

// The home team's win probability for its predicted margin, the margin's
// error taken as normal with `spread`: the home team wins when the real
// margin, predicted plus error, is above 0.
double home_win_probability(float predicted, double spread);

struct GameForecast {
  int week = 0;
  int home = 0;
  int away = 0;
  float predicted = 0;         // the home team's predicted margin, as the program reckons it
  double probability = 0.5;    // that the home team wins
  float actual = 0;            // the home team's real margin
  bool called = false;         // counted as the week's results report counts a winner called
  bool has_favourite = false;  // a predicted margin other than 0
  bool covered = false;        // the favourite won by more than its predicted margin
};

struct Figures {
  int week = 0;  // 0 for the season
  int games = 0;
  int called = 0;
  double mean_absolute_error = 0;  // of the predicted margin against the real one
  int favourites = 0;              // games with a favourite
  int covered = 0;
  double brier = 0;          // mean of (probability - outcome)^2, a tie counting 1/2
  double margin_spread = 0;  // the spread the week's probabilities were reckoned with
};

struct Backtest {
  // The season's, whose teams the games name: like the parameters, the
  // built-in season's until run_backtest sets it.
  const League* league = &built_in_league();
  Parameters parameters;
  std::vector<GameForecast> games;  // in the order the program asks them, week by week
  std::vector<Figures> weeks;       // weeks 1 to last
  Figures season;
  // The ratings going into weeks 1 to last, and after the last week.
  std::vector<TeamTable> ratings;
};

// Runs weeks 1 to `last` of `plan` (each of them whole) through the weekly
// game model from `first` with the parameters `p`. False when a value goes
// beyond single precision, as the weekly run would end with "Overflow";
// `out.weeks` then holds the figures of the weeks before the one where it
// did.
bool run_backtest(const SeasonPlan& plan, int last, const TeamTable& first, const Parameters& p,
                  Backtest& out);

// Running totals of a week's or a season's figures: `count_game` adds a
// game, `add_week` a week's totals (before `finish_figures`) to a season's,
// and `finish_figures` turns the totals into means.
void count_game(Figures& f, const GameForecast& g);
void add_week(Figures& season, const Figures& week);
void finish_figures(Figures& f);

// The figures of the games alone, for the tuning, which needs no more.
struct Score {
  int called = 0;
  double mean_absolute_error = 0;
  double brier = 0;
  bool ok = false;  // no value went beyond single precision
  // Each week's, up to the last or to the week before a value went beyond
  // single precision.
  std::vector<Figures> weeks;
};
Score score_season(const SeasonPlan& plan, int last, const TeamTable& first, const Parameters& p);

}  // namespace football
