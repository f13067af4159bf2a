// Writes the season page of a made-up but plausible season to the file
// named by its argument, for looking at in a browser: the 1985 schedule,
// teams of 1985-like strength, scores drawn from a fixed seed, and ratings
// moved by a toy copy of the rating rule. Each point of a grid like the
// tuning's runs the same season again, and the tuning is judged out of
// sample as well. Every run writes the same page.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "backtest/season_page.h"
#include "league/schedule.h"
#include "made_up_season.h"

namespace football {
namespace {

struct Game {
  int week;
  int home;
  int away;
  float actual;
};

std::vector<Game> season_games(Random& random) {
  std::vector<Game> games;
  for (int week = 1; week <= kBuiltInWeeks; ++week) {
    for (const Fixture& f : week_fixtures(built_in_league(), week)) {
      const double mean = kStrength[f.home()] - kStrength[f.away()] + 2.5;
      const double margin = std::round(mean + 13 * random.normal());
      games.push_back({week, f.home(), f.away(), static_cast<float>(margin)});
    }
  }
  return games;
}

double normal_cdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// The season through the toy rating rule with `p`; the figures of each
// week into `out` when it is given.
Score run(const std::vector<Game>& games, const TeamTable& first, const Parameters& p,
          Backtest* out) {
  TeamTable rating = first;
  Score score;
  double absolute_errors = 0;
  double squared_errors = 0;
  double briers = 0;
  int counted = 0;
  if (out != nullptr) {
    out->parameters = p;
    out->ratings.push_back(rating);
  }
  for (int week = 1; week <= kBuiltInWeeks; ++week) {
    Figures f;
    f.week = week;
    f.margin_spread = counted < 2 ? kPriorMarginSpread : std::sqrt(squared_errors / counted);
    TeamTable next = rating;
    double week_squared_errors = 0;
    for (const Game& g : games) {
      if (g.week != week) continue;
      GameForecast c;
      c.week = week;
      c.home = g.home;
      c.away = g.away;
      c.predicted = rating[g.home] + p.home_advantage - rating[g.away];
      c.actual = g.actual;
      c.probability = normal_cdf(c.predicted / f.margin_spread);
      c.called = (c.predicted > 0 && c.actual > 0) || (c.predicted < 0 && c.actual < 0);
      c.has_favourite = c.predicted != 0;
      c.covered = (c.predicted > 0 && c.actual > c.predicted) ||
                  (c.predicted < 0 && c.actual < c.predicted);
      const float miss = std::clamp(c.actual, -p.margin_limit, p.margin_limit) - c.predicted;
      next[g.home] += p.adjustment_rate * miss;
      next[g.away] -= p.adjustment_rate * miss;

      const double error = std::fabs(static_cast<double>(c.actual) - c.predicted);
      const double outcome = c.actual > 0 ? 1 : c.actual < 0 ? 0 : 0.5;
      const double brier = (c.probability - outcome) * (c.probability - outcome);
      week_squared_errors += error * error;
      f.games += 1;
      f.called += c.called;
      f.mean_absolute_error += error;
      f.favourites += c.has_favourite;
      f.covered += c.covered;
      f.brier += brier;
      if (out != nullptr) out->games.push_back(c);
    }
    // The spread of later weeks is fitted on the games before them.
    squared_errors += week_squared_errors;
    counted += f.games;
    score.called += f.called;
    absolute_errors += f.mean_absolute_error;
    briers += f.brier;
    f.mean_absolute_error /= f.games;
    f.brier /= f.games;
    score.weeks.push_back(f);
    rating = next;
    if (out != nullptr) {
      out->weeks.push_back(f);
      out->ratings.push_back(rating);
      Figures& s = out->season;
      s.games += f.games;
      s.called += f.called;
      s.favourites += f.favourites;
      s.covered += f.covered;
    }
  }
  score.mean_absolute_error = absolute_errors / counted;
  score.brier = briers / counted;
  score.ok = true;
  if (out != nullptr) {
    out->season.mean_absolute_error = score.mean_absolute_error;
    out->season.brier = score.brier;
  }
  return score;
}

std::vector<float> axis(float from, float to, float step) {
  std::vector<float> values;
  const int steps = static_cast<int>(std::lround((to - from) / step));
  for (int i = 0; i <= steps; ++i) values.push_back(from + step * static_cast<float>(i));
  return values;
}

// The tuning as a user could have had it in real time, as tune() judges
// the real model: each week predicted with the grid's point of lowest error
// on the weeks before it, its ratings rebuilt from week 1 with that point,
// week 1 with the built-in parameters.
RollingTuning rolling(const std::vector<Game>& games, const TeamTable& first, const Tuning& t) {
  RollingTuning r;
  Backtest& out = r.predictions;
  double absolute_errors = 0;
  double briers = 0;
  for (int week = 1; week <= kBuiltInWeeks; ++week) {
    Parameters p = kBuiltInParameters;
    double best_error = 0;
    for (std::size_t i = 0; week > 1 && i < t.points.size(); ++i) {
      double errors = 0;
      int counted = 0;
      for (int w = 0; w < week - 1; ++w) {
        const Figures& f = t.points[i].score.weeks[static_cast<std::size_t>(w)];
        errors += f.mean_absolute_error * f.games;
        counted += f.games;
      }
      if (i == 0 || errors / counted < best_error) {
        best_error = errors / counted;
        p = t.points[i].parameters;
      }
    }
    Backtest b;
    run(games, first, p, &b);
    r.used.push_back(p);
    for (const GameForecast& g : b.games) {
      if (g.week == week) out.games.push_back(g);
    }
    const Figures& f = b.weeks[static_cast<std::size_t>(week - 1)];
    out.weeks.push_back(f);
    out.season.games += f.games;
    out.season.called += f.called;
    out.season.favourites += f.favourites;
    out.season.covered += f.covered;
    absolute_errors += f.mean_absolute_error * f.games;
    briers += f.brier * f.games;
  }
  out.season.mean_absolute_error = absolute_errors / out.season.games;
  out.season.brier = briers / out.season.games;
  r.ok = true;
  return r;
}

Tuning grid(const std::vector<Game>& games, const TeamTable& first) {
  Tuning t;
  for (float home : axis(0.0f, 6.0f, 0.5f)) {
    for (float rate : axis(0.01f, 0.20f, 0.01f)) {
      for (float cap : axis(5.0f, 40.0f, 5.0f)) {
        GridPoint g;
        g.parameters.home_advantage = home;
        g.parameters.adjustment_rate = rate;
        g.parameters.margin_limit = cap;
        g.score = run(games, first, g.parameters, nullptr);
        t.points.push_back(g);
      }
    }
  }
  const auto error_first = [&](int a, int b) {
    return t.points[a].score.mean_absolute_error < t.points[b].score.mean_absolute_error;
  };
  const auto called_first = [&](int a, int b) {
    if (t.points[a].score.called != t.points[b].score.called) {
      return t.points[a].score.called > t.points[b].score.called;
    }
    return error_first(a, b);
  };
  t.by_error.resize(t.points.size());
  std::iota(t.by_error.begin(), t.by_error.end(), 0);
  t.by_called = t.by_error;
  std::stable_sort(t.by_error.begin(), t.by_error.end(), error_first);
  std::stable_sort(t.by_called.begin(), t.by_called.end(), called_first);

  t.builtin = run(games, first, kBuiltInParameters, nullptr);
  t.builtin_rank_by_error = 1;
  t.builtin_rank_by_called = 1;
  for (const GridPoint& g : t.points) {
    t.builtin_rank_by_error += g.score.mean_absolute_error < t.builtin.mean_absolute_error;
    t.builtin_rank_by_called += g.score.called > t.builtin.called ||
                                (g.score.called == t.builtin.called &&
                                 g.score.mean_absolute_error < t.builtin.mean_absolute_error);
  }
  t.rolling = rolling(games, first, t);
  return t;
}

}  // namespace
}  // namespace football

int main(int argc, char** argv) {
  using namespace football;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PAGE.html\n", argv[0]);
    return 2;
  }
  Random random(1985);
  // Last season's ratings: the strengths as a preseason guess would have
  // them, a few points off.
  TeamTable first{};
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    first[k] =
        static_cast<float>(std::round(10 * (0.7 * kStrength[k] + 2.5 * random.normal())) / 10);
  }
  const std::vector<Game> games = season_games(random);
  Backtest b;
  run(games, first, kBuiltInParameters, &b);
  const Tuning tuning = grid(games, first);

  // Names as long as a reader's may be, so that the page shows they wrap.
  const SeasonInputs inputs{
      "/home/a-football-fan/seasons/made-up-results-of-the-1985-season-typed-by-hand.csv",
      "/home/a-football-fan/seasons/a-directory-with-a-rather-long-name-of-its-own",
      "made up around each team's strength, a few points off"};
  const std::string page = backtest_html(b, run_baselines(b), &tuning, inputs);
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(page.data(), 1, page.size(), file) == page.size();
  if (std::fclose(file) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
