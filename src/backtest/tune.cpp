#include "backtest/tune.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <system_error>
#include <thread>
#include <utility>

#include "backtest/lean_season.h"

namespace football {

std::vector<float> GridAxis::values() const {
  std::vector<float> out;
  const std::size_t n = count();
  if (!(step > 0) || to < from) return {static_cast<float>(from)};
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(static_cast<float>(from + static_cast<double>(i) * step));
  }
  return out;
}

std::size_t GridAxis::count() const {
  if (!(step > 0) || to < from) return 1;
  return static_cast<std::size_t>(std::floor((to - from) / step + 1e-9)) + 1;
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

// The best `most` points by `better`, ties in the grid's order, as a stable
// sort of every point would begin.
std::vector<int> ranked(const std::vector<GridPoint>& points,
                        bool (*better)(const Score&, const Score&), std::size_t most) {
  std::vector<int> best;
  const auto before = [&](const Score& score, int kept) {
    return better(score, points[static_cast<std::size_t>(kept)].score);
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Score& score = points[i].score;
    if (best.size() == most && !before(score, best.back())) continue;
    // After every point kept that is no worse.
    best.insert(
        std::find_if(best.begin(), best.end(), [&](int kept) { return before(score, kept); }),
        static_cast<int>(i));
    if (best.size() > most) best.pop_back();
  }
  return best;
}

// A point's season figures from its weeks' sums, as run_backtest sums the
// weeks into the season's.
Score season_score(const ModelSums* weeks, std::size_t week_count, const LeanRun& run) {
  Score score;
  score.ok = run.seasons == 1;
  if (!score.ok) return score;
  int games = 0;
  for (std::size_t w = 0; w < week_count; ++w) {
    games += weeks[w].games;
    score.called += weeks[w].called;
    score.mean_absolute_error += weeks[w].absolute_error;
    score.brier += weeks[w].brier;
  }
  if (games != 0) {
    score.mean_absolute_error /= games;
    score.brier /= games;
  }
  return score;
}

// Each point's summed absolute error week by week, as far as its season
// ran, for the rolling tuning.
struct WeekErrors {
  std::vector<int> games;      // of each week
  std::vector<double> errors;  // [point * weeks + week]
  std::vector<std::size_t> run;
};

// For each week w from 2 to the last, at w - 2: the index of the point
// with the lowest error over the weeks before w whose season ran through
// w; -1 when there is none. Each week's error is taken as its figures give
// it, the mean back to a sum, and one mean of them all.
std::vector<int> best_before_each_week(const WeekErrors& e) {
  const std::size_t weeks = e.games.size();
  std::vector<int> best(weeks > 1 ? weeks - 1 : 0, -1);
  std::vector<double> best_error(best.size(), 0);
  for (std::size_t i = 0; i < e.run.size(); ++i) {
    double errors = 0;
    int games = 0;
    for (std::size_t before = 1; before < weeks && before < e.run[i]; ++before) {
      const int n = e.games[before - 1];
      const double sum = e.errors[i * weeks + before - 1];
      errors += (n == 0 ? sum : sum / n) * n;
      games += n;
      const double error = games == 0 ? 0 : errors / games;
      if (best[before - 1] < 0 || error < best_error[before - 1]) {
        best[before - 1] = static_cast<int>(i);
        best_error[before - 1] = error;
      }
    }
  }
  return best;
}

RollingTuning rolling_tuning(const Tuning& t, const std::vector<int>& best_before,
                             const SeasonPlan& plan, int last, const TeamTable& first) {
  RollingTuning r;
  Backtest& out = r.predictions;
  out.league = plan.league;
  for (int week = 1; week <= last; ++week) {
    Parameters p = parameters_for(plan.league->year);
    if (week > 1) {
      const int best = best_before[static_cast<std::size_t>(week - 2)];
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

SharedRun share_ranges_among_threads(
    std::size_t count, unsigned threads, const StartThread& start,
    const std::function<void(std::size_t begin, std::size_t end)>& each) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(1, count)));
  // Many ranges to a thread, so that the threads finish close together; a
  // claim a range, so that they seldom meet at the counter, and a range's
  // results side by side, written by one thread.
  const std::size_t range = std::max<std::size_t>(1, count / (std::size_t{threads} * 64));
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t begin = next.fetch_add(range); begin < count; begin = next.fetch_add(range)) {
      each(begin, std::min(count, begin + range));
    }
  };
  // A thread the system cannot start leaves the ranges to those that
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

