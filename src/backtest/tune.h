#pragma once
// A grid of home advantage, adjustment rate and margin cap, each point a
// whole season backtested, for the lowest mean absolute error and for the
// most winners called. The grid's seasons run lean (lean_season.h); the
// points reported are run again whole.

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

#include "backtest/forecasts.h"

namespace football {

// Kept in double, as the decimal text gave it, so that each value is the
// single nearest its decimal (0.05, not 0.01 + 4 x 0.01 in single).
struct GridAxis {
  double from = 0;
  double to = 0;
  double step = 1;
  std::vector<float> values() const;  // from, from + step, ... up to to
  std::size_t count() const;          // of the values
};

struct TuneGrid {
  GridAxis home_advantage{0.0, 6.0, 0.5};
  GridAxis rate{0.01, 0.20, 0.01};
  GridAxis cap{5.0, 40.0, 5.0};
};

// Whether every point of a grid has its Brier score reckoned (an erfc a
// game), or only the points a tuning reports.
enum class GridBrier { every_point, reported_points };

// The best points of each ranking a tuning keeps.
constexpr std::size_t kRankedPoints = 5;

struct GridPoint {
  Parameters parameters;
  // Its season's called, error and ok, and its Brier with
  // GridBrier::every_point. A point ranked is reckoned whole by
  // score_season: its Brier and its weeks; the others keep no weeks.
  Score score;
};

// The tuning as a user could have had it in real time: each week predicted
// with the grid's point of lowest error on the weeks before it, its ratings
// rebuilt from week 1 with that point (as football-replay would rebuild the
// season), week 1 with the built-in parameters. Only points whose season
// ran through the week without going beyond single precision are chosen.
struct RollingTuning {
  bool ok = false;               // false only when the built-in parameters fail in week 1
  std::vector<Parameters> used;  // week w's at w - 1
  // The forecasts so made, and their figures as a backtest's (its
  // parameters and ratings are not used).
  Backtest predictions;
};

struct Tuning {
  std::vector<GridPoint> points;  // every point, home advantage slowest, cap fastest
  // The indexes of the best kRankedPoints points (of all on a smaller
  // grid), ties in the grid's order: lowest error first; most winners
  // called first, then lowest error.
  std::vector<int> by_error;
  std::vector<int> by_called;
  // Where the built-in parameters stand, from 1, against the grid's points.
  int builtin_rank_by_error = 0;
  int builtin_rank_by_called = 0;
  Score builtin;
  RollingTuning rolling;
  // The threads the points were to be shared among, and those that shared
  // them: fewer when the system could not start them all.
  unsigned threads_wanted = 0;
  unsigned threads_run = 0;
};

// Starts a thread that runs `work`, or throws std::system_error, as
// std::thread's constructor does when the system cannot start one.
using StartThread = std::function<std::thread(std::function<void()> work)>;
std::thread start_thread(std::function<void()> work);

// The threads asked for, and those that ran.
struct SharedRun {
  unsigned wanted = 0;
  unsigned run = 0;
};

// Calls `each(begin, end)` for ranges of the indexes below `count`, every
// index in one range, the ranges shared among `threads` (0: as many as the
// machine has, at most one per index), the calling thread among them; a
// thread the system cannot start leaves its share to those that started.
// `each` must write only what its indexes own, so that the result does not
// depend on how the indexes were shared.
SharedRun share_ranges_among_threads(
    std::size_t count, unsigned threads, const StartThread& start,
    const std::function<void(std::size_t begin, std::size_t end)>& each);
// The same, `each` called once for every index.
SharedRun share_among_threads(std::size_t count, unsigned threads, const StartThread& start,
                              const std::function<void(std::size_t)>& each);

// `threads` 0: as many as the machine has. The result is the same for any,
// and for as many as could be started: the calling thread alone at least.
Tuning tune(const SeasonPlan& plan, int last, const TeamTable& first, const TuneGrid& grid,
            unsigned threads = 0, const StartThread& start = start_thread,
            GridBrier brier = GridBrier::every_point);

}  // namespace football
