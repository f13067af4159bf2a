// The backtest of many seasons: a made-up chain of three seasons in memory,
// its carried ratings and Elo, the home teams' win share, and its refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "backtest/backtest_options.h"
#include "backtest/baselines.h"
#include "backtest/chain_differences.h"
#include "backtest/forecasts.h"
#include "backtest/margin_fit.h"
#include "backtest/report_text.h"
#include "backtest/season_chain.h"
#include "league/league.h"
#include "league/parameters.h"
#include "made_up_chain.h"
#include "season_data.h"
#include "storage/memory_file_system.h"

namespace football {
namespace {

void put_chain(MemoryFileSystem& files) {
  for (const auto& [name, bytes] : made_up_chain()) files.put(name, bytes);
}

std::deque<ChainSeason> loaded_chain(MemoryFileSystem& files, int first = 2001, int last = 2003) {
  std::deque<ChainSeason> seasons;
  const Status loaded = load_chain(files, first, last, seasons);
  EXPECT_TRUE(loaded.ok()) << loaded.message();
  return seasons;
}

ChainSettings from_ten() {
  ChainSettings settings;
  settings.first_ratings.fill(0);
  for (int k = 1; k <= 4; ++k) settings.first_ratings[static_cast<std::size_t>(k)] = 10;
  return settings;
}

ChainRun chain_run(const std::deque<ChainSeason>& seasons, const ChainSettings& settings) {
  ChainRun run;
  const Status ran = run_chain(seasons, settings, run);
  EXPECT_TRUE(ran.ok()) << ran.message();
  return run;
}

// The first season of a chain is that season backtested alone, for the
// model and for the baselines of one season.
TEST(BacktestSeasons, TheFirstSeasonIsThatSeasonAlone) {
  MemoryFileSystem files;
  put_chain(files);
  const std::deque<ChainSeason> seasons = loaded_chain(files);
  const ChainRun run = chain_run(seasons, from_ten());
  ASSERT_EQ(run.seasons.size(), 3u);
  Backtest alone;
  ASSERT_TRUE(
      run_backtest(seasons[0].plan, 2, from_ten().first_ratings, parameters_for(2001), alone));
  const BaselineRun baselines = run_baselines(alone);
  const SeasonScores& first = run.seasons[0];
  EXPECT_EQ(first.year, 2001);
  const ForecastScore& model = first.of[index(Forecast::model)];
  EXPECT_EQ(model.games, 3);
  EXPECT_EQ(model.called, alone.season.called);
  EXPECT_EQ(model.absolute_error, alone.season.mean_absolute_error);
  EXPECT_EQ(model.favourites, alone.season.favourites);
  EXPECT_EQ(model.covered, alone.season.covered);
  EXPECT_EQ(model.brier, alone.season.brier);
  const std::pair<Forecast, Baseline> pairs[] = {{Forecast::home, Baseline::home},
                                                 {Forecast::record, Baseline::record},
                                                 {Forecast::elo, Baseline::elo}};
  for (const auto& [forecast, baseline] : pairs) {
    const ForecastScore& chained = first.of[index(forecast)];
    EXPECT_EQ(chained.games, baselines.season[index(baseline)].games);
    EXPECT_EQ(chained.called, baselines.season[index(baseline)].called);
    EXPECT_EQ(chained.brier, baselines.season[index(baseline)].brier);
  }
  // The home team is picked certain and lost the third game: its log loss
  // is infinite.
  EXPECT_TRUE(std::isinf(first.of[index(Forecast::home)].log_loss));
}

// Each later season starts from the final ratings of the one before,
// through its teams file's names; a new team at their single-precision
// mean. Its model figures are those of the season run alone from there.
TEST(BacktestSeasons, ALaterSeasonStartsFromTheRatingsTheOneBeforeEndedWith) {
  MemoryFileSystem files;
  put_chain(files);
  const std::deque<ChainSeason> seasons = loaded_chain(files);
  const ChainRun run = chain_run(seasons, from_ten());
  Backtest y2001, y2002;
  ASSERT_TRUE(
      run_backtest(seasons[0].plan, 2, from_ten().first_ratings, parameters_for(2001), y2001));
  const TeamTable& end2001 = y2001.ratings.back();
  // 2002: Ants, Wasps (the Bees of 2001), Cats, Dogs.
  TeamTable start2002{};
  start2002[1] = end2001[1];
  start2002[2] = end2001[2];
  start2002[3] = end2001[3];
  start2002[4] = end2001[4];
  EXPECT_EQ(run.first_ratings[1], start2002);
  ASSERT_TRUE(run_backtest(seasons[1].plan, 2, start2002, parameters_for(2002), y2002));
  const ForecastScore& model2002 = run.seasons[1].of[index(Forecast::model)];
  EXPECT_EQ(model2002.called, y2002.season.called);
  EXPECT_EQ(model2002.absolute_error, y2002.season.mean_absolute_error);
  EXPECT_EQ(model2002.brier, y2002.season.brier);
  // 2003: Ants, Wasps, Elks (new), Cats, Dogs.
  const TeamTable& end2002 = y2002.ratings.back();
  const float mean = (((end2002[1] + end2002[2]) + end2002[3]) + end2002[4]) / 4.0f;
  const TeamTable& start2003 = run.first_ratings[2];
  EXPECT_EQ(start2003[1], end2002[1]);
  EXPECT_EQ(start2003[2], end2002[2]);
  EXPECT_EQ(start2003[3], mean);
  EXPECT_EQ(start2003[4], end2002[3]);
  EXPECT_EQ(start2003[5], end2002[4]);

  ChainSettings given = from_ten();
  given.new_team_rating = -3;
  EXPECT_EQ(chain_run(seasons, given).first_ratings[2][3], -3.0f);
}

// The built-in 1985 into the real 1986, whose teams file names the built-in
// teams (the Colts of 1986 were Indianapolis of 1985).
TEST(BacktestSeasons, TheBuiltInSeasonCarriesIntoTheRealOneAfterIt) {
  MemoryFileSystem files;
  files.put("SCOR1985.CSV", made_up_results_file(built_in_league(), 16, varied_points));
  for (const std::string name : {"TEAM1986.CSV", "SCHD1986.CSV", "SCOR1986.CSV"}) {
    files.put(name, season_data_file(name));
  }
  const std::deque<ChainSeason> seasons = loaded_chain(files, 1985, 1986);
  ASSERT_EQ(seasons.size(), 2u);
  ChainSettings settings;
  for (int k = 1; k <= 28; ++k) settings.first_ratings[static_cast<std::size_t>(k)] = 10;
  const ChainRun run = chain_run(seasons, settings);
  Backtest y1985;
  ASSERT_TRUE(
      run_backtest(seasons[0].plan, 16, settings.first_ratings, parameters_for(1985), y1985));
  const League& y1986 = seasons[1].league;
  for (int k = 1; k <= y1986.team_count(); ++k) {
    const int was = team_named(built_in_league(), y1986.team(k).last_season);
    ASSERT_NE(was, 0) << y1986.team(k).name;
    EXPECT_EQ(run.first_ratings[1][static_cast<std::size_t>(k)],
              y1985.ratings.back()[static_cast<std::size_t>(was)])
        << y1986.team(k).name;
  }
  EXPECT_EQ(run.all.of[index(Forecast::model)].games, 2 * 224);
}

// --carry F moves a carried rating r to r + (1 - F)(m - r), m the mean of
// those carried; a new team stays where it was put.
TEST(BacktestSeasons, TheCarryMovesCarriedRatingsTowardTheirMean) {
  MemoryFileSystem files;
  put_chain(files);
  const std::deque<ChainSeason> seasons = loaded_chain(files);
  const League& y2001 = seasons[0].league;
  const League& y2002 = seasons[1].league;
  const League& y2003 = seasons[2].league;
  const TeamTable end{0, 10, 20, 30, 40};
  struct Case {
    const League* before;
    const League* now;
    float carry;
    std::optional<float> new_team;
    std::vector<float> expected;  // teams 1 to N
  };
  const Case cases[] = {
      {&y2001, &y2002, 1, {}, {10, 20, 30, 40}},
      {&y2001, &y2002, 0.5f, {}, {17.5f, 22.5f, 27.5f, 32.5f}},
      {&y2001, &y2002, 0, {}, {25, 25, 25, 25}},
      // The mean 25 of the four carried, for Elks third, is the new team's.
      {&y2002, &y2003, 0.5f, {}, {17.5f, 22.5f, 25, 27.5f, 32.5f}},
      {&y2002, &y2003, 0.5f, 12, {17.5f, 22.5f, 12, 27.5f, 32.5f}},
  };
  for (const Case& c : cases) {
    ChainSettings settings;
    settings.carry = c.carry;
    settings.new_team_rating = c.new_team;
    TeamTable ratings{};
    ASSERT_TRUE(carried_first_ratings(*c.before, end, *c.now, settings, ratings).ok());
    for (std::size_t k = 1; k <= c.expected.size(); ++k) {
      EXPECT_EQ(ratings[k], c.expected[k - 1]) << c.now->year << " carry " << c.carry << " " << k;
    }
  }
  // In single precision: 0.1 of 1, 2, 3, 5 (mean 2.75) kept.
  ChainSettings settings;
  settings.carry = 0.1f;
  TeamTable ratings{};
  ASSERT_TRUE(carried_first_ratings(y2001, {0, 1, 2, 3, 5}, y2002, settings, ratings).ok());
  const float pull = 1 - 0.1f;
  EXPECT_EQ(ratings[1], 1 + pull * (2.75f - 1));
  EXPECT_EQ(ratings[4], 5 + pull * (2.75f - 5));
  EXPECT_NE(ratings[1], static_cast<float>(1 + 0.9 * 1.75));
}

// Elo carries over, moved toward 1505 by --elo-revert between seasons; a
// new team starts at 1505.
TEST(BacktestSeasons, EloMovesTowardItsMeanBetweenSeasons) {
  MemoryFileSystem files;
  put_chain(files);
  const std::deque<ChainSeason> seasons = loaded_chain(files);
  Backtest y2001;
  ASSERT_TRUE(
      run_backtest(seasons[0].plan, 2, from_ten().first_ratings, parameters_for(2001), y2001));
  const std::vector<double> end2001 = run_baselines(y2001).elo;
  for (const double revert : {1.0 / 3, 0.0, 1.0}) {
    ChainSettings settings = from_ten();
    settings.elo_revert = revert;
    const ChainRun run = chain_run(seasons, settings);
    ASSERT_EQ(run.first_elo.size(), 3u);
    EXPECT_EQ(run.first_elo[0], (std::vector<double>{0, 1500, 1500, 1500, 1500}));
    for (std::size_t k = 1; k <= 4; ++k) {
      EXPECT_EQ(run.first_elo[1][k], end2001[k] + revert * (1505 - end2001[k])) << revert;
    }
    EXPECT_EQ(run.first_elo[2][3], 1505) << "the Elks, new in 2003";
  }
  // The Bees won 17-3 at home after a tie: their Elo went up, the Wasps'
  // with it.
  EXPECT_GT(end2001[2], 1500);
}

// The home teams' win share of all earlier games of the chain, counted as if
// a tie came first: 2001's games are a tie (at 1/2), a win (at 1/2) and a win
// (at 2/3); 2002's a win (at 3/4) and a loss (at 4/5).
TEST(BacktestSeasons, TheHomeWinShareIsOfEveryEarlierGameOfTheChain) {
  MemoryFileSystem files;
  put_chain(files);
  const ChainRun run = chain_run(loaded_chain(files), from_ten());
  const ForecastScore& y2001 = run.seasons[0].of[index(Forecast::home_share)];
  EXPECT_EQ(y2001.games, 3);
  EXPECT_EQ(y2001.called, 2);
  EXPECT_DOUBLE_EQ(y2001.brier, (0 + 0.25 + 1.0 / 9) / 3);
  EXPECT_DOUBLE_EQ(y2001.log_loss, (2 * std::log(2.0) - std::log(2.0 / 3)) / 3);
  const ForecastScore& y2002 = run.seasons[1].of[index(Forecast::home_share)];
  EXPECT_EQ(y2002.games, 2);
  EXPECT_EQ(y2002.called, 1);
  EXPECT_DOUBLE_EQ(y2002.brier, (1.0 / 16 + 16.0 / 25) / 2);
  EXPECT_DOUBLE_EQ(y2002.log_loss, (-std::log(3.0 / 4) - std::log(1.0 / 5)) / 2);
  EXPECT_TRUE(std::isfinite(y2002.log_loss));
  // The chain's: every game, each season's sums added.
  const ForecastScore& all = run.all.of[index(Forecast::home_share)];
  EXPECT_EQ(all.games, 8);
  EXPECT_EQ(all.called, run.seasons[0].of[index(Forecast::home_share)].called +
                            run.seasons[1].of[index(Forecast::home_share)].called +
                            run.seasons[2].of[index(Forecast::home_share)].called);
  EXPECT_DOUBLE_EQ(all.brier, (3 * y2001.brier + 2 * y2002.brier +
                               3 * run.seasons[2].of[index(Forecast::home_share)].brier) /
                                  8);
}

TEST(BacktestSeasons, LogLossIsInfiniteOnlyForACertainMiss) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double p, margin, loss;
  } cases[] = {{1, 3, 0},
               {0, -3, 0},
               {1, -3, inf},
               {0, 3, inf},
               {1, 0, inf},
               {0.5, 0, std::log(2.0)},
               {0.25, 7, -std::log(0.25)}};
  for (const auto& c : cases)
    EXPECT_EQ(log_loss_of(c.p, c.margin), c.loss) << c.p << " " << c.margin;
}

