// The tuning grid's lean run of a season or a chain against the weekly
// model: game by game the same predicted margins and ratings, bit for bit,
// the same figures, the same stop where a value goes beyond single
// precision; and the tunings built on it the same on any number of threads
// and whether or not every point's Brier score was reckoned.

#include "backtest/lean_season.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "backtest/forecasts.h"
#include "backtest/report_text.h"
#include "backtest/season_chain.h"
#include "backtest/tune.h"
#include "backtest/walk_forward.h"
#include "backtest/walk_forward_text.h"
#include "chain_fixture.h"
#include "league/league.h"
#include "made_up_chain.h"
#include "plan_of.h"
#include "season_data.h"
#include "storage/results_file.h"

namespace football {
namespace {

// Points of the grid: the built-in values, the corners of the default
// grid, a negative cap, and a carry that pulls the ratings in.
const LeanPoint kPoints[] = {{1.5f, 0.05f, 20, 1},
                             {0, 0.01f, 5, 0.1f},
                             {6, 0.2f, 40, 1},
                             {3, 0.13f, -5, 0.5f},
                             {-2, 0.07f, 13, 0.9f}};

Parameters parameters_at(const LeanPoint& at, int year) {
  Parameters p = parameters_for(year);
  p.home_advantage = at.home_advantage;
  p.adjustment_rate = at.rate;
  p.margin_limit = at.cap;
  return p;
}

ChainPoint chain_point(const LeanPoint& at) {
  return {at.home_advantage, at.rate, at.cap, at.carry};
}

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// A real season with its real results, and its league kept beside the plan.
struct RealSeason {
  League league;
  SeasonPlan plan;
};

void load_real(int year, RealSeason& s) {
  s.league = season_data_league(year);
  const std::string name = "SCOR" + std::to_string(year) + ".CSV";
  std::vector<ResultRow> rows;
  ASSERT_TRUE(read_results(season_data_file(name), name, s.league, rows).ok());
  ASSERT_TRUE(plan_season(rows, name, s.league, s.plan).ok());
}

// The weekly model's run of seasons, each from the ratings the one before
// ended with, rolled over as run_chain_point rolls them: a Backtest a
// season, as far as the chain ran.
std::vector<Backtest> weekly_chain(const std::deque<ChainSeason>& seasons, ChainSettings settings,
                                   const LeanPoint& at) {
  settings.carry = at.carry;
  std::vector<Backtest> runs;
  TeamTable first = settings.first_ratings;
  for (std::size_t n = 0; n < seasons.size(); ++n) {
    const League& league = seasons[n].league;
    if (n > 0 && !rolled_over_first_ratings(seasons[n - 1].league, runs.back().ratings.back(),
                                            league, settings, first)
                      .ok()) {
      break;
    }
    Backtest& b = runs.emplace_back();
    if (!run_backtest(seasons[n].plan, league.weeks, first, parameters_at(at, league.year), b)) {
      break;
    }
  }
  return runs;
}

// Every game's predicted home margin and every table of ratings of
// `weekly`, in turn, are the trace's, bit for bit.
void expect_same_games(const LeanTrace& trace, const std::vector<const Backtest*>& weekly) {
  std::size_t game = 0;
  std::size_t table = 0;
  for (const Backtest* b : weekly) {
    for (const GameForecast& g : b->games) {
      ASSERT_LT(game, trace.predicted.size());
      EXPECT_EQ(bits(trace.predicted[game]), bits(g.predicted)) << "game " << game;
      ++game;
    }
    for (const TeamTable& ratings : b->ratings) {
      ASSERT_LT(table, trace.ratings.size());
      for (std::size_t k = 0; k < ratings.size(); ++k) {
        EXPECT_EQ(bits(trace.ratings[table][k]), bits(ratings[k])) << "table " << table << " " << k;
      }
      ++table;
    }
  }
  EXPECT_EQ(game, trace.predicted.size());
}

// Each real season at each point: the predictions, the ratings and each
// week's figures are the weekly model's through run_backtest.
TEST(LeanSeason, ARealSeasonIsTheWeeklyModelsGameByGame) {
  for (const int year : {1986, 1995, 2014}) {
    RealSeason season;
    load_real(year, season);
    const int last = season.league.weeks;
    TeamTable first{};
    for (int k = 1; k <= season.league.team_count(); ++k) first[k] = static_cast<float>(k % 7);
    const LeanChain chain = lean_season(season.plan, last, first);
    for (const LeanPoint& at : kPoints) {
      SCOPED_TRACE(std::to_string(year) + " cap " + std::to_string(at.cap));
      Backtest weekly;
      ASSERT_TRUE(run_backtest(season.plan, last, first, parameters_at(at, year), weekly));
      LeanTrace trace;
      std::vector<ModelSums> weeks(static_cast<std::size_t>(last));
      LeanOutput out;
      out.brier = true;
      out.weeks = weeks.data();
      out.trace = &trace;
      const LeanRun run = run_lean(chain, {at.home_advantage, at.rate, at.cap, 1}, out);
      EXPECT_EQ(run.seasons, 1u);
      ASSERT_EQ(run.weeks, static_cast<std::size_t>(last));
      expect_same_games(trace, {&weekly});
      for (std::size_t w = 0; w < weeks.size(); ++w) {
        const Figures& f = weekly.weeks[w];
        EXPECT_EQ(weeks[w].games, f.games);
        EXPECT_EQ(weeks[w].called, f.called);
        if (f.games == 0) continue;  // a week of byes alone
        EXPECT_EQ(weeks[w].absolute_error / f.games, f.mean_absolute_error) << "week " << w + 1;
        EXPECT_EQ(weeks[w].brier / f.games, f.brier) << "week " << w + 1;
      }
    }
  }
}

// A chain's seasons are those the weekly model runs one after the other,
// the ratings rolled over and carried; its sums those of run_chain_point.
TEST(LeanSeason, AChainIsTheWeeklyModelsSeasonBySeason) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    int first;
    int last;
    int teams;
  };
  std::map<std::string, std::string> into_1986;
  into_1986["SCOR1985.CSV"] = made_up_results_file(built_in_league(), 16, varied_points);
  for (const std::string name : {"TEAM1986.CSV", "SCHD1986.CSV", "SCOR1986.CSV"}) {
    into_1986[name] = season_data_file(name);
  }
  const Case cases[] = {
      {"a new team, a bye, a neutral game, a tie", made_up_chain(), 2001, 2003, 4},
      {"the built-in 1985 into the real 1986", into_1986, 1985, 1986, 28},
  };
  for (const Case& c : cases) {
    const std::deque<ChainSeason> seasons = loaded_chain(c.files, c.first, c.last);
    ASSERT_FALSE(HasFailure());
    for (const std::optional<float> new_team : {std::optional<float>{}, std::optional<float>{4}}) {
      ChainSettings settings;
      for (int k = 1; k <= c.teams; ++k) settings.first_ratings[k] = static_cast<float>(k % 5) - 1;
      settings.new_team_rating = new_team;
      const LeanChain chain = lean_chain(seasons, settings);
      for (const LeanPoint& at : kPoints) {
        SCOPED_TRACE(std::string(c.what) + " carry " + std::to_string(at.carry));
        const std::vector<Backtest> weekly = weekly_chain(seasons, settings, at);
        ASSERT_EQ(weekly.size(), seasons.size());
        std::vector<const Backtest*> each;
        for (const Backtest& b : weekly) each.push_back(&b);
        LeanTrace trace;
        std::vector<ModelSums> sums(seasons.size());
        LeanOutput out;
        out.brier = true;
        out.seasons = sums.data();
        out.trace = &trace;
        EXPECT_EQ(run_lean(chain, at, out).seasons, seasons.size());
        expect_same_games(trace, each);
        const ChainPointRun whole = run_chain_point(seasons, settings, chain_point(at));
        ASSERT_EQ(whole.seasons.size(), seasons.size());
        for (std::size_t n = 0; n < seasons.size(); ++n)
          expect_same_sums(sums[n], whole.seasons[n]);
      }
    }
  }
}

