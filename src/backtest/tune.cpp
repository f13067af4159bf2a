#include "backtest/tune.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <system_error>
#include <thread>
#include <utility>

namespace football {

std::vector<float> GridAxis::values() const {
  std::vector<float> out;
  if (!(step > 0) || to < from) return {static_cast<float>(from)};
  const auto steps = static_cast<long>(std::floor((to - from) / step + 1e-9));
  for (long i = 0; i <= steps; ++i) {
    out.push_back(static_cast<float>(from + static_cast<double>(i) * step));
  }
  return out;
}

namespace {

// Lower error first; a point whose season overflowed goes last.
bool better_error(const Score& a, const Score& b) {
  if (a.ok != b.ok) return a.ok;
  return a.mean_absolute_error < b.mean_absolute_error;
}

// More winners first, then lower error.
bool better_called(const Score& a, const Score& b) {
  if (a.ok != b.ok) return a.ok;
  if (a.called != b.called) return a.called > b.called;
  return a.mean_absolute_error < b.mean_absolute_error;
}

// The index of the point with the lowest error over weeks 1 to `before`
// whose season ran through week `before` + 1; -1 when there is none.
int best_before(const Tuning& t, int before) {
  int best = -1;
  double best_error = 0;
  for (std::size_t i = 0; i < t.points.size(); ++i) {
    const std::vector<Figures>& weeks = t.points[i].score.weeks;
    if (weeks.size() <= static_cast<std::size_t>(before)) continue;
    double errors = 0;  // the weeks' means back to sums, then one mean of them all
    int games = 0;
    for (std::size_t w = 0; w < static_cast<std::size_t>(before); ++w) {
      errors += weeks[w].mean_absolute_error * weeks[w].games;
      games += weeks[w].games;
    }
    const double error = games == 0 ? 0 : errors / games;
    if (best < 0 || error < best_error) {
      best = static_cast<int>(i);
      best_error = error;
    }
  }
  return best;
}

RollingTuning rolling_tuning(const Tuning& t, const SeasonPlan& plan, int last,
                             const TeamTable& first) {
  RollingTuning r;
  Backtest& out = r.predictions;
  out.league = plan.league;
  for (int week = 1; week <= last; ++week) {
    Parameters p = parameters_for(plan.league->year);
    if (week > 1) {
      const int best = best_before(t, week - 1);
      if (best < 0) break;
      p = t.points[static_cast<std::size_t>(best)].parameters;
    }
    Backtest b;
    if (!run_backtest(plan, week, first, p, b)) break;
    r.used.push_back(p);
    for (const GameForecast& g : b.games) {
      if (g.week == week) out.games.push_back(g);
    }
    out.weeks.push_back(b.weeks.back());
    Figures sums = b.weeks.back();  // back to the week's totals
    sums.mean_absolute_error *= sums.games;
    sums.brier *= sums.games;
    add_week(out.season, sums);
  }
  r.ok = static_cast<int>(r.used.size()) == last;
  double squared_errors = 0;
  for (const GameForecast& g : out.games) {
    const double error = static_cast<double>(g.actual) - g.predicted;
    squared_errors += error * error;
  }
  out.season.margin_spread =
      out.games.empty() ? kPriorMarginSpread
                        : std::sqrt(squared_errors / static_cast<double>(out.games.size()));
  finish_figures(out.season);
  return r;
}

}  // namespace

std::thread start_thread(std::function<void()> work) { return std::thread(std::move(work)); }

SharedRun share_among_threads(std::size_t count, unsigned threads, const StartThread& start,
                              const std::function<void(std::size_t)>& each) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(1, count)));
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < count; i = next++) each(i);
  };
  // A thread the system cannot start leaves the indexes to those that
  // started; the pool has room for all of them beforehand, so that no
  // started thread is lost to a failed allocation.
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  for (unsigned n = 1; n < threads; ++n) {
    try {
      pool.push_back(start(work));
    } catch (const std::system_error&) {
      break;
    }
  }
  SharedRun shared{threads, static_cast<unsigned>(pool.size()) + 1};
  work();
  for (std::thread& thread : pool) thread.join();
  return shared;
}

Tuning tune(const SeasonPlan& plan, int last, const TeamTable& first, const TuneGrid& grid,
            unsigned threads, const StartThread& start) {
  Tuning t;
  for (const float h : grid.home_advantage.values()) {
    for (const float r : grid.rate.values()) {
      for (const float c : grid.cap.values()) {
        GridPoint point;
        point.parameters = parameters_for(plan.league->year);
        point.parameters.home_advantage = h;
        point.parameters.adjustment_rate = r;
        point.parameters.margin_limit = c;
        t.points.push_back(point);
      }
    }
  }
  // Each point is a season of its own, written only to its own slot.
  const SharedRun shared = share_among_threads(t.points.size(), threads, start, [&](size_t i) {
    t.points[i].score = score_season(plan, last, first, t.points[i].parameters);
  });
  t.threads_wanted = shared.wanted;
  t.threads_run = shared.run;

  t.by_error.resize(t.points.size());
  std::iota(t.by_error.begin(), t.by_error.end(), 0);
  t.by_called = t.by_error;
  std::stable_sort(t.by_error.begin(), t.by_error.end(), [&](int a, int b) {
    return better_error(t.points[a].score, t.points[b].score);
  });
  std::stable_sort(t.by_called.begin(), t.by_called.end(), [&](int a, int b) {
    return better_called(t.points[a].score, t.points[b].score);
  });

  t.builtin = score_season(plan, last, first, parameters_for(plan.league->year));
  t.builtin_rank_by_error = 1;
  t.builtin_rank_by_called = 1;
  for (const GridPoint& p : t.points) {
    t.builtin_rank_by_error += better_error(p.score, t.builtin) ? 1 : 0;
    t.builtin_rank_by_called += better_called(p.score, t.builtin) ? 1 : 0;
  }
  t.rolling = rolling_tuning(t, plan, last, first);
  return t;
}

}  // namespace football