TEST(BacktestSeasons, MissingOrUnfitSeasonsAreRefusedByName) {
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: the file removed
    const char* message;
  };
  const Case cases[] = {
      {"SCOR2002.CSV", nullptr,
       "SCOR2002.CSV: not found: every season of --seasons needs its results file"},
      {"TEAM2003.CSV", nullptr,
       "TEAM2003.CSV: not found: a season other than 1985 needs its teams file"},
      {"SCOR2002.CSV", "week,home,home_points,away,away_points\r\n1,Dogs,24,Ants,20\r\n", nullptr},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    put_chain(files);
    if (c.bytes) {
      files.put(c.name, c.bytes);
    } else {
      files.remove(c.name);
    }
    std::deque<ChainSeason> seasons;
    const Status loaded = load_chain(files, 2001, 2003, seasons);
    ASSERT_FALSE(loaded.ok()) << c.name;
    if (c.message) {
      EXPECT_EQ(loaded.message(), c.message);
    } else {
      // A season not whole does not roll over: its first missing game told.
      EXPECT_NE(loaded.message().find("week 2"), std::string::npos) << loaded.message();
    }
  }

  // A season whose teams file names no season before cannot be carried.
  MemoryFileSystem files;
  put_chain(files);
  files.put("TEAM2002.CSV",
            "team,conference,division,last_season\r\n"
            "Ants,East,East,\r\nWasps,East,East,\r\nCats,West,West,\r\nDogs,West,West,\r\n");
  ChainRun run;
  const Status ran = run_chain(loaded_chain(files), from_ten(), run);
  ASSERT_FALSE(ran.ok());
  EXPECT_EQ(ran.message(),
            "the 2002 season cannot be carried from 2001: its teams file names no team of the "
            "season before");
  // Nor can the built-in season without a TEAM1985.CSV to name its teams
  // of the season before.
  for (const std::string kind : {"TEAM", "SCHD", "SCOR"}) {
    files.put(kind + "1984.CSV", *files.contents(kind + "2001.CSV"));
  }
  files.put("SCOR1985.CSV", made_up_results_file(built_in_league(), 16, varied_points));
  const Status built_in = run_chain(loaded_chain(files, 1984, 1985), from_ten(), run);
  ASSERT_FALSE(built_in.ok());
  EXPECT_EQ(built_in.message(),
            "the 1985 season cannot be carried from 1984: its teams file names no team of the "
            "season before");
  // Alone, as the chain's first, it needs no season before.
  EXPECT_TRUE(run_chain(loaded_chain(files, 2002, 2003), from_ten(), run).ok());
}

