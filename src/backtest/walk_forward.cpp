#include "backtest/walk_forward.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backtest/calibration.h"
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

// What `by` ranks: lower is better, equal a tie.
double measure(const ModelSums& sums, TuneBy by) {
  switch (by) {
    case TuneBy::error:
      return sums.mean_absolute_error();
    case TuneBy::brier:
      return sums.mean_brier();
    case TuneBy::winners:
      return -sums.called;
  }
  return 0;
}

void add(ModelSums& to, const ModelSums& from) {
  to.games += from.games;
  to.called += from.called;
  to.absolute_error += from.absolute_error;
  to.brier += from.brier;
}

// The best point so far of a scan of the grid's points in order: a later
// point must do strictly better by the measure, or as well and nearer the
// built-in values.
struct Choice {
  int index = -1;
  double measure = 0;
  double distance = 0;

  void offer(int i, double m, double d) {
    if (index < 0 || m < measure || (!(measure < m) && d < distance)) {
      index = i;
      measure = m;
      distance = d;
    }
  }
};

// The built-in values' places on the grid's axes.
std::array<double, 4> built_in_places(const ChainGrid& grid) {
  const std::array<const GridAxis*, 4> axes = axes_of(grid);
  std::array<double, 4> built_in{};
  for (std::size_t a = 0; a < axes.size(); ++a) built_in[a] = place_on(*axes[a], kBuiltInValues[a]);
  return built_in;
}

}  // namespace

ModelSums chain_sums(std::span<const ModelSums> figures, std::size_t seasons) {
  ModelSums all;
  for (std::size_t n = 0; n < std::min(seasons, figures.size()); ++n) add(all, figures[n]);
  return all;
}

ModelSums chain_sums(const ChainPointRun& run, std::size_t seasons) {
  return chain_sums(run.seasons, seasons);
}

ModelSums chain_sums(const ChainGridPoint& point, std::size_t seasons) {
  return chain_sums(point.seasons, seasons);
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
      const double miss = g.probability - home_outcome(g.actual);
      sums.brier += miss * miss;
    }
  }
  return run;
}

int best_chain_point(const std::vector<ChainPointRun>& points, const ChainGrid& grid, TuneBy by,
                     std::size_t seasons, std::size_t must_run) {
  const std::array<double, 4> built_in = built_in_places(grid);
  Choice best;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].seasons.size() < std::max(seasons, must_run)) continue;
    best.offer(static_cast<int>(i), measure(chain_sums(points[i], seasons), by),
               distance(points[i].steps, built_in));
  }
  return best.index;
}