// Where a value goes beyond single precision the lean run stops where the
// weekly run does: in the week whose points overflow the statistics, in
// the week whose ratings overflow, and at the season whose final ratings
// have no stored form to roll over.
TEST(LeanSeason, AValueBeyondSinglePrecisionStopsWhereTheWeeklyRunStops) {
  // From week 3 every home team scores 3e38: a team at home twice, or away
  // twice, has a sum of its statistics beyond single precision.
  const auto huge_from_week_3 = [](int week, int game) -> std::pair<float, float> {
    if (week >= 3) return {3e38f, 1};
    return varied_points(week, game);
  };
  const SeasonPlan huge_points = made_up_plan(built_in_league(), huge_from_week_3, 6);
  const SeasonPlan plain = made_up_plan(built_in_league(), varied_points, 6);
  struct Case {
    const char* what;
    const SeasonPlan* plan;
    LeanPoint at;
  };
  const Case cases[] = {
      {"points beyond the statistics", &huge_points, {1.5f, 0.05f, 20, 1}},
      {"the same at another rate and cap", &huge_points, {0, 0, 1e30f, 1}},
      {"a rate that sends the ratings beyond", &plain, {1.5f, 1e37f, 20, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Backtest weekly;
    EXPECT_FALSE(run_backtest(*c.plan, 6, all(10), parameters_at(c.at, 1985), weekly));
    EXPECT_GE(weekly.weeks.size(), 1u);
    std::vector<ModelSums> weeks(6);
    LeanOutput out;
    out.weeks = weeks.data();
    const LeanRun run = run_lean(lean_season(*c.plan, 6, all(10)), c.at, out);
    EXPECT_EQ(run.seasons, 0u);
    EXPECT_EQ(run.weeks, weekly.weeks.size());
    for (std::size_t w = 0; w < run.weeks; ++w) EXPECT_EQ(weeks[w].called, weekly.weeks[w].called);
  }

  // Ratings of 2e38 stay finite through 2001 at rate 0, but have no stored
  // form to roll over into 2002.
  const std::deque<ChainSeason> seasons = loaded_chain(made_up_chain(), 2001, 2003);
  ASSERT_FALSE(HasFailure());
  ChainSettings settings;
  for (int k = 1; k <= 4; ++k) settings.first_ratings[k] = 2e38f;
  for (const LeanPoint& at : {LeanPoint{1.5f, 0, 20, 1}, LeanPoint{1.5f, 0.05f, 20, 1}}) {
    const ChainPointRun whole = run_chain_point(seasons, settings, chain_point(at));
    EXPECT_EQ(run_lean(lean_chain(seasons, settings), at, {}).seasons, whole.seasons.size());
  }
  EXPECT_EQ(run_chain_point(seasons, settings, chain_point({1.5f, 0, 20, 1})).seasons.size(), 1u);
}

// The tuning of a season: on 1, 2 and 7 threads the same table and grid
// CSV; every point's figures those of score_season; and the table the same
// whether or not every point's Brier score was reckoned.
TEST(LeanSeason, TheTuningOfASeasonIsTheSameOnAnyThreadsAndEveryPointIsItsSeasons) {
  RealSeason season;
  load_real(1995, season);
  const int last = season.league.weeks;
  TuneGrid grid;
  grid.home_advantage = {0, 4, 2};
  grid.rate = {0.02, 0.1, 0.04};
  grid.cap = {-10, 30, 10};
  const Tuning one = tune(season.plan, last, all(10), grid, 1);
  ASSERT_EQ(one.points.size(), 3u * 3 * 5);
  for (const GridPoint& p : one.points) {
    const Score whole = score_season(season.plan, last, all(10), p.parameters);
    EXPECT_EQ(p.score.ok, whole.ok);
    EXPECT_EQ(p.score.called, whole.called);
    EXPECT_EQ(p.score.mean_absolute_error, whole.mean_absolute_error);
    EXPECT_EQ(p.score.brier, whole.brier);
  }
  for (const unsigned threads : {2u, 7u}) {
    const Tuning t = tune(season.plan, last, all(10), grid, threads);
    EXPECT_EQ(t.threads_run, threads);
    EXPECT_EQ(tuning_table(t, kRankedPoints), tuning_table(one, kRankedPoints));
    EXPECT_EQ(grid_csv(t), grid_csv(one));
  }
  const Tuning reported =
      tune(season.plan, last, all(10), grid, 3, start_thread, GridBrier::reported_points);
  EXPECT_EQ(tuning_table(reported, kRankedPoints), tuning_table(one, kRankedPoints));
}

// A season's grid with points that overflow in the middle of the season:
// they rank last, and the rolling tuning passes over them from the week
// they stopped.
TEST(LeanSeason, PointsThatOverflowRankLastAndTheRollingTuningPassesOverThem) {
  const SeasonPlan plan = made_up_plan(built_in_league(), varied_points, 8);
  TuneGrid grid;
  grid.home_advantage = {1.5, 1.5, 1};
  grid.rate = {0.05, 1e37, 5e36};
  grid.cap = {20, 20, 1};
  const Tuning t = tune(plan, 8, all(10), grid, 2);
  ASSERT_EQ(t.points.size(), 3u);
  EXPECT_TRUE(t.points[0].score.ok);
  EXPECT_FALSE(t.points[1].score.ok);
  EXPECT_EQ(t.by_error[0], 0);
  EXPECT_EQ(t.by_called[0], 0);
  ASSERT_TRUE(t.rolling.ok);
  for (std::size_t w = 1; w < t.rolling.used.size(); ++w) {
    EXPECT_EQ(t.rolling.used[w].adjustment_rate, 0.05f) << "week " << w + 1;
  }
  EXPECT_NE(grid_csv(t).find("\r\n1.5,5e+36,20,,,\r\n"), std::string::npos) << grid_csv(t);
}

// The tuning of a chain: on 1, 2 and 7 threads the same table and grid
// CSV; each point's seasons those of run_chain_point; the table the same
// whether or not every point's Brier score was reckoned.
TEST(LeanSeason, TheTuningOfAChainIsTheSameOnAnyThreadsAndEveryPointIsItsChain) {
  const std::deque<ChainSeason> seasons = loaded_chain(made_up_chain(), 2001, 2003);
  ASSERT_FALSE(HasFailure());
  ChainSettings settings;
  for (int k = 1; k <= 4; ++k) settings.first_ratings[k] = 10;
  ChainGrid grid;
  grid.model.home_advantage = {0, 3, 1.5};
  grid.model.rate = {0.03, 0.5, 0.2};
  grid.model.cap = {-5, 10, 5};
  grid.carry = {0.5, 1, 0.25};
  for (const TuneBy by : {TuneBy::error, TuneBy::brier, TuneBy::winners}) {
    SCOPED_TRACE(static_cast<int>(by));
    const ChainTuning one = tune_chain(seasons, settings, grid, by, 1);
    ASSERT_EQ(one.points.size(), 3u * 3 * 4 * 3);
    for (const ChainGridPoint& p : one.points) {
      const ChainPointRun whole = run_chain_point(seasons, settings, p.point);
      ASSERT_EQ(p.seasons.size(), whole.seasons.size());
      for (std::size_t n = 0; n < p.seasons.size(); ++n) {
        expect_same_sums(p.seasons[n], whole.seasons[n]);
      }
    }
    for (const unsigned threads : {2u, 7u}) {
      const ChainTuning t = tune_chain(seasons, settings, grid, by, threads);
      EXPECT_EQ(t.threads_run, threads);
      EXPECT_EQ(chain_tuning_table(t), chain_tuning_table(one));
      EXPECT_EQ(chain_grid_csv(t), chain_grid_csv(one));
    }
    const ChainTuning reported =
        tune_chain(seasons, settings, grid, by, 3, start_thread, GridBrier::reported_points);
    EXPECT_EQ(chain_tuning_table(reported), chain_tuning_table(one));
    EXPECT_EQ(reported.best, one.best);
  }
}

}  // namespace
}  // namespace football