TEST(BacktestSeasons, WhatSeasonsTakesAndRefusesOnTheCommandLine) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--seasons", "2001-2003", "--season", "2001", "--first-rating", "1"},
       "give --season YEAR or --seasons FIRST-LAST, not both"},
      {{"--seasons", "2001-2003", "--first-rating", "1", "--through", "2"},
       "--seasons takes no --through: every season runs whole"},
      {{"--seasons", "2001-2003", "--first-rating", "1", "R"},
       "--seasons reads each season's SCORyyyy.CSV in --dir, not 'R'"},
      {{"--seasons", "2001-2003"},
       "--seasons wants --first-rating R or --first-ratings FILE for its first season"},
      {{"--seasons", "2003-2001", "--first-rating", "1"},
       "--seasons wants FIRST-LAST, two years of four digits, the first not after the last "
       "(1978-2014), not '2003-2001'"},
      {{"--seasons", "01-03", "--first-rating", "1"},
       "--seasons wants FIRST-LAST, two years of four digits, the first not after the last "
       "(1978-2014), not '01-03'"},
      {{"--seasons", "2001-2003", "--first-rating", "1", "--carry", "1.5"},
       "--carry wants a number from 0 to 1, not '1.5'"},
      {{"--seasons", "2001-2003", "--first-rating", "1", "--elo-revert", "-0.1"},
       "--elo-revert wants a number from 0 to 1, not '-0.1'"},
      {{"--carry", "0.5", "R"}, "--carry is for --seasons, whose seasons carry their ratings"},
      {{"--elo-revert", "0.5", "R"},
       "--elo-revert is for --seasons, whose seasons carry their Elo"},
  };
  for (const auto& [args, error] : cases) EXPECT_EQ(parse_backtest_options(args).error, error);
  // --new-team-rating goes with the first season's ratings given: it is for
  // the later seasons' new teams.
  const ParsedBacktestOptions parsed = parse_backtest_options(
      {"--seasons=2001-2003", "--first-rating", "1", "--new-team-rating", "4", "--carry", "0.75",
       "--elo-revert", "0.5", "--csv", "c", "--svg", "s", "--html", "h"});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.first_season, 2001);
  EXPECT_EQ(parsed.options.last_season, 2003);
  EXPECT_EQ(parsed.options.carry, 0.75f);
  EXPECT_EQ(parsed.options.elo_revert, 0.5);
  // --season alone still gives its year, and the default is 1985.
  EXPECT_EQ(parse_backtest_options({"--season", "2014", "R"}).options.season, 2014);
  EXPECT_EQ(parse_backtest_options({"R"}).options.season, 1985);
}

