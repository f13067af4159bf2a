// A season carried into the next through the roll-over, in memory: the last
// week of one season writes the next one's record 1 in its own league's
// order, and the next season's week 1, answered no to initialising, starts
// from it by the names of its teams file, then saves it in its own order.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/season.h"
#include "league_season.h"
#include "memory_run.h"
#include "replay_run.h"
#include "season_script.h"
#include "storage/memory_file_system.h"

namespace football {
namespace {

// The ratings `now` should start from: each team the rating its name of the
// season before had in `before`'s final record, a new team the mean of those
// carried, summed in single precision in `now`'s order, or `new_team_rating`.
TeamTable expected_carried(const League& before, const TeamTable& final_ratings, const League& now,
                           std::optional<float> new_team_rating = {}) {
  TeamTable expected{};
  float sum = 0;
  int carried = 0;
  for (int k = 1; k <= now.team_count(); ++k) {
    if (now.team(k).last_season.empty()) continue;
    const int from = team_named(before, now.team(k).last_season);
    EXPECT_NE(from, 0) << now.team(k).name;
    expected[k] = final_ratings[from];
    sum += expected[k];
    ++carried;
  }
  for (int k = 1; k <= now.team_count(); ++k) {
    if (now.team(k).last_season.empty()) {
      expected[k] = new_team_rating ? *new_team_rating : sum / static_cast<float>(carried);
    }
  }
  return expected;
}

// Every file of a directory in memory, by name.
std::map<std::string, std::string> season_files_in(const MemoryFileSystem& files) {
  std::map<std::string, std::string> all;
  for (const std::string& name : files.names()) all[name] = *files.contents(name);
  return all;
}

void expect_same_ratings(const TeamTable& got, const TeamTable& expected, const League& league) {
  for (int k = 1; k <= league.team_count(); ++k) {
    EXPECT_EQ(got[k], expected[k]) << league.team(k).name;
  }
}

// Week 1 of `league` answered no to initialising, with `results`' scores;
// a week run before is run again.
MemoryRun week_one_carried(const League& league, MemoryFileSystem& files,
                           const SeasonResults& results, bool run_again = false) {
  const TypedWeek typed{
      .week = 1, .first_rating = std::nullopt, .results = &results, .run_again = run_again};
  MemoryRun run = run_in_memory(week_typed(league, typed), files, league);
  EXPECT_EQ(run.status, kExitNormal) << run.transcript;
  EXPECT_EQ(run.replies_left, 0u);
  return run;
}

// Week 1 of `league` carried from the season before: predicted from
// `expected`, saved as record 1 in the league's order beside record 2;
// run again, it starts from that record as it stands and saves the same.
void expect_week_one_carries(const League& league, MemoryFileSystem& files,
                             const TeamTable& expected) {
  const SeasonResults results = made_up_results(league);
  const MemoryRun first = week_one_carried(league, files, results);
  expect_predicted_from(first, league, 1, expected);
  const std::optional<std::string> saved = files.contents(ratings_file(league.year));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved_record_count(*saved, league.team_count()), 2);
  expect_same_ratings(*ratings_record(saved, 1, league.team_count()), expected, league);
  EXPECT_TRUE(files.contents(results_file(league.year)));

