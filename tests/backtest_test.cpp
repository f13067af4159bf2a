/*
 * Checks the season replay, its parameter tuning, its baselines and the command-line options that
 * steer them. Most replay tests build a plan, from results files typed week by week into an
 * in-memory file system or from made-up scores, then run it through a chosen week and compare the
 * forecasts, weekly figures and ratings with another source: the weekly reports, hand arithmetic,
 * a second replay or the league's schedule. The tuning tests replay a grid of parameters and hold
 * its scores to single replays and to runs on other thread counts. The option tests feed argument
 * lists to the parser and compare values and error texts exactly.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "backtest/backtest_options.h"
#include "backtest/baselines.h"
#include "backtest/forecasts.h"
#include "backtest/tune.h"
#include "data_files.h"
#include "league/league.h"
#include "league/schedule.h"
#include "memory_run.h"
#include "plan_of.h"
#include "replay/season_results.h"
#include "season_data.h"
#include "season_script.h"
#include "storage/memory_file_system.h"
#include "storage/ratings_file.h"
#include "storage/results_file.h"

namespace football {
namespace {

// Turns the bytes of a results file into a plan in two steps, rows first and then the season. The
// checks are EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. A failed step therefore marks the test failed but still hands back
// whatever plan there is.
SeasonPlan plan_of_file(const std::string& bytes) {
  std::vector<ResultRow> rows;
  EXPECT_TRUE(read_results(bytes, "T.CSV", built_in_league(), rows).ok());
  SeasonPlan plan;
  EXPECT_TRUE(plan_season(rows, "T.CSV", built_in_league(), plan).ok());
  return plan;
}

// Over a whole typed season, the winners called each week are those behind
// the percentage of the week's results report.
TEST(Backtest, DefaultFiguresAreThoseOfTheWeeklyReports) {
  // One file system serves all the weeks, so each run finds the files the earlier ones left. A
  // fresh one per week would lose the season so far.
  MemoryFileSystem typed;
  std::vector<std::string> shown;
  for (int week = 1; week <= kBuiltInWeeks; ++week) {
    const MemoryRun run = run_in_memory(week_script(week_options(week, week == 1)), typed);
    ASSERT_EQ(run.status, kExitNormal);
    // Cuts the number out of the report line: from the start of the line that holds the phrase up
    // to the phrase itself, less its leading blanks. Were the phrase on the first line, rfind
    // would give npos, and adding 1 wraps that to 0, still the right start.
    const size_t at = run.transcript.find(" % correct for week");
    const size_t line = run.transcript.rfind('\n', at) + 1;
    std::string percent = run.transcript.substr(line, at - line);
    shown.push_back(percent.substr(percent.find_first_not_of(' ')));
  }
  Backtest b;
  ASSERT_TRUE(run_backtest(plan_of_file(*typed.contents(kResultsName)), kBuiltInWeeks, all(10),
                           kBuiltInParameters, b));
  ASSERT_EQ(b.weeks.size(), static_cast<size_t>(kBuiltInWeeks));
  int season = 0;
  for (int week = 1; week <= kBuiltInWeeks; ++week) {
    const Figures& f = b.weeks[week - 1];
    char percent[16];
    // The percentage is compared as text, so it must round as the report does: 9 winners called of
    // 14 is 64.2857, printed as 64.29. The longest value, 100.00, fits the buffer easily.
    std::snprintf(percent, sizeof percent, "%.2f", static_cast<float>(f.called) * 100.0f / 14.0f);
    EXPECT_EQ(percent, shown[week - 1]) << "week " << week;
    EXPECT_EQ(f.games, 14);
    season += f.called;
  }
  EXPECT_EQ(b.season.called, season);
  EXPECT_EQ(b.season.games, 224);
  // The ratings after the last week are those the season saves for the next.
  TeamTable saved{};
  // The backtest started from the bytes of the results file alone, so equal tables here mean that
  // replaying them moves the ratings just as the typed weeks did.
  decode_ratings_record(*typed.contents(kNextRatingsName), 1, kBuiltInTeams, saved);
  EXPECT_EQ(b.ratings.back(), saved);
}

// Sends the values through the option parser instead of setting them directly, so that a decimal
// read even slightly off the built-in constant would show up in the predictions.
TEST(Backtest, TheBuiltInValuesGivenAsWhatIfGiveTheDefaultFigures) {
  // The lambda runs at once and returns the file's contents as its own string, so the bytes
  // outlive the file system local to it.
  const SeasonPlan plan = plan_of_file([] {
    MemoryFileSystem typed;
    for (int week = 1; week <= 6; ++week) {
      EXPECT_EQ(run_in_memory(week_script(week_options(week, week == 1)), typed).status, 0);
    }
    return *typed.contents(kResultsName);
  }());
  // The last argument, R, fills the place of the results file, without which the parser reports an
  // error. The replay below takes its games from the plan instead.
  const BacktestOptions o =
      parse_backtest_options({"--home-advantage", "1.5", "--rate", "0.05", "--cap", "20", "R"})
          .options;
  Parameters p;
  p.home_advantage = *o.home_advantage;
  p.adjustment_rate = *o.rate;
  p.margin_limit = *o.cap;
  Backtest what_if, builtin;
  ASSERT_TRUE(run_backtest(plan, 6, all(10), p, what_if));
  ASSERT_TRUE(run_backtest(plan, 6, all(10), kBuiltInParameters, builtin));
  ASSERT_EQ(what_if.games.size(), builtin.games.size());
  for (size_t i = 0; i < builtin.games.size(); ++i) {
    // Comparing the bit patterns is stricter than comparing the floats, which would let 0 and -0
    // pass as equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(what_if.games[i].predicted),
              std::bit_cast<uint32_t>(builtin.games[i].predicted));
  }
  EXPECT_EQ(what_if.season.called, builtin.season.called);
  EXPECT_EQ(what_if.season.mean_absolute_error, builtin.season.mean_absolute_error);
  EXPECT_EQ(what_if.season.brier, builtin.season.brier);

  // Another home advantage changes the predictions.
  p.home_advantage = 3;
  // Only the home advantage has changed in p. The rate and the cap are still the parsed ones, so
  // the difference in error comes from that one value.
  Backtest other;
  ASSERT_TRUE(run_backtest(plan, 6, all(10), p, other));
  EXPECT_NE(other.season.mean_absolute_error, builtin.season.mean_absolute_error);
}

// Week one from equal ratings: every home team is favoured by the home
// advantage, 1.5, and the error, the cover and the probability can be
// worked out by hand.
TEST(Backtest, AHandCheckedWeek) {
  // Each pair is the home score, then the away score. The value 21.5 is exact in a float, so the
  // ten games left at the default miss the forecast by exactly 0 and add nothing to the error
  // sums.
  std::vector<std::pair<float, float>> week1(14, {21.5f, 20});  // home by 1.5: a push
  week1[0] = {24, 21};  // home by 3: error 1.5, called, covered
  week1[1] = {21, 20};  // home by 1: error 0.5, called, not covered
  week1[2] = {10, 17};  // home loses by 7: error 8.5, not called
  week1[3] = {13, 13};  // a tie: error 1.5, not called, outcome 1/2
  std::vector<std::pair<float, float>> week2(14, {20, 20});
  Backtest b;
  ASSERT_TRUE(run_backtest(plan_of({week1, week2}), 2, all(0), kBuiltInParameters, b));
  const Figures& f = b.weeks[0];
  EXPECT_EQ(f.games, 14);
  // Every game counts as having a favourite, though the ratings are equal, because the home
  // advantage alone sets the teams apart.
  EXPECT_EQ(f.favourites, 14);
  EXPECT_EQ(f.called, 12);  // all but the loss and the tie
  // Covering means winning by more than the forecast 1.5. Only the win by 3 does so; the win by 1
  // falls short and the ten pushes do not count.
  EXPECT_EQ(f.covered, 1);
  // The four misses add up to 12, and the mean is over all 14 games, pushes included: 12 / 14,
  // about 0.857.
  EXPECT_DOUBLE_EQ(f.mean_absolute_error, (1.5 + 0.5 + 8.5 + 1.5) / 14);
  // P(home wins) = Phi(1.5 / 13.5) = Phi(0.1111) = 0.544236...
  const double p = b.games[0].probability;
  EXPECT_NEAR(p, 0.544236, 1e-6);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(b.games[i].probability, p);
  // Twelve home wins (the pushes are home wins too), a loss and a tie.
  EXPECT_NEAR(f.brier, (12 * (p - 1) * (p - 1) + p * p + (p - 0.5) * (p - 0.5)) / 14, 1e-12);
  // Week two's spread is fitted on week one's 14 errors.
  EXPECT_DOUBLE_EQ(f.margin_spread, kPriorMarginSpread);
  // The squares add up to 77, and 77 / 14 is 5.5, whose root is about 2.345. The spread is taken
  // about zero and divided by the full count, with no mean subtracted. Week two's own errors play
  // no part in it.
  EXPECT_DOUBLE_EQ(b.weeks[1].margin_spread,
                   std::sqrt((1.5 * 1.5 + 0.5 * 0.5 + 8.5 * 8.5 + 1.5 * 1.5) / 14));
}

// Ties the grid's scores to the plain replay: a point's score must be exactly what a run with its
// parameters gives, however many threads shared the work.
TEST(Backtest, TheTuningsBestPointReplayedAloneGivesWhatTheGridClaims) {
  const SeasonPlan plan = plan_of_file([] {
    MemoryFileSystem typed;
    for (int week = 1; week <= 8; ++week) {
      EXPECT_EQ(run_in_memory(week_script(week_options(week, week == 1)), typed).status, 0);
    }
    return *typed.contents(kResultsName);
  }());
  TuneGrid grid;
  // Each axis is from, to and step, with both ends included: 0 to 3 by 0.5 is 7 values, 0.02 to
  // 0.1 by 0.02 is 5, and 10 to 30 by 10 is 3, so the grid has 105 points.
  grid.home_advantage = {0, 3, 0.5};
  grid.rate = {0.02, 0.1, 0.02};
  grid.cap = {10, 30, 10};
  const Tuning one = tune(plan, 8, all(10), grid, 1);
  const Tuning four = tune(plan, 8, all(10), grid, 4);
  ASSERT_EQ(one.points.size(), 7u * 5u * 3u);
  // These are whole rankings, held as indexes into the points with the best first. Winners called
  // is a small whole number that many points can share, so the order among equals must not depend
  // on which thread finished first.
  EXPECT_EQ(one.by_error, four.by_error);
  EXPECT_EQ(one.by_called, four.by_called);

  for (const int best : {one.by_error[0], one.by_called[0]}) {
    const GridPoint& point = one.points[static_cast<size_t>(best)];
    Backtest alone;
    ASSERT_TRUE(run_backtest(plan, 8, all(10), point.parameters, alone));
    EXPECT_EQ(alone.season.called, point.score.called);
    EXPECT_EQ(alone.season.mean_absolute_error, point.score.mean_absolute_error);
  }
  // No point may beat the head of either ranking: none has a lower error than the first by error,
  // and none calls more winners than the first by called.
  for (const GridPoint& p : one.points) {
    EXPECT_GE(p.score.mean_absolute_error,
              one.points[static_cast<size_t>(one.by_error[0])].score.mean_absolute_error);
    EXPECT_LE(p.score.called, one.points[static_cast<size_t>(one.by_called[0])].score.called);
  }
  // The built-in point is on this grid: its rank is its place there.
  Backtest builtin;
  ASSERT_TRUE(run_backtest(plan, 8, all(10), kBuiltInParameters, builtin));
  EXPECT_EQ(one.builtin.mean_absolute_error, builtin.season.mean_absolute_error);
  // The rank is one more than the number of points with a strictly lower error. Points that tie do
  // not push it down, and with none better it is 1.
  int better = 0;
  for (const GridPoint& p : one.points) {
    better += p.score.mean_absolute_error < builtin.season.mean_absolute_error ? 1 : 0;
  }
  EXPECT_EQ(one.builtin_rank_by_error, better + 1);
}

// When the system starts only some of the threads, or none, those that
// started share the grid, the calling thread among them, and the tuning is
// the same as on one thread.
TEST(Backtest, TheTuningIsTheSameWhenThreadsCannotStart) {
  const SeasonPlan plan = plan_of_file([] {
    MemoryFileSystem typed;
    for (int week = 1; week <= 3; ++week) {
      EXPECT_EQ(run_in_memory(week_script(week_options(week, week == 1)), typed).status, 0);
    }
    return *typed.contents(kResultsName);
  }());
  TuneGrid grid;
  // The axes have 4, 3 and 2 values, so 24 points are shared out.
  grid.home_advantage = {0, 3, 1};
  grid.rate = {0.02, 0.06, 0.02};
  grid.cap = {10, 20, 10};
  const Tuning one = tune(plan, 3, all(10), grid, 1);
  EXPECT_EQ(one.threads_run, 1u);
  for (const unsigned started : {0u, 1u, 2u}) {
    SCOPED_TRACE(started);
    unsigned asked = 0;
    const StartThread start_some = [&](std::function<void()> work) {
      // Throws the error std::thread itself gives when the system has no thread to spare, on the
      // request after `started` successes. Only that one request fails: later ones would succeed.
      // With 0 or 1 started, the thread count below therefore also shows that the tuning stops
      // asking after the first failure.
      if (asked++ == started) throw std::system_error(EAGAIN, std::generic_category());
      return std::thread(std::move(work));
    };
    const Tuning t = tune(plan, 3, all(10), grid, 4, start_some);
    EXPECT_EQ(t.threads_wanted, 4u);
    // The calling thread works too, hence the one added: even when no thread starts, one runs the
    // whole grid.
    EXPECT_EQ(t.threads_run, started + 1);
    ASSERT_EQ(t.points.size(), one.points.size());
    for (size_t i = 0; i < t.points.size(); ++i) {
      EXPECT_EQ(t.points[i].score.mean_absolute_error, one.points[i].score.mean_absolute_error);
      EXPECT_EQ(t.points[i].score.called, one.points[i].score.called);
    }
    EXPECT_EQ(t.by_error, one.by_error);
    EXPECT_EQ(t.by_called, one.by_called);
  }
}

// Each real season through its own league: every week's games are those
// its schedule lists, a bye week's fewer, and a team without a game keeps
// its rating through the week.
TEST(Backtest, EachSeasonRunsTheGamesOfItsOwnSchedule) {
  // Each team plays 16 games and each game has two teams, so the games are teams times 8: 28 teams
  // give 224, 30 give 240 and 32 give 256.
  const struct {
    int year;
    int teams;
    int games;
    bool byes;
  } cases[] = {{1986, 28, 224, false}, {1995, 30, 240, true}, {2014, 32, 256, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    const League league = season_data_league(c.year);
    ASSERT_EQ(league.team_count(), c.teams);
    Backtest b;
    ASSERT_TRUE(
        run_backtest(made_up_plan(league), league.weeks, all(10), parameters_for(c.year), b));
    // The backtest points at the caller's league and holds no copy of its own, so the league has
    // to outlive it.
    EXPECT_EQ(b.league, &league);
    EXPECT_EQ(b.season.games, c.games);
    ASSERT_EQ(b.games.size(), static_cast<size_t>(c.games));
    ASSERT_EQ(b.weeks.size(), static_cast<size_t>(league.weeks));
    bool short_week = false;
    for (int week = 1; week <= league.weeks; ++week) {
      const int fixtures = static_cast<int>(week_fixtures(league, week).size());
      EXPECT_EQ(b.weeks[week - 1].games, fixtures) << "week " << week;
      // With every team playing, a week has half as many games as teams, 16 for 32 teams. Fewer
      // means that some team has a bye.
      short_week = short_week || fixtures < c.teams / 2;
      for (int k = 1; k <= c.teams; ++k) {
        // A schedule entry of 0 is a week without a game. Entry `week` of the ratings is the table
        // after that week and entry 0 the starting one, so the pair compared is after and before.
        // Teams count from 1.
        if (league.schedule[k][week] == 0) {
          EXPECT_EQ(b.ratings[week][k], b.ratings[week - 1][k]) << "team " << k << " week " << week;
        } else {
          EXPECT_NE(b.ratings[week][k], b.ratings[week - 1][k]) << "team " << k << " week " << week;
        }
      }
    }
    EXPECT_EQ(short_week, c.byes);
    const BaselineRun baselines = run_baselines(b);
    // One slot more than there are teams, since the team number is the index and slot 0 belongs to
    // none.
    EXPECT_EQ(baselines.elo.size(), static_cast<size_t>(c.teams) + 1);
    for (const Baseline base : kBaselines) EXPECT_EQ(baselines.season[index(base)].games, c.games);
  }
}

// A game at a neutral ground is forecast without the home advantage: the
// same game made a home game is forecast the home advantage higher, and
// every other game the same.
TEST(Backtest, ANeutralGroundGivesNoHomeAdvantage) {
  const League neutral = season_data_league(2014);
  League at_home = neutral;
  constexpr int kWeek = 4;
  int home = 0;
  for (int k = 1; k <= neutral.team_count(); ++k) {
    // A positive schedule entry marks the home side, so of the two teams in the game this picks
    // the one listed as home. The flag is then cleared for every team that week, and other weeks
    // keep theirs.
    if (neutral.neutral[k][kWeek] && neutral.schedule[k][kWeek] > 0) home = k;
    at_home.neutral[k][kWeek] = false;
  }
  ASSERT_NE(home, 0);
  Backtest a, b;
  // Both replays stop at the changed week. The game's forecast differs between them, so ratings
  // after it may differ too, and later games could no longer be expected to match.
  ASSERT_TRUE(run_backtest(made_up_plan(neutral), kWeek, all(10), parameters_for(2014), a));
  ASSERT_TRUE(run_backtest(made_up_plan(at_home), kWeek, all(10), parameters_for(2014), b));
  ASSERT_EQ(a.games.size(), b.games.size());
  int neutral_games = 0;
  for (size_t i = 0; i < a.games.size(); ++i) {
    const GameForecast& g = a.games[i];
    if (g.week == kWeek && g.home == home) {
      ++neutral_games;
      const TeamTable& before = a.ratings[kWeek - 1];
      EXPECT_FLOAT_EQ(g.predicted, before[g.home] - before[g.away]);
      // The replays use the 2014 parameters while the difference is held to the built-in home
      // advantage, so this check relies on the two being equal. The tolerance allows for rounding
      // in the float subtraction.
      EXPECT_NEAR(b.games[i].predicted - g.predicted, kBuiltInParameters.home_advantage, 1e-4);
      EXPECT_GT(b.games[i].probability, g.probability);
    } else {
      EXPECT_EQ(b.games[i].predicted, g.predicted) << i;
    }
  }
  // Guards against the loop passing without ever meeting the neutral game, or meeting more than
  // one.
  EXPECT_EQ(neutral_games, 1);
}

// --through names a week of the season's own league.
TEST(BacktestOptions, ThroughIsAWeekOfTheSeason) {
  League seventeen = built_in_league();
  seventeen.weeks = 17;
  const struct {
    const char* through;
    const League* league;
    int week;  // 0: refused with `error`
    const char* error;
  } cases[] = {
      {"16", &built_in_league(), 16, ""},
      {"0016", &built_in_league(), 16, ""},
      {"17", &built_in_league(), 0, "--through wants a week from 1 to 16"},
      {"0", &built_in_league(), 0, "--through wants a week from 1 to 16"},
      {"", &built_in_league(), 0, "--through wants a week from 1 to 16"},
      {"17", &seventeen, 17, ""},
      {"18", &seventeen, 0, "--through wants a week from 1 to 17"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.through);
    ParsedBacktestOptions parsed =
        parse_backtest_options({"--season=2014", std::string("--through=") + c.through, "R"});
    // Parsing accepts even a bad week. The league is not known until the check below, which is
    // where the range is applied.
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.season, 2014);
    // The check also writes the week into the options, so they are passed as a variable and read
    // again afterwards. A refused week leaves 0 there.
    EXPECT_EQ(check_backtest_options(parsed.options, *c.league), c.error);
    EXPECT_EQ(parsed.options.through, c.week);
  }
  BacktestOptions plain = parse_backtest_options({"R"}).options;
  EXPECT_EQ(plain.season, 1985);
  EXPECT_EQ(check_backtest_options(plain, built_in_league()), "");
  // Without --through the week stays 0 and is no error, although an explicit 0 is refused above.
  EXPECT_EQ(plain.through, 0);
}

// --grid gives the three axes (and with --seasons the carry's) in one
// option and implies --tune; a grid of more seasons to run than the most a
// tuning takes is refused, one season or many.
TEST(BacktestOptions, TheGridInOneOption) {
  const BacktestOptions one =
      parse_backtest_options({"--grid", "0:3:1.5,0.03:0.07:0.02,-10:20:10", "R"}).options;
  EXPECT_TRUE(one.tune);
  EXPECT_EQ(one.grid.home_advantage.values(), (std::vector<float>{0, 1.5f, 3}));
  EXPECT_EQ(one.grid.rate.values(), (std::vector<float>{0.03f, 0.05f, 0.07f}));
  // A bound may be negative: -10 to 20 by 10 gives four values.
  EXPECT_EQ(one.grid.cap.values(), (std::vector<float>{-10, 0, 10, 20}));
  EXPECT_FALSE(one.tune_carry);
  const ParsedBacktestOptions many =
      parse_backtest_options({"--seasons", "2001-2003", "--first-rating", "1",
                              "--grid=1:2:1,0.05:0.05:1,20:20:1,0.5:1:0.25"});
  EXPECT_EQ(many.error, "");
  // Asserted first because the next line dereferences it, and it is empty unless a carry axis was
  // given. No results file is named here, and with --seasons none is asked for.
  ASSERT_TRUE(many.options.tune_carry);
  EXPECT_EQ(many.options.tune_carry->values(), (std::vector<float>{0.5f, 0.75f, 1}));
  EXPECT_EQ(many.options.grid.home_advantage.values(), (std::vector<float>{1, 2}));

  const std::string wants =
      "--grid wants HOME,RATE,CAP (with --seasons, and CARRY from 0 to 1), each FROM:TO:STEP (a "
      "step above 0), not '";
  // An empty error means the arguments are accepted. The limit applies to points times seasons: 10
  // x 1001 x 999 is 9999990, just under 10000000, while 509600 points over the 37 seasons from
  // 1978 to 2014 make 18855200. The malformed grids have an axis too few, a FROM above its TO, an
  // empty fourth axis after a trailing comma, and a carry above 1.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--grid", "0:3:1,0.05:0.05:1", "R"}, wants + "0:3:1,0.05:0.05:1'"},
      {{"--grid", "0:3:1,0.05:0.05:1,20:10:1", "R"}, wants + "0:3:1,0.05:0.05:1,20:10:1'"},
      {{"--grid", "0:3:1,0.05:0.05:1,20:20:1,", "R"}, wants + "0:3:1,0.05:0.05:1,20:20:1,'"},
      {{"--seasons", "2001-2003", "--first-rating", "1", "--grid",
        "0:3:1,0.05:0.05:1,20:20:1,0:2:1"},
       wants + "0:3:1,0.05:0.05:1,20:20:1,0:2:1'"},
      {{"--grid", "0:3:1,0.05:0.05:1,20:20:1,0.5:1:0.5", "R"},
       "--grid takes a fourth axis, the carry, only with --seasons, whose seasons carry their "
       "ratings"},
      {{"--grid", "0:3:1,0.05:0.05:1,20:20:1", "--tune-rate", "0.01:0.02:0.01", "R"},
       "give the grid's axes with --grid or with --tune-*, not both"},
      {{"--grid", "0:6:0.001,0:1:0.001,1:40:1", "R"},
       "the tuning's grid of 240280040 points is more than 10000000 seasons to run; take "
       "larger steps"},
      // 10 x 1001 x 999 points of a season each: just within.
      {{"--tune-home-advantage", "0:9:1", "--tune-rate", "0:1:0.001", "--tune-cap", "1:999:1", "R"},
       ""},
      {{"--seasons", "1978-2014", "--first-rating", "1", "--tune"}, ""},
      {{"--seasons", "1978-2014", "--first-rating", "1", "--tune-cap", "5:200:1"},
       "the tuning's grid of 509600 points over 37 seasons is more than 10000000 seasons to run; "
       "take larger steps"},
  };
  for (const auto& [args, error] : refused) {
    SCOPED_TRACE(args.back());
    EXPECT_EQ(parse_backtest_options(args).error, error);
  }
}

// Each case is refused with one exact message, and the accepted lines after them show which values
// the options take when given and when left out.
TEST(BacktestOptions, ABadCommandLineSaysWhy) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "the results file is missing"},
      {{"--x", "R"}, "unknown option '--x'"},
      {{"--rate", "fast", "R"}, "--rate wants a number, not 'fast'"},
      {{"--tune-rate", "0.1:0.01:0.01", "R"},
       "--tune-rate wants FROM:TO:STEP (a step above 0), not '0.1:0.01:0.01'"},
      {{"--tune-cap", "1:2:0", "R"}, "--tune-cap wants FROM:TO:STEP (a step above 0), not '1:2:0'"},
      {{"--first-rating", "1", "--new-team-rating", "5", "R"},
       "--new-team-rating is for first ratings carried from the season before, not with "
       "--first-rating or --first-ratings"},
      {{"--csv", "a", "--html", "a", "R"}, "two outputs to the same file 'a'"},
      {{"--first-rating", "1", "--first-ratings", "F", "R"},
       "give --first-rating or --first-ratings, not both"},
      {{"--elo-k", "fast", "R"}, "--elo-k wants a number, not 'fast'"},
  };
  for (const auto& [args, error] : cases) EXPECT_EQ(parse_backtest_options(args).error, error);
  const BacktestOptions o =
      parse_backtest_options({"--tune-home-advantage=1:2:0.25", "--threads", "2", "R"}).options;
  EXPECT_TRUE(o.tune);
  EXPECT_EQ(o.grid.home_advantage.values(), (std::vector<float>{1, 1.25f, 1.5f, 1.75f, 2}));
  // Each value is the single nearest its decimal: the built-in 0.05 is on
  // the default grid.
  const std::vector<float> rates = TuneGrid{}.rate.values();
  // The twenty values run from 0.01 to 0.2 by 0.01, which puts 0.05 at index 4. The comparisons
  // are exact, and adding a float step again and again could drift off these values.
  ASSERT_EQ(rates.size(), 20u);
  EXPECT_EQ(rates[4], 0.05f);
  EXPECT_EQ(rates[8], 0.09f);
  EXPECT_EQ(rates.back(), 0.2f);
  EXPECT_EQ(o.threads, 2u);
  // The Elo baseline's settings, each its default unless given.
  EXPECT_EQ(o.elo.k, 20);
  EXPECT_EQ(o.elo.home, 65);
  EXPECT_EQ(o.elo.start, 1500);
  // Mixes the two ways of giving a value, after an equals sign and as the next argument; both must
  // replace the default.
  const BacktestOptions elo =
      parse_backtest_options({"--elo-k=32", "--elo-home", "48.5", "--elo-start", "1000", "R"})
          .options;
  EXPECT_EQ(elo.elo.k, 32);
  EXPECT_EQ(elo.elo.home, 48.5);
  EXPECT_EQ(elo.elo.start, 1000);
}

}  // namespace
}  // namespace football