// The week sums add up to the chain's scores, and the games just one of the
// model and a baseline called differ by as many as their winners called.
TEST(BacktestSeasons, WeekSumsAddUpToTheChain) {
  MemoryFileSystem files;
  put_chain(files);
  const ChainRun run = chain_run(loaded_chain(files), from_ten());
  ASSERT_EQ(run.season_weeks, (std::vector<std::size_t>{0, 2, 4, 6}));
  ASSERT_EQ(run.week_sums.size(), 6 * kForecasts);
  for (std::size_t f = 0; f < kForecasts; ++f) {
    WeekSums whole;
    for (std::size_t w = 0; w < 6; ++w) {
      const WeekSums& week = run.week_sums[w * kForecasts + f];
      whole.games += week.games;
      whole.called += week.called;
      whole.brier += week.brier;
      whole.infinite += week.infinite;
    }
    const ForecastScore& all = run.all.of[f];
    EXPECT_EQ(whole.games, all.games) << f;
    EXPECT_EQ(whole.called, all.called) << f;
    EXPECT_NEAR(whole.brier / whole.games, all.brier, 1e-12) << f;
    EXPECT_EQ(whole.infinite > 0, std::isinf(all.log_loss)) << f;
    if (f == 0) continue;
    EXPECT_EQ(run.split[f].model - run.split[f].baseline, run.all.of[0].called - all.called) << f;
  }
  // 2001's week 2 has two games.
  EXPECT_EQ(run.week_sums[1 * kForecasts].games, 2);
}

