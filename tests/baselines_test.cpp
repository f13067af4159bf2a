// The yardsticks beside the model: the baselines' calls and the Elo update
// worked out by hand, the calibration's bins, and the tuning judged on
// weeks it had not seen.

#include "backtest/baselines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backtest/calibration.h"
#include "backtest/forecasts.h"
#include "backtest/report_text.h"
#include "backtest/tune.h"
#include "league/league.h"
#include "league/schedule.h"
#include "plan_of.h"
#include "replay/season_results.h"
#include "season_data.h"
#include "storage/results_file.h"

namespace football {
namespace {

// Elo's probability and update, each worked out by hand from the published
// form with K 20 and home 65.
TEST(EloBaseline, TheUpdateIsThePublishedForm) {
  const EloSettings elo;
  // Equal ratings: 1 / (1 + 10^(-65/400)) = 1 / (1 + 0.687908) = 0.592466.
  EXPECT_NEAR(elo_home_probability(1500, 1500, elo), 0.592466, 1e-6);
  struct Case {
    const char* what;
    double home, away, margin, change;
  };
  const Case cases[] = {
      // A tie: ln(0 + 1) = 0, so nothing moves, whoever was favoured.
      {"a tie", 1500, 1500, 0, 0},
      // Lost by 7, the away side's edge -65: M = ln 8 * 2.2 / 2.135 = 2.142750;
      // 20 * M * (0 - 0.592466) = -25.3901.
      {"a home loss", 1500, 1500, -7, -25.3901},
      // Won by 35 with an edge of 265: p = 0.821341, M = ln 36 * 2.2 / 2.465
      // = 3.198272; 20 * M * (1 - p) = 11.4280.
      {"a favourite's big win", 1600, 1400, 35, 11.4280},
      // An underdog at home wins by 3, its edge -85: p = 0.380059,
      // M = ln 4 * 2.2 / 2.115 = 1.442008; 20 * M * 0.619941 = 17.8792.
      {"an underdog's win", 1450, 1600, 3, 17.8792},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(elo_home_change(c.home, c.away, c.margin, elo), c.change, 1e-4) << c.what;
  }
  // K scales the change, the home advantage moves the probability.
  EloSettings other;
  other.k = 40;
  EXPECT_NEAR(elo_home_change(1500, 1500, -7, other), 2 * -25.3901, 2e-4);
  other.home = 0;
  EXPECT_DOUBLE_EQ(elo_home_probability(1500, 1500, other), 0.5);
}

// Week 1: the home teams win, but for a tie and an away win. Week 2: the
// away teams win every game. The record so far then picks week 1's winner.
TEST(Baselines, AHandCheckedSmallSeason) {
  std::vector<std::pair<float, float>> week1(14, {24, 17});        // home by 7
  week1[0] = {10, 10};                                             // a tie
  week1[1] = {3, 20};                                              // the away team by 17
  const std::vector<std::pair<float, float>> week2(14, {13, 16});  // away by 3
  Backtest b;
  ASSERT_TRUE(run_backtest(plan_of({week1, week2}), 2, all(10), kBuiltInParameters, b));
  const BaselineRun run = run_baselines(b);
  ASSERT_EQ(run.games.size(), 28u);
  const auto& home = run.weeks[index(Baseline::home)];
  const auto& record = run.weeks[index(Baseline::record)];
  ASSERT_EQ(home.size(), 2u);
  ASSERT_EQ(record.size(), 2u);

  // Always home: 12 of week 1, none of week 2. Its Brier: a tie costs
  // (1 - 1/2)^2, a loss 1, a win 0.
  EXPECT_EQ(home[0].called, 12);
  EXPECT_EQ(home[1].called, 0);
  EXPECT_DOUBLE_EQ(home[0].brier, (0.25 + 1) / 14);
  EXPECT_DOUBLE_EQ(home[1].brier, 1);
  EXPECT_EQ(run.season[index(Baseline::home)].called, 12);
  EXPECT_DOUBLE_EQ(run.season[index(Baseline::home)].brier, (0.25 + 1 + 14) / 28);

  // In week 1 nobody has a record: every tie goes to the home team.
  EXPECT_EQ(record[0].called, 12);
  // Week 1's winners: the home teams but for game 1's tie (both half a win)
  // and game 2 (its away team).
  const std::vector<Fixture> first = week_fixtures(built_in_league(), 1);
  std::vector<double> share(kBuiltInTeams + 1, 0);
  for (size_t i = 0; i < first.size(); ++i) {
    const double home_won = i == 0 ? 0.5 : i == 1 ? 0 : 1;
    share[static_cast<size_t>(first[i].home())] = home_won;
    share[static_cast<size_t>(first[i].away())] = 1 - home_won;
  }
  int away_picked = 0;
  const std::vector<Fixture> second = week_fixtures(built_in_league(), 2);
  for (size_t i = 0; i < second.size(); ++i) {
    const BaselineCall& c = run.games[14 + i][index(Baseline::record)];
    const bool away_better =
        share[static_cast<size_t>(second[i].away())] > share[static_cast<size_t>(second[i].home())];
    EXPECT_EQ(c.home_picked, !away_better) << "week 2 game " << i + 1;
    EXPECT_EQ(c.called, away_better) << "week 2 game " << i + 1;  // the away teams won
    away_picked += away_better ? 1 : 0;
  }
  ASSERT_GT(away_picked, 0);  // the season shows the rule at work
  EXPECT_EQ(record[1].called, away_picked);

  // Elo: every team at 1500 in week 1, so every home team is favoured by the
  // home advantage alone; the ratings stay a zero sum.
  for (size_t i = 0; i < 14; ++i) {
    EXPECT_NEAR(run.games[i][index(Baseline::elo)].probability, 0.592466, 1e-6);
    EXPECT_TRUE(run.games[i][index(Baseline::elo)].home_picked);
  }
  EXPECT_EQ(run.weeks[index(Baseline::elo)][0].called, 12);
  double sum = 0;
  for (int k = 1; k <= kBuiltInTeams; ++k) sum += run.elo[static_cast<size_t>(k)];
  EXPECT_NEAR(sum, 1500.0 * kBuiltInTeams, 1e-9);
  // Game 1's tie moved neither team; game 2's home team lost as in the
  // hand-checked case above, by 17 instead of 7, before week 2 moved it again.
  EXPECT_NE(run.elo[static_cast<size_t>(first[1].home())], 1500);

  // Each season figure is the sum of its weeks.
  for (const Baseline base : kBaselines) {
    const auto n = index(base);
    EXPECT_EQ(run.season[n].games, 28);
    EXPECT_EQ(run.season[n].called, run.weeks[n][0].called + run.weeks[n][1].called);
    EXPECT_NEAR(run.season[n].brier, (run.weeks[n][0].brier + run.weeks[n][1].brier) / 2, 1e-12);
  }
}

// The baselines keep a record and an Elo rating for each of the league's
// teams: one past the built-in 28 too, and a team without a game keeps the
// rating it started from.
TEST(Baselines, EachTeamOfTheLeagueHasItsOwnEloAndRecord) {
  const League league = season_data_league(2014);
  Backtest b;
  b.league = &league;
  GameForecast first;  // team 31 beats team 32 at home
  first.week = 1;
  first.home = 31;
  first.away = 32;
  first.actual = 10;
  GameForecast second = first;  // then loses at home to team 30
  second.week = 2;
  second.away = 30;
  second.actual = -3;
  b.games = {first, second};
  const BaselineRun run = run_baselines(b);
  ASSERT_EQ(run.elo.size(), 33u);
  EXPECT_LT(run.elo[32], 1500);
  EXPECT_GT(run.elo[30], 1500);
  for (int k = 1; k <= 29; ++k) EXPECT_EQ(run.elo[static_cast<size_t>(k)], 1500) << k;
  // Team 31 has won its one game, team 30 has none: the better record
  // picks team 31 at home, and misses.
  const BaselineCall& pick = run.games[1][index(Baseline::record)];
  EXPECT_TRUE(pick.home_picked);
  EXPECT_FALSE(pick.called);
}

// The table puts each baseline's figures in its own column, and its
// calibration rows count every game, the model's and Elo's.
TEST(Baselines, TheTableShowsEachInItsColumn) {
  std::vector<std::pair<float, float>> week1(14, {24, 17});
  week1[1] = {3, 20};
  const std::vector<std::pair<float, float>> week2(14, {13, 16});
  Backtest b;
  ASSERT_TRUE(run_backtest(plan_of({week1, week2}), 2, all(10), kBuiltInParameters, b));
  const BaselineRun run = run_baselines(b);
  const std::string table = baselines_table(b, run);
  std::istringstream lines(table);
  int calibrated[2] = {0, 0};
  bool season_seen = false;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    std::istringstream cells(line);
    std::string first;
    cells >> first;
    if (first == "season") {
      int model = 0, home = 0, record = 0, elo = 0;
      cells >> model >> home >> record >> elo;
      EXPECT_EQ(model, b.season.called);
      EXPECT_EQ(home, run.season[index(Baseline::home)].called);
      EXPECT_EQ(record, run.season[index(Baseline::record)].called);
      EXPECT_EQ(elo, run.season[index(Baseline::elo)].called);
      season_seen = true;
    }
    if (first.size() > 1 && first.back() == '%' && first.find('-') != std::string::npos) {
      std::string forecast, won;
      int games = 0;
      cells >> games >> forecast >> won;
      calibrated[0] += games;
      cells >> games;
      calibrated[1] += games;
    }
  }
  EXPECT_TRUE(season_seen) << table;
  EXPECT_EQ(calibrated[0], 28);
  EXPECT_EQ(calibrated[1], 28);
}

TEST(Calibration, EveryGameFallsInOneBinByItsLabel) {
  struct Case {
    double probability;
    size_t bin;
  };
  const Case cases[] = {{0, 0},    {0.0999, 0}, {0.1, 1}, {0.3, 3}, {0.7, 7},
                        {0.55, 5}, {0.8999, 8}, {0.9, 9}, {1, 9},   {0.592466, 5}};
  for (const Case& c : cases) {
    const Calibration bins = calibrate({c.probability}, {3});
    for (size_t b = 0; b < bins.size(); ++b) {
      EXPECT_EQ(bins[b].games, b == c.bin ? 1 : 0) << c.probability << " bin " << b;
    }
  }
  // The share won counts a tie half; the forecast is the bin's mean.
  const Calibration bins = calibrate({0.61, 0.63, 0.65, 0.67, 0.12}, {7, -3, 0, 1, -10});
  EXPECT_EQ(bins[6].games, 4);
  EXPECT_DOUBLE_EQ(bins[6].won, 2.5 / 4);
  EXPECT_DOUBLE_EQ(bins[6].forecast, (0.61 + 0.63 + 0.65 + 0.67) / 4);
  EXPECT_EQ(bins[1].games, 1);
  EXPECT_DOUBLE_EQ(bins[1].won, 0);
  EXPECT_EQ(bins[6].low, 0.6);
  EXPECT_EQ(bins[6].high, 0.7);

  // Over a season, the model's and Elo's bins together count every game.
  std::vector<std::vector<std::pair<float, float>>> weeks;
  for (int w = 1; w <= 6; ++w) {
    std::vector<std::pair<float, float>> week;
    for (int i = 0; i < 14; ++i) {
      week.push_back({static_cast<float>((w * 7 + i * 11) % 38), static_cast<float>((i * 5) % 31)});
    }
    weeks.push_back(week);
  }
  Backtest b;
  ASSERT_TRUE(run_backtest(plan_of(weeks), 6, all(10), kBuiltInParameters, b));
  const BaselineRun run = run_baselines(b);
  std::vector<double> model, elo, margins;
  for (size_t i = 0; i < b.games.size(); ++i) {
    model.push_back(b.games[i].probability);
    elo.push_back(run.games[i][index(Baseline::elo)].probability);
    margins.push_back(b.games[i].actual);
  }
  for (const auto* probabilities : {&model, &elo}) {
    const Calibration season = calibrate(*probabilities, margins);
    int games = 0;
    for (const CalibrationBin& bin : season) games += bin.games;
    EXPECT_EQ(games, 6 * 14);
  }
}

// Weeks 1 to 6 the home teams win every game by 7, weeks 7 to 16 they lose
// every game by 7. On a grid of home advantages 0, 3.5 and 7, the weeks
// before 7 make 7 the best; after enough weeks of home losses the weeks
// before make 0 the best, which in-sample tuning over the whole season never
// shows week by week.
TEST(RollingTuning, EachWeekUsesTheBestOfTheWeeksBeforeIt) {
  std::vector<std::vector<std::pair<float, float>>> weeks;
  for (int w = 1; w <= kBuiltInWeeks; ++w) {
    weeks.push_back(std::vector<std::pair<float, float>>(
        14, w <= 6 ? std::pair<float, float>{24, 17} : std::pair<float, float>{17, 24}));
  }
  const SeasonPlan plan = plan_of(weeks);
  TuneGrid grid;
  grid.home_advantage = {0, 7, 3.5};
  grid.rate = {0.05, 0.05, 1};
  grid.cap = {20, 20, 1};
  const Tuning t = tune(plan, kBuiltInWeeks, all(10), grid, 2);
  const RollingTuning& r = t.rolling;
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.used.size(), static_cast<size_t>(kBuiltInWeeks));
  ASSERT_EQ(r.predictions.weeks.size(), static_cast<size_t>(kBuiltInWeeks));
  EXPECT_EQ(r.used[0].home_advantage, kBuiltInParameters.home_advantage);
  for (int w = 2; w <= 7; ++w) EXPECT_EQ(r.used[w - 1].home_advantage, 7) << "week " << w;
  EXPECT_EQ(r.used[kBuiltInWeeks - 1].home_advantage, 0);
  std::set<float> used;
  for (const Parameters& p : r.used) used.insert(p.home_advantage);
  EXPECT_GE(used.size(), 3u);  // the built-in 1.5, then 7, then lower