ChainTuning tune_chain(const std::deque<ChainSeason>& seasons, const ChainSettings& settings,
                       const ChainGrid& grid, TuneBy by, unsigned threads, const StartThread& start,
                       GridBrier brier) {
  ChainTuning t;
  t.by = by;
  const std::vector<float> homes = grid.model.home_advantage.values();
  const std::vector<float> rates = grid.model.rate.values();
  const std::vector<float> caps = grid.model.cap.values();
  const std::vector<float> carries = grid.carry.values();
  const std::array<std::size_t, 4> sizes = {homes.size(), rates.size(), caps.size(),
                                            carries.size()};
  const std::size_t count = sizes[0] * sizes[1] * sizes[2] * sizes[3];
  const LeanChain chain = lean_chain(seasons, settings);
  LeanOutput out;
  out.brier = by == TuneBy::brier || brier == GridBrier::every_point;
  const std::size_t n_seasons = seasons.size();
  t.figures.resize(count);
  t.points.resize(count);
  const std::array<double, 4> built_in = built_in_places(grid);
  // Each point's measure over its first n + 1 seasons at
  // [(i * n_seasons) + n], for the seasons it ran, and its distance from
  // the built-in values: made beside the point's run, so that the choices
  // below only compare.
  std::vector<double> measures(count * n_seasons);
  std::vector<double> distances(count);
  // Each point is a chain of its own, written only to its own slots.
  const SharedRun shared =
      share_ranges_among_threads(count, threads, start, [&](std::size_t begin, std::size_t end) {
        std::vector<ModelSums>& block = t.figures[begin];
        block.resize((end - begin) * n_seasons);
        for (std::size_t i = begin; i < end; ++i) {
          ChainGridPoint& p = t.points[i];
          std::size_t rest = i;
          for (std::size_t a = 4; a-- > 0;) {
            p.steps[a] = static_cast<int>(rest % sizes[a]);
            rest /= sizes[a];
          }
          p.point = {homes[static_cast<std::size_t>(p.steps[0])],
                     rates[static_cast<std::size_t>(p.steps[1])],
                     caps[static_cast<std::size_t>(p.steps[2])],
                     carries[static_cast<std::size_t>(p.steps[3])]};
          ModelSums* figures = block.data() + ((i - begin) * n_seasons);
          LeanOutput mine = out;
          mine.seasons = figures;
          const LeanRun run = run_lean(
              chain, {p.point.home_advantage, p.point.rate, p.point.cap, p.point.carry}, mine);
          p.seasons = {figures, run.seasons};
          ModelSums sums;
          for (std::size_t n = 0; n < p.seasons.size(); ++n) {
            add(sums, p.seasons[n]);
            measures[(i * n_seasons) + n] = measure(sums, by);
          }
          distances[i] = distance(p.steps, built_in);
        }
      });
  t.threads_wanted = shared.wanted;
  t.threads_run = shared.run;

  // The best over every season (at n_seasons), and for each season n after
  // the first the best on the seasons before it among the points that ran
  // through it, as best_chain_point chooses them: each a scan of the grid
  // in order, the scans side by side.
  std::vector<Choice> walk(n_seasons + 1);
  share_among_threads(n_seasons, threads, start, [&](std::size_t k) {
    const std::size_t n = k + 1;  // 1 .. n_seasons
    const std::size_t must_run = n == n_seasons ? n_seasons : n + 1;
    for (std::size_t i = 0; i < count; ++i) {
      if (t.points[i].seasons.size() < must_run) continue;
      walk[n].offer(static_cast<int>(i), measures[(i * n_seasons) + n - 1], distances[i]);
    }
  });
  const Choice& best = walk[n_seasons];
  t.best = best.index;

  // The points reported, whole: the built-in values, the best and each
  // season's choice.
  std::vector<int> reported;
  if (t.best >= 0) reported.push_back(t.best);
  for (std::size_t n = 1; n < n_seasons; ++n) {
    if (walk[n].index >= 0) reported.push_back(walk[n].index);
  }
  std::sort(reported.begin(), reported.end());
  reported.erase(std::unique(reported.begin(), reported.end()), reported.end());
  std::vector<std::vector<ModelSums>> whole(reported.size());
  share_among_threads(reported.size() + 1, threads, start, [&](std::size_t r) {
    if (r == reported.size()) {
      t.built_in = run_chain_point(seasons, settings, ChainPoint{});
    } else {
      whole[r] =
          run_chain_point(seasons, settings, t.points[static_cast<std::size_t>(reported[r])].point)
              .seasons;
    }
  });
  // A point reported takes its whole run's figures in the place of the lean
  // run's: the same seasons, with the Brier the lean run may have left out.
  for (std::size_t r = 0; r < reported.size(); ++r) {
    t.figures.push_back(std::move(whole[r]));
    t.points[static_cast<std::size_t>(reported[r])].seasons = t.figures.back();
  }

  for (std::size_t n = 0; n < n_seasons; ++n) {
    WalkSeason& w = t.walk.emplace_back();
    w.year = seasons[n].league.year;
    if (n == 0) {
      w.built_in = true;
      w.ran = !t.built_in.seasons.empty();
      if (w.ran) w.figures = t.built_in.seasons[0];
    } else {
      // Judged on the seasons before, and run through this one.
      w.point = walk[n].index;
      w.ran = w.point >= 0;
      if (w.ran) {
        const ChainGridPoint& chosen = t.points[static_cast<std::size_t>(w.point)];
        w.used = chosen.point;
        w.figures = chosen.seasons[n];
      }
    }
    if (w.ran) add(t.walk_all, w.figures);
  }
  return t;
}

}  // namespace football