// A made-up chain of 20 seasons of 16 weeks, three games a week, its sums
// set directly: the home team calls `home_less` fewer than the model each
// week, Elo a random 0 to 2 fewer, and Brier the same way; the model's log
// loss is infinite in the first season's week 6 alone.
ChainRun made_up_sums(std::uint64_t seed, int home_less) {
  ChainRun run;
  std::mt19937_64 random(seed);
  for (int season = 0; season < 20; ++season) {
    for (int week = 0; week < 16; ++week) {
      std::array<WeekSums, kForecasts> sums{};
      for (WeekSums& s : sums) s.games = 3;
      WeekSums& model = sums[index(Forecast::model)];
      model.called = 2 + static_cast<int>(random() % 2);
      model.brier = 0.25 * static_cast<double>(random() % 5);
      model.log_loss = 1.5;
      sums[index(Forecast::home)].called = model.called - home_less;
      sums[index(Forecast::home)].brier = model.brier + 0.3;
      sums[index(Forecast::home)].infinite = 1;
      sums[index(Forecast::elo)].called = model.called - static_cast<int>(random() % 3);
      sums[index(Forecast::elo)].brier = model.brier + 0.1 * static_cast<double>(random() % 3);
      sums[index(Forecast::elo)].log_loss = 1.5;
      sums[index(Forecast::record)] = model;
      sums[index(Forecast::home_share)] = model;
      sums[index(Forecast::home_share)].infinite = 3;
      model.infinite = season == 0 && week == 5 ? 1 : 0;
      run.week_sums.insert(run.week_sums.end(), sums.begin(), sums.end());
    }
    run.season_weeks.push_back(run.season_weeks.back() + 16);
    run.seasons.push_back(SeasonScores{1990 + season, {}});
  }
  return run;
}