  const MemoryRun again = week_one_carried(league, files, results, true);
  expect_predicted_from(again, league, 1, expected);
  EXPECT_EQ(files.contents(ratings_file(league.year)), saved);
}

// 1985 typed to its end, then 1986 from the record its last week wrote.
TEST(SeasonChain, The1986SeasonStartsFromThe1985FinalRatingsByName) {
  MemoryFileSystem files;
  for (int week = 1; week <= kBuiltInWeeks; ++week) {
    const MemoryRun run = run_in_memory(week_script(week_options(week, week == 1)), files);
    ASSERT_EQ(run.status, kExitNormal) << "week " << week << "\n" << run.transcript;
  }
  const League& built_in = built_in_league();
  const std::optional<std::string> rolled_over = files.contents(ratings_file(1986));
  ASSERT_TRUE(rolled_over);
  ASSERT_EQ(saved_record_count(*rolled_over, built_in.team_count()), 1);
  const TeamTable final_1985 = *ratings_record(rolled_over, 1, built_in.team_count());

  put_real_season(files, 1986);
  const League league = league_in(files, 1986);
  expect_week_one_carries(league, files, expected_carried(built_in, final_1985, league));
}

// A made-up 1994: the teams of 1995 but the two new ones, listed in the
// opposite order (so that carrying by position gets every rating wrong), and
// three weeks, the last with a bye for two teams.
void put_made_up_1994(MemoryFileSystem& files, const League& league_1995) {
  std::vector<const Team*> teams;
  for (int k = league_1995.team_count(); k >= 1; --k) {
    const Team& team = league_1995.team(k);
    if (!team.last_season.empty()) teams.push_back(&team);
  }
  ASSERT_EQ(teams.size(), 28u);
  std::string teams_text = "team,conference,division,last_season\n";
  for (const Team* team : teams) {
    teams_text += team->name + "," + team->conference + "," + team->division + ",\n";
  }
  // Week 1: 1-2, 3-4, ...; week 2: 1-3, 2-4, 5-7, 6-8, ...; week 3 as week 1
  // the other way round, without the last two teams.
  std::string schedule = "week,home,away,site\n";
  const auto game = [&](int week, size_t home, size_t away) {
    schedule += std::to_string(week) + "," + teams[home]->name + "," + teams[away]->name + ",\n";
  };
  for (size_t k = 0; k < teams.size(); k += 2) game(1, k, k + 1);
  for (size_t k = 0; k < teams.size(); k += 4) game(2, k, k + 2), game(2, k + 3, k + 1);
  for (size_t k = 0; k + 2 < teams.size(); k += 2) game(3, k + 1, k);
  files.put(teams_file(1994), teams_text);
  files.put(schedule_file(1994), schedule);
}

// 1994 typed to its end from every team at 10, its roll-over in 1995's
// ratings file; returns the ratings 1994 ended with, in its own order.
TeamTable finished_1994(MemoryFileSystem& files, const League& league_1995, League& league_1994) {
  put_made_up_1994(files, league_1995);
  league_1994 = league_in(files, 1994);
  EXPECT_EQ(league_1994.weeks, 3);
  type_league_weeks(league_1994, files, made_up_results(league_1994), 1, league_1994.weeks);
  const std::optional<std::string> rolled_over = files.contents(ratings_file(1995));
  EXPECT_TRUE(rolled_over);
  if (!rolled_over) return {};
  EXPECT_EQ(saved_record_count(*rolled_over, league_1994.team_count()), 1);
  return *ratings_record(rolled_over, 1, league_1994.team_count());
}

TEST(SeasonChain, The1995NewTeamsStartAtTheMeanOfTheCarriedRatings) {
  MemoryFileSystem files;
  put_real_season(files, 1995);
  const League league = league_in(files, 1995);
  League league_1994;
  const TeamTable final_1994 = finished_1994(files, league, league_1994);
  const TeamTable expected = expected_carried(league_1994, final_1994, league);
  // The mean is no rating of 1994's, and the carried ones differ from each
  // other: a rating taken by position, or a new team at 0, would show.
  const float mean = expected[team_named(league, "Jaguars")];
  EXPECT_EQ(expected[team_named(league, "Panthers")], mean);
  for (int k = 1; k <= league_1994.team_count(); ++k) EXPECT_NE(final_1994[k], mean) << k;
  EXPECT_NE(final_1994[1], final_1994[league_1994.team_count()]);

  // Week 1 carried; run again, the record in 1995's order is not carried
  // a second time.
  expect_week_one_carries(league, files, expected);
}

// 1994's last week run again once 1995 has begun from its carried record:
// the save replaces 1995's first ratings, as it says it does, and writes them
// in 1995's order, read through its teams file, not in 1994's over a record
// 1995 reads as its own.
TEST(SeasonChain, TheLastWeekRunAgainReplacesTheNextSeasonsFirstRatingsInItsOrder) {
  MemoryFileSystem files;
  put_real_season(files, 1995);
  const League league = league_in(files, 1995);
  League league_1994;
  finished_1994(files, league, league_1994);
  week_one_carried(league, files, made_up_results(league));
  const std::optional<std::string> begun = files.contents(ratings_file(1995));
  ASSERT_TRUE(begun);

  SeasonResults other = made_up_results(league_1994);
  for (GameResult& game : other) {
    if (game.week == league_1994.weeks) game.home_points += 7;
  }
  const TypedWeek last{.week = league_1994.weeks,
                       .first_rating = std::nullopt,
                       .results = &other,
                       .run_again = true};
  // The same week beside a 1995 not begun gives the final ratings in 1994's order.
  MemoryFileSystem not_begun;
  for (const auto& [name, bytes] : season_files_in(files)) not_begun.put(name, bytes);
  not_begun.remove(results_file(1995));
  ASSERT_EQ(run_in_memory(week_typed(league_1994, last), not_begun, league_1994).status,
            kExitNormal);
  const TeamTable final_again =
      *ratings_record(not_begun.contents(ratings_file(1995)), 1, league_1994.team_count());

  const MemoryRun run = run_in_memory(week_typed(league_1994, last), files, league_1994);
  ASSERT_EQ(run.status, kExitNormal) << run.transcript;
  const std::optional<std::string> replaced = files.contents(ratings_file(1995));
  ASSERT_TRUE(replaced);
  expect_same_ratings(*ratings_record(replaced, 1, league.team_count()),
                      expected_carried(league_1994, final_again, league), league);
  EXPECT_EQ(ratings_record(replaced, 2, league.team_count()),
            ratings_record(begun, 2, league.team_count()));
}

// The same once 1995 has begun, but with a teams file that names none of
// 1994's teams: the last week is refused before its scores, and nothing is
// saved over 1995's own first ratings.
TEST(SeasonChain, TheLastWeekIsRefusedWhereTheBegunNextSeasonCannotTakeItsRatings) {
  MemoryFileSystem files;
  put_real_season(files, 1995);
  const League league = league_in(files, 1995);
  League league_1994;
  finished_1994(files, league, league_1994);
  week_one_carried(league, files, made_up_results(league));
  std::string unnamed = "team,conference,division,last_season\n";
  for (const Team& team : league.teams) unnamed += team.name + ",,,\n";
  files.put(teams_file(1995), unnamed);
  const std::map<std::string, std::string> before = season_files_in(files);

  const SeasonResults results = made_up_results(league_1994);
  const TypedWeek last{.week = league_1994.weeks,
                       .first_rating = std::nullopt,
                       .results = &results,
                       .run_again = true};
  const MemoryRun run = run_in_memory(week_typed(league_1994, last), files, league_1994);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(last_error_message(run.transcript), "File not found") << run.transcript;
  EXPECT_EQ(run.cause,
            "the season 1995 has begun (SCOR1995.CSV), and this season's final ratings cannot "
            "replace its first ratings by name: TEAM1995.CSV names no team's season before "
            "(last_season)");
  EXPECT_EQ(run.transcript.find("Enter points scored by"), std::string::npos);
  EXPECT_EQ(season_files_in(files), before);
}

// First ratings typed over the roll-over's record, saved, and the run ended
// before the week's save: the results file of no week beside the typed
// record says it is 1995's own, and the next run starts from it as typed.
TEST(SeasonChain, FirstRatingsTypedOverTheRollOverAreTheSeasonsOwn) {
  MemoryFileSystem files;
  put_real_season(files, 1995);
  const League league = league_in(files, 1995);
  League league_1994;
  finished_1994(files, league, league_1994);

  // Ratings no carry could give: every team its own.
  TeamTable typed{};
  std::vector<std::string> typed_replies;
  for (int k = 1; k <= league.team_count(); ++k) {
    typed[k] = static_cast<float>(k);
    typed_replies.push_back(std::to_string(k));
  }
  const SeasonResults results = made_up_results(league);
  TypedWeek cut{
      .week = 1, .first_rating = std::nullopt, .results = &results, .first_ratings = typed_replies};
  std::vector<std::string> replies = week_typed(league, cut);
  replies.resize(replies.size() - 2 * week_fixtures(league, 1).size() - 9);  // no scores
  const MemoryRun ended = run_in_memory(replies, files, league);
  EXPECT_EQ(ended.status, 130) << ended.transcript;  // end of input at the first score
  const std::optional<std::string> saved = files.contents(ratings_file(1995));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved_record_count(*saved, league.team_count()), 1);
  expect_same_ratings(*ratings_record(saved, 1, league.team_count()), typed, league);
  EXPECT_EQ(files.contents(results_file(1995)), "week,home,home_points,away,away_points\r\n");