  // Week w's point is the best on weeks 1 to w - 1 alone, not on week w.
  for (int w = 2; w <= kBuiltInWeeks; ++w) {
    double lowest = 0;
    float best_home = -1;
    for (const float h : {0.0f, 3.5f, 7.0f}) {
      Parameters p = r.used[w - 1];
      p.home_advantage = h;
      Backtest before;
      ASSERT_TRUE(run_backtest(plan, w - 1, all(10), p, before));
      if (best_home < 0 || before.season.mean_absolute_error < lowest - 1e-9) {
        lowest = before.season.mean_absolute_error;
        best_home = h;
      }
    }
    EXPECT_EQ(r.used[w - 1].home_advantage, best_home) << "week " << w;
  }

  // Each week's forecasts are those of a season rebuilt with that week's
  // point, and the season's figures are its weeks'.
  int called = 0;
  for (int w = 1; w <= kBuiltInWeeks; ++w) {
    Backtest alone;
    ASSERT_TRUE(run_backtest(plan, w, all(10), r.used[w - 1], alone));
    const Figures& rolled = r.predictions.weeks[w - 1];
    EXPECT_EQ(rolled.called, alone.weeks.back().called) << "week " << w;
    EXPECT_EQ(rolled.mean_absolute_error, alone.weeks.back().mean_absolute_error) << "week " << w;
    for (size_t i = 0; i < 14; ++i) {
      EXPECT_EQ(r.predictions.games[(w - 1) * 14 + i].predicted,
                alone.games[(w - 1) * 14 + i].predicted);
    }
    called += rolled.called;
  }
  EXPECT_EQ(r.predictions.season.called, called);
  EXPECT_EQ(r.predictions.season.games, kBuiltInWeeks * 14);
  EXPECT_EQ(r.predictions.games.size(), static_cast<size_t>(kBuiltInWeeks * 14));
  // The point best in sample did better on the season than the rolling
  // choice could: it saw the weeks it is judged on.
  const Score& best = t.points[static_cast<size_t>(t.by_error[0])].score;
  EXPECT_LT(best.mean_absolute_error, r.predictions.season.mean_absolute_error);
}

}  // namespace
}  // namespace football