// The intervals come from the seed alone, hold the difference the weeks
// were made with, and are exactly it where every week differs alike.
TEST(BacktestSeasons, TheBootstrapIntervalsHoldAKnownDifference) {
  const ChainRun run = made_up_sums(7, 1);
  const ChainDifferences d = chain_differences(run);
  EXPECT_EQ(d.games, 20 * 16 * 3);
  const Difference& home = d.of[index(Forecast::home) - 1];
  EXPECT_EQ(home.called, 320);
  EXPECT_EQ(home.called_interval.low, 320);
  EXPECT_EQ(home.called_interval.high, 320);
  EXPECT_NEAR(home.brier, -0.1, 1e-12);
  EXPECT_NEAR(home.brier_interval.low, -0.1, 1e-12);
  EXPECT_NEAR(home.brier_interval.high, -0.1, 1e-12);
  // The model's one infinite week, drawn or not: inf - inf has no value.
  EXPECT_FALSE(home.log_loss_defined);
  EXPECT_FALSE(home.log_loss_interval.defined);
  // Elo: a week's difference is 0, 1 or 2 called, 1 expected; Brier 0.1
  // per week expected, over 3 games.
  const Difference& elo = d.of[index(Forecast::elo) - 1];
  EXPECT_LE(elo.called_interval.low, 320);
  EXPECT_GE(elo.called_interval.high, 320);
  EXPECT_LT(elo.called_interval.low, elo.called_interval.high);
  EXPECT_LE(elo.brier_interval.low, -0.1 / 3);
  EXPECT_GE(elo.brier_interval.high, -0.1 / 3);
  // A resample that leaves out the first season's week 6 has a finite log
  // loss difference from Elo; one that draws it, inf.
  EXPECT_TRUE(elo.log_loss_interval.defined);
  EXPECT_EQ(elo.log_loss, std::numeric_limits<double>::infinity());
  const Difference& record = d.of[index(Forecast::record) - 1];
  EXPECT_EQ(record.called, 0);
  EXPECT_EQ(record.log_loss_interval.low, 0);
  EXPECT_EQ(record.log_loss_interval.high, std::numeric_limits<double>::infinity());

  // The lead through each season: exact where every week differs alike;
  // the last is the whole chain's.
  ASSERT_EQ(d.leads[index(Forecast::home) - 1].size(), 20U);
  for (std::size_t n = 0; n < 20; ++n) {
    const RunningLead& lead = d.leads[index(Forecast::home) - 1][n];
    EXPECT_EQ(lead.year, 1990 + static_cast<int>(n));
    EXPECT_EQ(lead.called, 16 * static_cast<int>(n + 1));
    EXPECT_EQ(lead.interval.low, lead.called);
    EXPECT_EQ(lead.interval.high, lead.called);
  }
  const RunningLead& elo_end = d.leads[index(Forecast::elo) - 1].back();
  EXPECT_EQ(elo_end.called, elo.called);
  EXPECT_EQ(elo_end.interval.low, elo.called_interval.low);
  EXPECT_EQ(elo_end.interval.high, elo.called_interval.high);
  // Elo's lead in the first season is its 16 weeks' own, held by its
  // interval, which widens as seasons add weeks that differ at random.
  const RunningLead& elo_first = d.leads[index(Forecast::elo) - 1].front();
  int first_lead = 0;
  for (std::size_t w = 0; w < 16; ++w) {
    first_lead += run.week_sums[w * kForecasts].called -
                  run.week_sums[w * kForecasts + index(Forecast::elo)].called;
  }
  EXPECT_EQ(elo_first.called, first_lead);
  EXPECT_LE(elo_first.interval.low, first_lead);
  EXPECT_GE(elo_first.interval.high, first_lead);
  EXPECT_LT(elo_first.interval.high - elo_first.interval.low,
            elo_end.interval.high - elo_end.interval.low);

  const ChainDifferences again = chain_differences(run);
  const ChainDifferences other = chain_differences(run, kBootstrapSeed + 1);
  EXPECT_EQ(again.of[index(Forecast::elo) - 1].called_interval.low, elo.called_interval.low);
  EXPECT_EQ(again.of[index(Forecast::elo) - 1].called_interval.high, elo.called_interval.high);
  EXPECT_EQ(again.of[index(Forecast::elo) - 1].brier_interval.low, elo.brier_interval.low);
  const Interval& moved = other.of[index(Forecast::elo) - 1].brier_interval;
  EXPECT_TRUE(moved.low != elo.brier_interval.low || moved.high != elo.brier_interval.high);
}

TEST(BacktestSeasons, TheSignTestIsTheExactBinomial) {
  const struct {
    int k, n;
    double p;
  } cases[] = {{9, 10, 0.021484375},
               {1, 10, 0.021484375},
               {5, 10, 1},
               {0, 0, 1},
               {10, 10, 0.001953125},
               {0, 1, 1},
               {3, 4, 0.625}};
  for (const auto& c : cases) EXPECT_NEAR(sign_test_p(c.k, c.n), c.p, 1e-12) << c.k << " " << c.n;
  // Thousands of games: an even split near 1, an uneven one near 0, and
  // every p in [0, 1].
  EXPECT_NEAR(sign_test_p(4500, 9000), 1, 1e-12);
  EXPECT_GT(sign_test_p(4450, 9000), 0.2);
  EXPECT_LT(sign_test_p(4450, 9000), 0.3);
  for (const int k : {0, 1, 4000, 4400, 4499, 4501, 9000}) {
    const double p = sign_test_p(k, 9000);
    EXPECT_TRUE(std::isfinite(p) && p >= 0 && p <= 1) << k << " " << p;
  }
  EXPECT_EQ(sign_test_p(4400, 9000), sign_test_p(4600, 9000));
}

