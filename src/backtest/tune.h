#pragma once
// A grid of home advantage, adjustment rate and margin cap, each point a
// whole season backtested, for the lowest mean absolute error and for the
// most winners called.

#include <vector>

#include "backtest/figures.h"

namespace football {

struct GridAxis {
  float from = 0;
  float to = 0;
  float step = 1;
  std::vector<float> values() const;  // from, from + step, ... up to to
};

struct TuneGrid {
  GridAxis home_advantage{0.0f, 6.0f, 0.5f};
  GridAxis rate{0.01f, 0.20f, 0.01f};
  GridAxis cap{5.0f, 40.0f, 5.0f};
};

struct GridPoint {
  Parameters parameters;
  Score score;
};

struct Tuning {
  std::vector<GridPoint> points;  // every point, home advantage slowest, cap fastest
  std::vector<int> by_error;      // indexes of points, lowest error first
  std::vector<int> by_called;     // most winners called first, then lowest error
  // Where the built-in parameters stand, from 1, against the grid's points.
  int builtin_rank_by_error = 0;
  int builtin_rank_by_called = 0;
  Score builtin;
};

// `threads` 0: as many as the machine has. The result is the same for any.
Tuning tune(const SeasonPlan& plan, int last, const TeamTable& first, const TuneGrid& grid,
            unsigned threads = 0);

}  // namespace football
