// The tuning of a chain of seasons: each point's figures are the chain's run
// with it, the choice of the best point and its ties, and the walk-forward,
// whose every season is predicted with the point a tuning of the seasons
// before it chooses.

#include "backtest/walk_forward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backtest/backtest_options.h"
#include "backtest/season_chain.h"
#include "backtest/walk_forward_text.h"
#include "chain_fixture.h"
#include "league/league.h"
#include "made_up_chain.h"
#include "season_data.h"

namespace football {
namespace {

constexpr TuneBy kEveryTuneBy[] = {TuneBy::error, TuneBy::brier, TuneBy::winners};

// A chain's files, its first season's ratings, and its years.
struct Chain {
  std::map<std::string, std::string> files;
  ChainSettings settings;
  int first = 0;
  int last = 0;
  // Seasons first to `through`, loaded from the files in memory.
  std::deque<ChainSeason> seasons(int through) const { return loaded_chain(files, first, through); }
};

// The made-up chain of 2001 to 2003, every team of 2001 from 10.
Chain made_up() {
  Chain c;
  c.files = made_up_chain();
  for (int k = 1; k <= 4; ++k) c.settings.first_ratings[static_cast<std::size_t>(k)] = 10;
  c.first = 2001;
  c.last = 2003;
  return c;
}

// The built-in 1985, its scores made up, into the real 1986.
Chain built_in_into_1986() {
  Chain c;
  c.files["SCOR1985.CSV"] = made_up_results_file(built_in_league(), 16, varied_points);
  for (const std::string name : {"TEAM1986.CSV", "SCHD1986.CSV", "SCOR1986.CSV"}) {
    c.files[name] = season_data_file(name);
  }
  for (int k = 1; k <= 28; ++k) c.settings.first_ratings[static_cast<std::size_t>(k)] = 10;
  c.first = 1985;
  c.last = 1986;
  return c;
}

ChainGrid small_grid() {
  ChainGrid grid;
  grid.model.home_advantage = {0, 3, 1.5};
  grid.model.rate = {0.03, 0.07, 0.02};
  grid.model.cap = {10, 20, 10};
  grid.carry = {0.5, 1, 0.5};
  return grid;
}

// A point's season figures are the model's of run_chain with the same
// values, season by season and over the chain, in both chains.
TEST(WalkForward, APointsFiguresAreThoseOfTheChainRunWithIt) {
  for (const bool real : {false, true}) {
    Chain c = real ? built_in_into_1986() : made_up();
    SCOPED_TRACE(c.first);
    const std::deque<ChainSeason> seasons = c.seasons(c.last);
    for (const ChainPoint& point :
         {ChainPoint{}, ChainPoint{0, 0.09f, 10, 0.5f}, ChainPoint{3, 0.02f, 40, 0.1f}}) {
      ChainSettings settings = c.settings;
      settings.home_advantage = point.home_advantage;
      settings.rate = point.rate;
      settings.cap = point.cap;
      settings.carry = point.carry;
      ChainRun run;
      ASSERT_TRUE(run_chain(seasons, settings, run).ok());
      const ChainPointRun got = run_chain_point(seasons, c.settings, point);
      ASSERT_EQ(got.seasons.size(), seasons.size());
      for (std::size_t n = 0; n < seasons.size(); ++n) {
        const ForecastScore& model = run.seasons[n].of[index(Forecast::model)];
        EXPECT_EQ(got.seasons[n].games, model.games);
        EXPECT_EQ(got.seasons[n].called, model.called);
        EXPECT_EQ(got.seasons[n].mean_absolute_error(), model.absolute_error);
        EXPECT_EQ(got.seasons[n].mean_brier(), model.brier);
      }
      const ModelSums all = chain_sums(got);
      const ForecastScore& model = run.all.of[index(Forecast::model)];
      EXPECT_EQ(all.called, model.called);
      EXPECT_EQ(all.mean_absolute_error(), model.absolute_error);
      EXPECT_EQ(all.mean_brier(), model.brier);
    }
  }
}

// Season 1 with the built-in values; season n with the in-sample best of a
// tuning of seasons 1 to n - 1 alone on the same grid, its figures that
// point's chain's season n; the overall figures their sum.
TEST(WalkForward, EachSeasonUsesTheBestPointOfATuningOfTheSeasonsBefore) {
  for (const bool real : {false, true}) {
    Chain c = real ? built_in_into_1986() : made_up();
    const std::deque<ChainSeason> seasons = c.seasons(c.last);
    for (const TuneBy by : kEveryTuneBy) {
      SCOPED_TRACE(std::to_string(c.first) + " " + std::string(tune_by_word(by)));
      const ChainTuning t = tune_chain(seasons, c.settings, small_grid(), by, 2);
      ASSERT_EQ(t.points.size(), 3u * 3 * 2 * 2);
      ASSERT_EQ(t.walk.size(), seasons.size());
      const ChainPointRun built_in = run_chain_point(seasons, c.settings, ChainPoint{});
      EXPECT_TRUE(t.walk[0].built_in);
      EXPECT_TRUE(t.walk[0].ran);
      EXPECT_EQ(t.walk[0].year, c.first);
      EXPECT_EQ(t.walk[0].point, -1);
      EXPECT_EQ(t.walk[0].used.carry, 1.0f);
      expect_same_sums(t.walk[0].figures, built_in.seasons[0]);
      ModelSums all = t.walk[0].figures;
      for (std::size_t n = 1; n < seasons.size(); ++n) {
        const ChainTuning before =
            tune_chain(c.seasons(c.first + static_cast<int>(n) - 1), c.settings, small_grid(), by);
        const WalkSeason& w = t.walk[n];
        EXPECT_FALSE(w.built_in);
        ASSERT_TRUE(w.ran);
        ASSERT_GE(before.best, 0);
        EXPECT_EQ(w.point, before.best) << n;
        const ChainGridPoint& chosen = t.points[static_cast<std::size_t>(w.point)];
        EXPECT_EQ(w.used.rate, chosen.point.rate);
        EXPECT_EQ(w.used.carry, chosen.point.carry);
        expect_same_sums(w.figures, chosen.seasons[n]);
        all.games += w.figures.games;
        all.called += w.figures.called;
        all.absolute_error += w.figures.absolute_error;
        all.brier += w.figures.brier;
      }
      expect_same_sums(t.walk_all, all);
      ASSERT_GE(t.best, 0);
      expect_same_sums(chain_sums(t.built_in), chain_sums(built_in));
    }
  }
}

// The in-sample best by each measure is no worse than any point, over the
// whole chain.
TEST(WalkForward, TheInSampleBestIsBestOverEverySeason) {
  Chain c = made_up();
  const std::deque<ChainSeason> seasons = c.seasons(c.last);
  for (const TuneBy by : kEveryTuneBy) {
    const ChainTuning t = tune_chain(seasons, c.settings, small_grid(), by, 1);
    ASSERT_GE(t.best, 0);
    const ModelSums best = chain_sums(t.points[static_cast<std::size_t>(t.best)]);
    for (const ChainGridPoint& p : t.points) {
      const ModelSums s = chain_sums(p);
      if (by == TuneBy::error) {
        EXPECT_LE(best.mean_absolute_error(), s.mean_absolute_error());
      } else if (by == TuneBy::brier) {
        EXPECT_LE(best.mean_brier(), s.mean_brier());
      } else {
        EXPECT_GE(best.called, s.called);
      }
    }
  }
}

// No real margin of the made-up chain is beyond 14 points, so every cap
// from 14 up gives the same figures: a tie the built-in cap of 20 breaks,
// 18 and 22 being as near it, for 18, the first of the two.
TEST(WalkForward, CapsTheMarginsNeverReachTieAndGoToTheNearestFirst) {
  Chain c = made_up();
  ChainGrid grid;
  grid.model.home_advantage = {1.5, 1.5, 1};
  grid.model.rate = {0.05, 0.05, 0.01};
  grid.model.cap = {14, 26, 4};
  grid.carry = {1, 1, 0.1};
  const std::deque<ChainSeason> seasons = c.seasons(c.last);
  for (const TuneBy by : kEveryTuneBy) {
    const ChainTuning t = tune_chain(seasons, c.settings, grid, by, 1);
    ASSERT_EQ(t.points.size(), 4u);
    expect_same_sums(chain_sums(t.points[0]), chain_sums(t.points[3]));
    EXPECT_EQ(t.best, 1);
    EXPECT_EQ(t.points[1].point.cap, 18.0f);
    for (std::size_t n = 1; n < t.walk.size(); ++n) EXPECT_EQ(t.walk[n].point, 1);
  }
  // With 20 on the axis, 20 itself.
  grid.model.cap = {10, 30, 10};
  const ChainTuning t = tune_chain(seasons, c.settings, grid, TuneBy::error, 1);
  ASSERT_EQ(t.points.size(), 3u);
  EXPECT_EQ(t.points[2].seasons[0].absolute_error, t.points[1].seasons[0].absolute_error);
  EXPECT_EQ(t.best, 1);
}

// The choice on made-up figures: the measure first, then the distance from
// the built-in values in the axes' steps, then the grid's order; only the
// seasons judged count, and a point that did not run far enough is never
// chosen.
TEST(WalkForward, TheBestPointIsTheMeasuresThenTheNearestThenTheFirst) {
  // Home advantage 0, 1.5, 3 (built in at step 1); carry 0.5, 1 (built in
  // at step 1): point h * 2 + k.
  ChainGrid grid;
  grid.model.home_advantage = {0, 3, 1.5};
  grid.model.rate = {0.05, 0.05, 0.01};
  grid.model.cap = {20, 20, 5};
  grid.carry = {0.5, 1, 0.5};
  const ModelSums plain{10, 5, 50, 2.5};
  struct Change {
    int point;
    std::size_t season;
    ModelSums sums;
  };
  struct Case {
    const char* what;
    TuneBy by;
    std::size_t seasons;
    std::size_t must_run;
    std::vector<Change> changes;
    int expected;
  };
  const Case cases[] = {
      {"all tie: the built-in values", TuneBy::error, 2, 2, {}, 3},
      {"the lowest error, far from the built-in values",
       TuneBy::error,
       2,
       2,
       {{0, 1, {10, 5, 49, 2.5}}},
       0},
      {"a tie at 2 steps and at 1 step: the nearer",
       TuneBy::error,
       2,
       2,
       {{0, 0, {10, 5, 40, 2.5}}, {5, 0, {10, 5, 40, 2.5}}},
       5},
      {"a tie at 1 step each: the first",
       TuneBy::error,
       2,
       2,
       {{5, 0, {10, 5, 40, 2.5}}, {1, 1, {10, 5, 40, 2.5}}},
       1},
      {"the lowest Brier", TuneBy::brier, 2, 2, {{4, 0, {10, 1, 90, 2.4}}}, 4},
      {"the most winners, whatever the error", TuneBy::winners, 2, 2, {{2, 1, {10, 6, 90, 3}}}, 2},
      {"winners tied: the nearest, whatever the error",
       TuneBy::winners,
       2,
       2,
       {{1, 1, {10, 5, 10, 2.5}}},
       3},
      {"only the seasons judged count", TuneBy::error, 1, 1, {{0, 1, {10, 5, 10, 2.5}}}, 3},
      {"the first season judged, run through the second",
       TuneBy::error,
       1,
       2,
       {{0, 0, {10, 5, 10, 2.5}}, {5, 0, {10, 5, 20, 2.5}}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ChainPointRun> points(6);
    for (int i = 0; i < 6; ++i) {
      points[static_cast<std::size_t>(i)].steps = {i / 2, 0, 0, i % 2};
      points[static_cast<std::size_t>(i)].seasons = {plain, plain};
    }
    for (const Change& change : c.changes) {
      points[static_cast<std::size_t>(change.point)].seasons[change.season] = change.sums;
    }
    EXPECT_EQ(best_chain_point(points, grid, c.by, c.seasons, c.must_run), c.expected);
    // A point that stopped before the seasons it must have run is passed
    // over, however good.
    points[static_cast<std::size_t>(c.expected)].seasons.resize(c.must_run - 1);
    EXPECT_NE(best_chain_point(points, grid, c.by, c.seasons, c.must_run), c.expected);
  }
  EXPECT_EQ(best_chain_point({}, grid, TuneBy::error, 1, 1), -1);
}

// A rate so large that the ratings go beyond single precision: that point's
// chain stops, it is never chosen, and the grid's CSV leaves its figures
// empty.
TEST(WalkForward, APointBeyondSinglePrecisionIsNeverChosen) {
  Chain c = made_up();
  ChainGrid grid;
  grid.model.home_advantage = {1.5, 1.5, 1};
  grid.model.rate = {0.05, 1e30, 1e30};
  grid.model.cap = {20, 20, 1};
  grid.carry = {1, 1, 1};
  const std::deque<ChainSeason> seasons = c.seasons(c.last);
  for (const TuneBy by : kEveryTuneBy) {
    const ChainTuning t = tune_chain(seasons, c.settings, grid, by, 1);
    ASSERT_EQ(t.points.size(), 2u);
    ASSERT_LT(t.points[1].seasons.size(), seasons.size());
    EXPECT_EQ(t.best, 0);
    for (std::size_t n = 1; n < t.walk.size(); ++n) EXPECT_EQ(t.walk[n].point, 0);
    const std::string csv = chain_grid_csv(t);
    EXPECT_NE(csv.find("\r\n1.5,1e+30,20,1,,,,\r\n"), std::string::npos) << csv;
  }
}

// The table and the grid's CSV are the same on one thread and on three.
TEST(WalkForward, TheOutputsAreTheSameOnAnyNumberOfThreads) {
  Chain c = built_in_into_1986();
  const std::deque<ChainSeason> seasons = c.seasons(c.last);
  const ChainTuning one = tune_chain(seasons, c.settings, small_grid(), TuneBy::winners, 1);
  const ChainTuning three = tune_chain(seasons, c.settings, small_grid(), TuneBy::winners, 3);
  EXPECT_EQ(one.threads_run, 1u);
  EXPECT_EQ(three.threads_run, 3u);
  EXPECT_EQ(chain_tuning_table(one), chain_tuning_table(three));
  EXPECT_EQ(chain_grid_csv(one), chain_grid_csv(three));
}

// The table names the rule and the seasons, a row per season, the built-in
// values' first; the CSV a row per point.
TEST(WalkForward, TheTableShowsEachSeasonsPointAndTheOverallFigures) {
  Chain c = made_up();
  const ChainTuning t = tune_chain(c.seasons(c.last), c.settings, small_grid(), TuneBy::error, 1);
  const std::string table = chain_tuning_table(t);
  EXPECT_TRUE(
      table.starts_with("Tuning of the chain: 36 points (home advantage x rate x cap x "
                        "carry),\nthe whole chain run at each; the best has the lowest mean "
                        "absolute error.\n"))
      << table;
  EXPECT_NE(table.find("Walk-forward: 2001 is predicted with the built-in values; each season "
                       "from 2002\non with the point best on the seasons before it, out of "
                       "sample.\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("\n    2001    1.5   0.05    20      1      3 "), std::string::npos)
      << table;
  EXPECT_NE(table.find("  built in\n    2002 "), std::string::npos) << table;
  EXPECT_NE(table.find("\n  walk-forward                                     8 "),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("\n  built-in values     1.5   0.05    20      1      8 "),
            std::string::npos)
      << table;
  const std::string csv = chain_grid_csv(t);
  EXPECT_TRUE(csv.starts_with(
      "home_advantage,rate,cap,carry,games,winners_called,mean_absolute_error,brier\r\n"
      "0,0.03,10,0.5,8,"))
      << csv;
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 36);
}

TEST(WalkForward, WhatTheTuningOfSeasonsTakesOnTheCommandLine) {
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--seasons", "2001-2003", "--first-rating", "1", "--tune-by", "lowest"},
       "--tune-by wants error, brier or winners, not 'lowest'"},
      {{"--seasons", "2001-2003", "--first-rating", "1", "--tune-carry", "0.5:1.5:0.5"},
       "--tune-carry wants FROM:TO:STEP from 0 to 1 (a step above 0), not '0.5:1.5:0.5'"},
      {{"--seasons", "2001-2003", "--first-rating", "1", "--tune-carry", "1:0.5:0.1"},
       "--tune-carry wants FROM:TO:STEP from 0 to 1 (a step above 0), not '1:0.5:0.1'"},
      {{"--tune-carry", "0.5:1:0.5", "R"},
       "--tune-carry is for --seasons, whose seasons carry their ratings"},
      {{"--tune", "--tune-by", "winners", "R"},
       "--tune-by is for --seasons: one season's tuning ranks by error and by winners called"},
  };
  for (const auto& [args, error] : refused) EXPECT_EQ(parse_backtest_options(args).error, error);

  const ParsedBacktestOptions parsed = parse_backtest_options(
      {"--seasons", "2001-2003", "--first-rating", "1", "--tune-by=brier", "--tune-carry",
       "0.25:0.75:0.25", "--grid-csv", "g.csv", "--threads", "3"});
  EXPECT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.tune);
  EXPECT_EQ(parsed.options.tune_by, TuneBy::brier);
  ASSERT_TRUE(parsed.options.tune_carry);
  EXPECT_EQ(parsed.options.tune_carry->values(), (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(parsed.options.threads, 3u);
  for (const std::vector<std::string>& tuned :
       {std::vector<std::string>{"--seasons", "2001-2003", "--first-rating", "1", "--tune"},
        std::vector<std::string>{"--seasons", "2001-2003", "--first-rating", "1", "--grid-csv",
                                 "g"}}) {
    const ParsedBacktestOptions p = parse_backtest_options(tuned);
    EXPECT_EQ(p.error, "");
    EXPECT_TRUE(p.options.tune);
    EXPECT_FALSE(p.options.tune_by);
  }
}

}  // namespace
}  // namespace football