TEST(BacktestSeasons, TheTableOpensWithASentencePerBaseline) {
  ChainDifferences d;
  d.games = 256;
  d.model_called = 160;
  Difference& of = d.of[0];
  const struct {
    Forecast baseline;
    int called;
    double low, high;
    const char* sentence;
  } cases[] = {
      {Forecast::home, 12, 3, 21,
       "The model called 160 of 256 winners, 12 more than always picking the home team (95% "
       "interval 3 to 21)."},
      {Forecast::record, -4, -9, -1,
       "The model called 160 of 256 winners, 4 fewer than the better record (95% interval -9 to "
       "-1)."},
      {Forecast::elo, 2, -3, 7,
       "The model called 160 of 256 winners, 2 more than Elo (95% interval -3 to 7): no better "
       "than Elo."},
      {Forecast::home_share, 5, 0, 9,
       "The model called 160 of 256 winners, 5 more than the home win share (95% interval 0 to "
       "9): no better than the home win share."},
      {Forecast::home, -1, -5, 3,
       "The model called 160 of 256 winners, 1 fewer than always picking the home team (95% "
       "interval -5 to 3): no better than the rule."},
      {Forecast::elo, 0, -4, 4,
       "The model called 160 of 256 winners, as many as Elo (95% interval -4 to 4): no better "
       "than Elo."},
  };
  for (const auto& c : cases) {
    of.baseline = c.baseline;
    of.called = c.called;
    of.called_interval = {c.low, c.high, true};
    EXPECT_EQ(baseline_sentence(d, of), c.sentence);
  }
}

// Until a fit stands, the calibrated forecast takes the model's own
// probability. 2001's games, predicted 0 (a neutral ground, ratings all
// equal) and 1.5 twice, were a tie and two home wins: every favourite won,
// and 2002's two games leave it so. Its pick at 1/2 is the home team,
// where the model counts a tie predicted 0 as called.
TEST(BacktestSeasons, TheCalibratedModelIsTheModelsOwnUntilAFitStands) {
  MemoryFileSystem files;
  put_chain(files);
  const ChainRun run = chain_run(loaded_chain(files), from_ten());
  ASSERT_EQ(run.week_fits.size(), 6u);
  ASSERT_EQ(run.games.size(), 8u);
  EXPECT_EQ(run.games[0].predicted, 0);
  EXPECT_EQ(run.games[1].predicted, 1.5);
  EXPECT_EQ(run.games[2].predicted, 1.5);
  for (std::size_t w = 0; w < 4; ++w) EXPECT_FALSE(run.week_fits[w]) << "chain week " << w;
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(run.games[i].probability[index(Forecast::model_fit)],
              run.games[i].probability[index(Forecast::model)])
        << i;
  }
  const WeekSums& week1 = run.week_sums[index(Forecast::model_fit)];
  EXPECT_EQ(week1.games, 1);
  EXPECT_EQ(week1.called, 0);
  EXPECT_EQ(week1.brier, 0);
  EXPECT_DOUBLE_EQ(week1.log_loss, std::log(2.0));
  EXPECT_EQ(run.week_sums[index(Forecast::model)].called, 1);
  const ForecastScore& model = run.seasons[0].of[index(Forecast::model)];
  const ForecastScore& fitted = run.seasons[0].of[index(Forecast::model_fit)];
  EXPECT_EQ(fitted.games, 3);
  EXPECT_EQ(fitted.called, 2);
  EXPECT_EQ(model.called, 3);
  EXPECT_EQ(fitted.brier, model.brier);
  EXPECT_EQ(fitted.log_loss, model.log_loss);
  EXPECT_EQ(fitted.absolute_error, 0) << "the error is the model's alone";
  // 2003's first week brings the upset of 2002's week 2: a fit of the five
  // games before, which its three games are given.
  for (std::size_t w = 4; w < 6; ++w) ASSERT_TRUE(run.week_fits[w]) << "chain week " << w;
  for (std::size_t i = 5; i < 8; ++i) {
    const MarginFit& fit = *run.week_fits[i < 7 ? 4 : 5];
    EXPECT_EQ(run.games[i].probability[index(Forecast::model_fit)],
              fitted_probability(fit, run.games[i].predicted))
        << i;
  }
}

// The built-in 1985, scored by `points`, and the real 1986 after it, every
// team of 1985 from 10.
ChainRun chain_1985_1986(const MadeUpPoints& points) {
  MemoryFileSystem files;
  files.put("SCOR1985.CSV", made_up_results_file(built_in_league(), 16, points));
  for (const std::string name : {"TEAM1986.CSV", "SCHD1986.CSV", "SCOR1986.CSV"}) {
    files.put(name, season_data_file(name));
  }
  const std::deque<ChainSeason> seasons = loaded_chain(files, 1985, 1986);
  ChainSettings settings;
  for (int k = 1; k <= 28; ++k) settings.first_ratings[static_cast<std::size_t>(k)] = 10;
  return chain_run(seasons, settings);
}