  const MemoryRun next = week_one_carried(league, files, results);
  expect_predicted_from(next, league, 1, typed);
  expect_same_ratings(*ratings_record(files.contents(ratings_file(1995)), 1, league.team_count()),
                      typed, league);
}

// A rebuild types the season again from its record 1 as it is on file, the
// season's own once week 1 is saved: from first ratings typed in a season
// whose teams have names of the season before (2014), and from the
// ratings carried into 1995 and saved in its order. Rebuilt from their own
// results, the files stay as they were.
TEST(SeasonChain, ARebuildStartsFromTheRecordOneTheSeasonSaved) {
  for (const int year : {2014, 1995}) {
    SCOPED_TRACE(year);
    MemoryFileSystem files;
    put_real_season(files, year);
    const League league = league_in(files, year);
    std::optional<float> first_rating = 10.0f;
    if (year == 1995) {
      League league_1994;
      finished_1994(files, league, league_1994);
      first_rating = std::nullopt;
    }
    type_league_weeks(league, files, made_up_results(league), 1, 3, first_rating);
    const std::map<std::string, std::string> before = season_files_in(files);

    const ReplayRun run = replay(files, {"--season", std::to_string(year), "--rebuild"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.ends_with("rebuilt weeks 1 to 3: the season's files were already so\n"))
        << run.out;
    EXPECT_EQ(season_files_in(files), before);
  }
}

// The files of the season `year` a weekly run saves.
std::map<std::string, std::optional<std::string>> saved_season(const MemoryFileSystem& files,
                                                               int year) {
  std::map<std::string, std::optional<std::string>> saved;
  for (const std::string& name :
       {ratings_file(year), statistics_file(year), ratings_file(year + 1), results_file(year)}) {
    saved[name] = files.contents(name);
  }
  return saved;
}

// The replay and the rebuild of 1995 from the roll-over's record leave the
// files of the season typed from it week by week.
TEST(SeasonChain, AReplayOrRebuildFromTheRollOverEqualsTheSeasonTyped) {
  MemoryFileSystem typed;
  put_real_season(typed, 1995);
  const League league = league_in(typed, 1995);
  League league_1994;
  finished_1994(typed, league, league_1994);
  const SeasonResults results = made_up_results(league);
  type_league_weeks(league, typed, results, 1, league.weeks, std::nullopt);

  for (const bool rebuild : {false, true}) {
    SCOPED_TRACE(rebuild ? "rebuild" : "replay");
    MemoryFileSystem files;
    put_real_season(files, 1995);
    finished_1994(files, league, league_1994);
    files.put("IN.CSV", results_file_text(league, results));
    std::vector<std::string> args = {"--season", "1995", "IN.CSV"};
    if (rebuild) args.insert(args.begin(), "--rebuild");
    const ReplayRun run = replay(files, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(saved_season(files, 1995), saved_season(typed, 1995));
  }
}

// Record 1 of 1995 that cannot be carried, its season before's teams file
// gone or a name of the season before that is no team of it, ends week 1
// as a file the program cannot use: its own words on the error line, the
// file and the cause on standard error, and nothing saved.
TEST(SeasonChain, ARollOverThatCannotBeCarriedEndsTheRunNamingTheCause) {
  struct Case {
    const char* what;
    std::string cause;
  };
  const Case cases[] = {
      {"no TEAM1994.CSV",
       "TEAM1994.CSV: not found: a season other than 1985 needs its teams file (the season "
       "1995 starts from its ratings)"},
      {"a name of 1994 misspelt",
       "the Colts' name of the season before, 'Colt', is no team of 1994"},
      {"no name of 1994 at all",
       "FOOT1995.DAT holds the ratings the season 1994 ended with, in its league's order, and "
       "TEAM1995.CSV names no team's season before (last_season) to read them by: name them "
       "there, or type the season's first ratings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem files;
    put_real_season(files, 1995);
    League league = league_in(files, 1995);
    League league_1994;
    finished_1994(files, league, league_1994);
    if (c.cause.starts_with("TEAM1994")) {
      ASSERT_EQ(files.unlink(teams_file(1994).c_str()), 0);
    } else if (c.cause.starts_with("FOOT1995")) {
      // Read by place, 1994's ratings would land on other teams of 1995.
      for (Team& team : league.teams) team.last_season.clear();
    } else {
      ASSERT_EQ(league.team(1).name, "Colts");
      league.teams[0].last_season = "Colt";
    }
    const std::optional<std::string> rolled_over = files.contents(ratings_file(1995));
    const SeasonResults results = made_up_results(league);
    const TypedWeek typed{.week = 1, .first_rating = std::nullopt, .results = &results};
    const MemoryRun run = run_in_memory(week_typed(league, typed), files, league);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(last_error_message(run.transcript), "File not found") << run.transcript;
    EXPECT_EQ(run.cause, c.cause);
    EXPECT_EQ(files.contents(ratings_file(1995)), rolled_over);
    EXPECT_FALSE(files.contents(results_file(1995)));
  }
}

// --new-team-rating: the replay types the carried ratings as 1995's first
// ratings, the new teams at the rating given.
TEST(SeasonChain, AReplayStartsTheNewTeamsAtTheRatingGivenForThem) {
  MemoryFileSystem files;
  put_real_season(files, 1995);
  const League league = league_in(files, 1995);
  League league_1994;
  const TeamTable final_1994 = finished_1994(files, league, league_1994);
  files.put("IN.CSV", results_file_text(league, made_up_results(league)));
  const ReplayRun run =
      replay(files, {"--season", "1995", "--new-team-rating", "3", "--through", "1", "IN.CSV"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::optional<std::string> saved = files.contents(ratings_file(1995));
  EXPECT_EQ(saved_record_count(saved.value_or(""), league.team_count()), 2);
  expect_same_ratings(*ratings_record(saved, 1, league.team_count()),
                      expected_carried(league_1994, final_1994, league, 3.0f), league);
}

}  // namespace
}  // namespace football
