#pragma once
// The backtest of many seasons in turn: each season from its league and its
// results, the first from ratings given, every later one from the ratings
// the season before ended with, carried through its teams file as the
// weekly run's roll-over and week 1 carry them. The model and the baselines
// are scored per season and over the whole chain.

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "backtest/baselines.h"
#include "backtest/calibration.h"
#include "backtest/forecasts.h"
#include "backtest/margin_fit.h"
#include "console/status.h"
#include "league/league.h"
#include "league/parameters.h"
#include "league/season.h"
#include "replay/season_results.h"

namespace football {

class FileOps;

// Elo between seasons moves toward this rating, and a team new to the league
// starts at it.
constexpr double kEloSeasonMean = 1505;

// A season of the chain: its league, and its results checked against it.
// The plan points at the league, so a season stays where it was loaded.
struct ChainSeason {
  League league;
  SeasonPlan plan;
};

// Seasons `first` to `last` from `files` (a directory's): each league by
// load_league, each season's results from its own SCORyyyy.CSV. A missing
// or bad file is refused by name; so is a season whose weeks are not all
// there, since only a whole season rolls over into the next.
Status load_chain(FileOps& files, int first, int last, std::deque<ChainSeason>& seasons);

struct ChainSettings {
  TeamTable first_ratings{};  // of the first season, in its league's order
  // What-if values of the model, as for one season; the built-in ones
  // where not given.
  std::optional<float> home_advantage;
  std::optional<float> rate;
  std::optional<float> cap;
  // A team new to the league starts here, not at the mean of those carried.
  std::optional<float> new_team_rating;
  // The share of a carried rating's distance from the mean kept at a
  // season's start: 1 is the roll-over as it is.
  float carry = 1;
  EloSettings elo;
  double elo_revert = 1.0 / 3;  // the share of Elo's distance from 1505 lost between seasons
};

// The forecasts scored: the model; the baselines, home to home_share, each
// set against the model; and the model's margin calibrated by a fit on the
// games before (margin_fit.h).
enum class Forecast { model, home, record, elo, home_share, model_fit };
constexpr std::size_t kForecasts = 6;
constexpr std::size_t kBaselineForecasts = 4;  // home, record, elo, home_share
constexpr std::size_t index(Forecast f) { return static_cast<std::size_t>(f); }
// The order of the tables and the CSV: the calibrated model beside the model.
constexpr std::array<Forecast, kForecasts> kForecastOrder = {Forecast::model, Forecast::model_fit,
                                                             Forecast::home,  Forecast::record,
                                                             Forecast::elo,   Forecast::home_share};
// "model", "home team", ...: the table's words; and the CSV's ("home_share").
std::string_view forecast_name(Forecast f);
std::string_view forecast_column(Forecast f);
// Whether the forecast's probability is 1 or 0, its pick taken as certain.
bool forecast_is_certain(Forecast f);

// A forecast's figures over some games. The error and the favourites are
// the model's alone: no baseline predicts a margin.
struct ForecastScore {
  int games = 0;
  int called = 0;
  double absolute_error = 0;  // summed until finish_score, then the mean
  int favourites = 0;
  int covered = 0;
  double brier = 0;     // the mean of (p - o)^2, a tie's o 1/2
  double log_loss = 0;  // the mean of -(o ln p + (1 - o) ln(1 - p)); infinite
                        // once a game had probability 0 on the side that won
};

struct SeasonScores {
  int year = 0;
  std::array<ForecastScore, kForecasts> of{};
};

// A forecast's sums over one week of a season: what a resample of weeks
// adds up. The log loss is split into its finite part and the count of
// games it was infinite for, so that a sum of weeks never meets inf - inf.
struct WeekSums {
  int games = 0;
  int called = 0;
  double brier = 0;
  double log_loss = 0;  // of the games whose log loss is finite
  int infinite = 0;     // games whose log loss is infinite
};

// Of the games where just one of the model and a baseline called the
// winner: how many each called.
struct SplitCalls {
  int model = 0;
  int baseline = 0;
};

// A game of the chain: the model's predicted home margin, the real one,
// and each forecast's probability that the home team wins (a certain
// pick's 1 or 0).
struct ChainGame {
  int year = 0;
  int week = 0;
  double predicted = 0;
  double home_margin = 0;
  std::array<double, kForecasts> probability{};
};

struct ChainRun {
  std::vector<SeasonScores> seasons;
  SeasonScores all;  // year 0: every game of the chain
  // The first ratings each season started from, after the carry.
  std::vector<TeamTable> first_ratings;
  // The Elo ratings each season started from, of its teams 1 to N.
  std::vector<std::vector<double>> first_elo;
  // The sums of each week of each season, forecast by forecast:
  // week_sums[(w * kForecasts) + index(f)] for the w-th week of the chain,
  // the weeks of season n being season_weeks[n] up to season_weeks[n + 1].
  std::vector<WeekSums> week_sums;
  std::vector<std::size_t> season_weeks{0};
  // Per forecast (the model's own entry stays zero): the games where
  // just one of it and the model called the winner.
  std::array<SplitCalls, kForecasts> split{};
  // Every game, in the order of the chain.
  std::vector<ChainGame> games;
  // The fit each week of the chain calibrated the model's margins with,
  // on every game before the week; none where there was none, and the
  // model's own probability stood in.
  std::vector<std::optional<MarginFit>> week_fits;
};

// The calibration of forecast `f` over every game of `run`.
Calibration chain_calibration(const ChainRun& run, Forecast f);

// The log loss of probability `p` that the home team wins, for a home
// margin of `home_margin` (a tie weighs each side half).
double log_loss_of(double p, double home_margin);

// Runs the chain: the first season from settings.first_ratings, every
// later one from the final ratings of the one before as the roll-over
// stores them and its week 1 reads them back, carried by
// carried_first_ratings. Refused, naming the season: a season after the first
// whose teams file names no team of the season before (there is nothing to
// carry), a name that is no team of it, and a value beyond single
// precision or the stored form.
Status run_chain(const std::deque<ChainSeason>& seasons, const ChainSettings& settings,
                 ChainRun& run);

// The ratings carried into `now` from the final ratings of `before`, with
// the carry's what-if: r + (1 - F)(m - r) for a carried rating r, m the
// mean of the carried ratings; a new team is left where carry_ratings put
// it.
Status carried_first_ratings(const League& before, const TeamTable& final_ratings,
                             const League& now, const ChainSettings& settings, TeamTable& ratings);

// The first ratings of `now` after `before` ended with `final_ratings`:
// each stored as the roll-over stores it, read back as week 1 reads it,
// then carried by carried_first_ratings. Refused, naming the season, where
// a final rating has no stored form.
Status rolled_over_first_ratings(const League& before, const TeamTable& final_ratings,
                                 const League& now, const ChainSettings& settings,
                                 TeamTable& ratings);

}  // namespace football
