#pragma once
// The tuning of a chain of seasons: a grid of home advantage, rate, cap and
// carry, each point the whole chain run with it. The point best over every
// season is the tuning in sample; the walk-forward predicts each season
// with the point best on the seasons before it, as a user could have done
// at the start of each season, the first season with the built-in values.

#include <array>
#include <cstddef>
#include <deque>
#include <span>
#include <vector>

#include "backtest/lean_season.h"
#include "backtest/season_chain.h"
#include "backtest/tune.h"

namespace football {

struct ChainGrid {
  TuneGrid model;                 // home advantage x rate x cap, as for one season
  GridAxis carry{0.1, 1.0, 0.1};  // the share of a carried rating's distance kept
};

// What the best point is best at: the lowest mean absolute error, the
// lowest Brier score of the model's probability, or the most winners called.
enum class TuneBy { error, brier, winners };

struct ChainPoint {
  float home_advantage = kBuiltInParameters.home_advantage;
  float rate = kBuiltInParameters.adjustment_rate;
  float cap = kBuiltInParameters.margin_limit;
  float carry = 1;
};

// A point of the grid and the chain run with it.
struct ChainPointRun {
  ChainPoint point;
  // Where the point stands on each axis, home advantage, rate, cap, carry:
  // its value's place from 0.
  std::array<int, 4> steps{};
  // The seasons run, in order: every season of the chain, or those before
  // the one where a value went beyond single precision.
  std::vector<ModelSums> seasons;
};

// A point of the tuning's grid, as a ChainPointRun but for where its
// seasons' figures are kept: in the tuning's blocks of them
// (ChainTuning::figures), made once for many points.
struct ChainGridPoint {
  ChainPoint point;
  std::array<int, 4> steps{};
  std::span<const ModelSums> seasons;
};

// The chain's seasons with the model alone at `point`, the rest of
// `settings` (the first ratings, a new team's rating) kept: each season by
// run_backtest, each after the first from the ratings the one before ended
// with, by rolled_over_first_ratings. The season figures are those run_chain
// gives the model with the same settings.
ChainPointRun run_chain_point(const std::deque<ChainSeason>& seasons, ChainSettings settings,
                              const ChainPoint& point);

// The point best on the first `seasons` seasons by `by`, among the points
// whose chain ran through at least `must_run` seasons (the seasons judged,
// or the season to be predicted after them); -1 when there is none.
// Ties go to the point nearest the built-in values (home advantage 1.5,
// rate 0.05, cap 20, carry 1), the distance counted in each axis's steps
// and the squares of the four summed (a built-in value off its axis's
// values counted at its fractional place), then to the first point of the
// grid: so a tie never depends on the order the points were run in, and
// a value the data cannot tell apart stays where the model has it.
int best_chain_point(const std::vector<ChainPointRun>& points, const ChainGrid& grid, TuneBy by,
                     std::size_t seasons, std::size_t must_run);

// A season of the walk-forward: the point it was predicted with and its
// figures, those of the chain run with that point.
struct WalkSeason {
  int year = 0;
  bool built_in = false;  // the first season: the built-in values
  bool ran = false;       // false: no point the season could be predicted with ran through it
  int point = -1;         // the grid's index, -1 for the built-in values
  ChainPoint used;
  ModelSums figures;
};

struct ChainTuning {
  ChainTuning() = default;
  // The points' seasons are views into `figures`: a copy would still view
  // the original's. A move keeps the blocks where they are.
  ChainTuning(const ChainTuning&) = delete;
  ChainTuning& operator=(const ChainTuning&) = delete;
  ChainTuning(ChainTuning&&) = default;
  ChainTuning& operator=(ChainTuning&&) = default;

  TuneBy by = TuneBy::error;
  // Where the points' seasons' figures are kept, so that the grid
  // allocates nothing point by point: a block for each range of points a
  // thread ran, at the index of the range's first point, then the whole
  // runs of the points reported.
  std::vector<std::vector<ModelSums>> figures;
  std::vector<ChainGridPoint> points;  // home advantage slowest, carry fastest
  int best = -1;                       // in sample, -1 when no point ran the whole chain
  ChainPointRun built_in;              // the built-in values, carry 1
  std::vector<WalkSeason> walk;        // a season each
  ModelSums walk_all;                  // the seasons that ran, summed
  unsigned threads_wanted = 0;
  unsigned threads_run = 0;
};

// The sums of `run`'s seasons; all of them unless `seasons` says fewer.
ModelSums chain_sums(std::span<const ModelSums> figures,
                     std::size_t seasons = static_cast<std::size_t>(-1));
ModelSums chain_sums(const ChainPointRun& run, std::size_t seasons = static_cast<std::size_t>(-1));
ModelSums chain_sums(const ChainGridPoint& point,
                     std::size_t seasons = static_cast<std::size_t>(-1));

// Every point of `grid` over `seasons`, run lean (lean_season.h) and
// shared among `threads` as tune shares a season's points (the same result
// for any number), then the best in sample and the walk-forward. The
// points reported (the best, each season's choice) and the built-in values
// are run again whole by run_chain_point. A point's Brier is reckoned when
// the tuning is by it or with GridBrier::every_point; else it is 0 but for
// the points reported.
ChainTuning tune_chain(const std::deque<ChainSeason>& seasons, const ChainSettings& settings,
                       const ChainGrid& grid, TuneBy by, unsigned threads = 0,
                       const StartThread& start = start_thread,
                       GridBrier brier = GridBrier::every_point);

}  // namespace football
