#include "backtest/walk_forward.h"

#include <algorithm>
#include <cmath>

#include "backtest/forecasts.h"

namespace football {

namespace {

// The built-in values as decimals, as the grid's axes are kept.
constexpr std::array<double, 4> kBuiltInValues = {1.5, 0.05, 20, 1};

// Where `value` stands on `axis`, in its steps from its first value. A
// place within a hair of a whole or half step is taken as that step, so that
// a decimal step's rounding cannot decide a tie between two points.
double place_on(const GridAxis& axis, double value) {
  if (!(axis.step > 0)) return 0;
  const double halves = 2 * (value - axis.from) / axis.step;
  const double nearest = std::round(halves);
  return (std::fabs(halves - nearest) < 1e-9 ? nearest : halves) / 2;
}

std::array<const GridAxis*, 4> axes_of(const ChainGrid& grid) {
  return {&grid.model.home_advantage, &grid.model.rate, &grid.model.cap, &grid.carry};
}

// The sum of the squared step distances of `steps` from `built_in`.
double distance(const std::array<int, 4>& steps, const std::array<double, 4>& built_in) {
  double sum = 0;
  for (std::size_t a = 0; a < steps.size(); ++a) {
    const double d = steps[a] - built_in[a];
    sum += d * d;
  }
  return sum;
}

// Whether `a` is better than `b` by `by`; false for a tie.
bool better(const ModelSums& a, const ModelSums& b, TuneBy by) {
  switch (by) {
    case TuneBy::error:
      return a.mean_absolute_error() < b.mean_absolute_error();
    case TuneBy::brier:
      return a.mean_brier() < b.mean_brier();
    case TuneBy::winners:
      return a.called > b.called;
  }
  return false;
}

void add(ModelSums& to, const ModelSums& from) {
  to.games += from.games;
  to.called += from.called;
  to.absolute_error += from.absolute_error;
  to.brier += from.brier;
}

double outcome(double home_margin) {
  if (home_margin > 0) return 1;
  if (home_margin < 0) return 0;
  return 0.5;
}

}  // namespace

double ModelSums::mean_absolute_error() const { return games == 0 ? 0 : absolute_error / games; }
double ModelSums::mean_brier() const { return games == 0 ? 0 : brier / games; }

ModelSums chain_sums(const ChainPointRun& run, std::size_t seasons) {
  ModelSums all;
  for (std::size_t n = 0; n < std::min(seasons, run.seasons.size()); ++n) add(all, run.seasons[n]);
  return all;
}

ChainPointRun run_chain_point(const std::deque<ChainSeason>& seasons, ChainSettings settings,
                              const ChainPoint& point) {
  settings.home_advantage = point.home_advantage;
  settings.rate = point.rate;
  settings.cap = point.cap;
  settings.carry = point.carry;
  ChainPointRun run;
  run.point = point;
  TeamTable first = settings.first_ratings;
  Backtest b;
  for (std::size_t n = 0; n < seasons.size(); ++n) {
    const League& league = seasons[n].league;
    if (n > 0 &&
        !rolled_over_first_ratings(seasons[n - 1].league, b.ratings.back(), league, settings, first)
             .ok()) {
      return run;
    }
    Parameters p = parameters_for(league.year);
    p.home_advantage = point.home_advantage;
    p.adjustment_rate = point.rate;
    p.margin_limit = point.cap;
    if (!run_backtest(seasons[n].plan, league.weeks, first, p, b)) return run;
    // Summed game by game, as run_chain sums the model's figures.
    ModelSums& sums = run.seasons.emplace_back();
    for (const GameForecast& g : b.games) {
      ++sums.games;
      sums.called += g.called ? 1 : 0;
      sums.absolute_error += std::fabs(static_cast<double>(g.actual) - g.predicted);
      const double miss = g.probability - outcome(g.actual);
      sums.brier += miss * miss;
    }
  }
  return run;
}

int best_chain_point(const std::vector<ChainPointRun>& points, const ChainGrid& grid, TuneBy by,
                     std::size_t seasons, std::size_t must_run) {
  const std::array<const GridAxis*, 4> axes = axes_of(grid);
  std::array<double, 4> built_in{};
  for (std::size_t a = 0; a < axes.size(); ++a) built_in[a] = place_on(*axes[a], kBuiltInValues[a]);
  int best = -1;
  ModelSums best_sums;
  double best_distance = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].seasons.size() < std::max(seasons, must_run)) continue;
    const ModelSums sums = chain_sums(points[i], seasons);
    const double d = distance(points[i].steps, built_in);
    // Points come in the grid's order: a later one must do strictly better.
    if (best < 0 || better(sums, best_sums, by) ||
        (!better(best_sums, sums, by) && d < best_distance)) {
      best = static_cast<int>(i);
      best_sums = sums;
      best_distance = d;
    }
  }
  return best;
}

ChainTuning tune_chain(const std::deque<ChainSeason>& seasons, const ChainSettings& settings,
                       const ChainGrid& grid, TuneBy by, unsigned threads,
                       const StartThread& start) {
  ChainTuning t;
  t.by = by;
  const std::vector<float> homes = grid.model.home_advantage.values();
  const std::vector<float> rates = grid.model.rate.values();
  const std::vector<float> caps = grid.model.cap.values();
  const std::vector<float> carries = grid.carry.values();
  for (std::size_t h = 0; h < homes.size(); ++h) {
    for (std::size_t r = 0; r < rates.size(); ++r) {
      for (std::size_t c = 0; c < caps.size(); ++c) {
        for (std::size_t k = 0; k < carries.size(); ++k) {
          ChainPointRun& p = t.points.emplace_back();
          p.point = {homes[h], rates[r], caps[c], carries[k]};
          p.steps = {static_cast<int>(h), static_cast<int>(r), static_cast<int>(c),
                     static_cast<int>(k)};
        }
      }
    }
  }
  // Each point is a chain of its own, written only to its own slot.
  const SharedRun shared = share_among_threads(t.points.size(), threads, start, [&](size_t i) {
    t.points[i].seasons = run_chain_point(seasons, settings, t.points[i].point).seasons;
  });
  t.threads_wanted = shared.wanted;
  t.threads_run = shared.run;

  t.best = best_chain_point(t.points, grid, by, seasons.size(), seasons.size());
  t.built_in = run_chain_point(seasons, settings, ChainPoint{});
  for (std::size_t n = 0; n < seasons.size(); ++n) {
    WalkSeason& w = t.walk.emplace_back();
    w.year = seasons[n].league.year;
    if (n == 0) {
      w.built_in = true;
      w.ran = !t.built_in.seasons.empty();
      if (w.ran) w.figures = t.built_in.seasons[0];
    } else {
      // Judged on the seasons before, and run through this one.
      w.point = best_chain_point(t.points, grid, by, n, n + 1);
      w.ran = w.point >= 0;
      if (w.ran) {
        const ChainPointRun& chosen = t.points[static_cast<std::size_t>(w.point)];
        w.used = chosen.point;
        w.figures = chosen.seasons[n];
      }
    }
    if (w.ran) add(t.walk_all, w.figures);
  }
  return t;
}

}  // namespace football