// The week of the chain a game is in, from 0.
std::size_t chain_week(const ChainRun& run, const ChainGame& g) {
  std::size_t n = 0;
  while (run.seasons[n].year != g.year) ++n;
  return run.season_weeks[n] + static_cast<std::size_t>(g.week - 1);
}

// Each week's fit is the fit of every game of the chain before it, the
// seasons before included, as a fit from nothing finds it.
TEST(BacktestSeasons, TheCalibrationIsFittedOnEveryEarlierGameOfTheChain) {
  const ChainRun run = chain_1985_1986(varied_points);
  ASSERT_EQ(run.seasons.size(), 2u);
  ASSERT_EQ(run.season_weeks[1], 16u);
  std::vector<FitGame> before;
  std::size_t i = 0;
  int checked = 0;
  for (std::size_t w = 0; w < run.week_fits.size(); ++w) {
    const FitOutcome expected = fit_margins(before);
    ASSERT_EQ(expected.fit.has_value(), run.week_fits[w].has_value()) << "chain week " << w;
    if (expected.fit) {
      EXPECT_NEAR(run.week_fits[w]->intercept, expected.fit->intercept, 1e-8) << w;
      EXPECT_NEAR(run.week_fits[w]->slope, expected.fit->slope, 1e-8) << w;
      ++checked;
    }
    for (; i < run.games.size() && chain_week(run, run.games[i]) == w; ++i) {
      const ChainGame& g = run.games[i];
      if (run.week_fits[w]) {
        EXPECT_EQ(g.probability[index(Forecast::model_fit)],
                  fitted_probability(*run.week_fits[w], g.predicted));
      }
      before.push_back({g.predicted, g.home_margin > 0 ? 1 : g.home_margin < 0 ? 0 : 0.5});
    }
  }
  EXPECT_EQ(i, run.games.size());
  // Week 1 has no game before it; every week of 1986 has a fit.
  EXPECT_FALSE(run.week_fits[0]);
  EXPECT_GE(checked, 16 + 1);
}

// A game's outcome changed in week w of 1985 changes no probability in
// weeks 1 to w, nor their fits, and changes the fit of the week after and
// a calibrated probability in it: the last week of 1985 reaches into 1986.
// (The home win share alone is of every earlier game, its week's too.)
TEST(BacktestSeasons, TheCalibrationUsesNoGameOfItsWeekOrLater) {
  const ChainRun base = chain_1985_1986(varied_points);
  for (const int changed : {6, 16}) {
    // The first game of the week, a home win by one point, lost by one.
    ASSERT_EQ(varied_points(changed, 0).first, varied_points(changed, 0).second + 1);
    const ChainRun run = chain_1985_1986([changed](int week, int game) {
      const std::pair<float, float> points = varied_points(week, game);
      if (week != changed || game != 0) return points;
      return std::pair<float, float>{points.second, points.first};
    });
    ASSERT_EQ(run.games.size(), base.games.size());
    const std::size_t next = static_cast<std::size_t>(changed);  // the chain week after, from 0
    bool moved = false;
    for (std::size_t i = 0; i < run.games.size(); ++i) {
      const std::size_t w = chain_week(run, run.games[i]);
      if (w < next) {
        for (std::size_t f = 0; f < kForecasts; ++f) {
          if (f == index(Forecast::home_share)) continue;
          EXPECT_EQ(run.games[i].probability[f], base.games[i].probability[f])
              << "week " << changed << ", game " << i << ", forecast " << f;
        }
      } else if (w == next) {
        moved = moved || run.games[i].probability[index(Forecast::model_fit)] !=
                             base.games[i].probability[index(Forecast::model_fit)];
      }
    }
    EXPECT_TRUE(moved) << changed;
    for (std::size_t w = 0; w < next; ++w) {
      ASSERT_EQ(run.week_fits[w].has_value(), base.week_fits[w].has_value()) << w;
      if (!run.week_fits[w]) continue;
      EXPECT_EQ(run.week_fits[w]->intercept, base.week_fits[w]->intercept) << w;
      EXPECT_EQ(run.week_fits[w]->slope, base.week_fits[w]->slope) << w;
    }
    ASSERT_TRUE(run.week_fits[next] && base.week_fits[next]);
    EXPECT_NE(run.week_fits[next]->slope, base.week_fits[next]->slope) << changed;
  }
}

}  // namespace
}  // namespace football