SharedRun share_among_threads(std::size_t count, unsigned threads, const StartThread& start,
                              const std::function<void(std::size_t)>& each) {
  return share_ranges_among_threads(count, threads, start, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) each(i);
  });
}

Tuning tune(const SeasonPlan& plan, int last, const TeamTable& first, const TuneGrid& grid,
            unsigned threads, const StartThread& start, GridBrier brier) {
  Tuning t;
  const std::vector<float> homes = grid.home_advantage.values();
  const std::vector<float> rates = grid.rate.values();
  const std::vector<float> caps = grid.cap.values();
  const std::size_t count = homes.size() * rates.size() * caps.size();
  const Parameters built_in = parameters_for(plan.league->year);
  const LeanChain chain = lean_season(plan, last, first);
  const std::size_t weeks = chain.week_ends.size();
  WeekErrors week_errors;
  for (std::size_t w = 0; w < weeks; ++w) {
    week_errors.games.push_back(
        static_cast<int>(chain.week_ends[w] - (w == 0 ? 0 : chain.week_ends[w - 1])));
  }
  week_errors.errors.resize(count * weeks);
  week_errors.run.resize(count);
  t.points.resize(count);
  // Each point is a season of its own, written only to its own slots.
  const SharedRun shared =
      share_ranges_among_threads(count, threads, start, [&](std::size_t begin, std::size_t end) {
        std::array<ModelSums, kMaxWeeks> sums;
        LeanOutput out;
        out.brier = brier == GridBrier::every_point;
        out.weeks = sums.data();
        for (std::size_t i = begin; i < end; ++i) {
          GridPoint& point = t.points[i];
          point.parameters = built_in;
          point.parameters.home_advantage = homes[i / (rates.size() * caps.size())];
          point.parameters.adjustment_rate = rates[i / caps.size() % rates.size()];
          point.parameters.margin_limit = caps[i % caps.size()];
          const LeanRun run =
              run_lean(chain,
                       {point.parameters.home_advantage, point.parameters.adjustment_rate,
                        point.parameters.margin_limit, 1},
                       out);
          point.score = season_score(sums.data(), weeks, run);
          week_errors.run[i] = run.weeks;
          for (std::size_t w = 0; w < run.weeks; ++w) {
            week_errors.errors[i * weeks + w] = sums[w].absolute_error;
          }
        }
      });
  t.threads_wanted = shared.wanted;
  t.threads_run = shared.run;

  t.by_error = ranked(t.points, better_error, kRankedPoints);
  t.by_called = ranked(t.points, better_called, kRankedPoints);
  // The points ranked, whole.
  std::vector<int> reported = t.by_error;
  reported.insert(reported.end(), t.by_called.begin(), t.by_called.end());
  std::sort(reported.begin(), reported.end());
  reported.erase(std::unique(reported.begin(), reported.end()), reported.end());
  for (const int i : reported) {
    GridPoint& point = t.points[static_cast<std::size_t>(i)];
    point.score = score_season(plan, last, first, point.parameters);
  }

  t.builtin = score_season(plan, last, first, built_in);
  t.builtin_rank_by_error = 1;
  t.builtin_rank_by_called = 1;
  for (const GridPoint& p : t.points) {
    t.builtin_rank_by_error += better_error(p.score, t.builtin) ? 1 : 0;
    t.builtin_rank_by_called += better_called(p.score, t.builtin) ? 1 : 0;
  }
  t.rolling = rolling_tuning(t, best_before_each_week(week_errors), plan, last, first);
  return t;
}

}  // namespace football
