// Whole real seasons other than 1985 through the weekly run in memory, as a
// user types them week by week: the files they leave are those the replay of
// their scores leaves, and their screens hold the league whatever its size,
// its byes and its neutral grounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "league/league.h"
#include "league/parameters.h"
#include "league/schedule.h"
#include "league_season.h"
#include "replay_run.h"
#include "storage/memory_file_system.h"
#include "storage/results_file.h"
#include "text/masks.h"
#include "text_lines.h"

namespace football {
namespace {

// Every file of a directory in memory but the league's own two, by name.
std::map<std::string, std::string> season_files_of(const MemoryFileSystem& files, int year) {
  std::map<std::string, std::string> all;
  for (const std::string& name : files.names()) {
    if (name != teams_file(year) && name != schedule_file(year)) all[name] = *files.contents(name);
  }
  return all;
}

// Games as comparable rows, sorted: week, home, away and the points.
using GameRow = std::tuple<int, int, int, float, float>;
std::vector<GameRow> games_of(const League& league, const SeasonResults& results) {
  std::vector<GameRow> rows;
  for (const GameResult& g : results) {
    rows.emplace_back(g.week, g.home, g.away, g.home_points, g.away_points);
  }
  std::sort(rows.begin(), rows.end());
  EXPECT_FALSE(rows.empty()) << league.year;
  return rows;
}
std::vector<GameRow> games_of(const League& league, const std::string& results_bytes) {
  std::vector<ResultRow> rows;
  const Status read = read_results(results_bytes, "SCOR", league, rows);
  EXPECT_TRUE(read.ok()) << read.message();
  SeasonResults results;
  for (const ResultRow& row : rows) results.push_back(row.game);
  return games_of(league, results);
}

struct RealSeason {
  int year;
  int teams;
  int weeks;
};
constexpr std::array<RealSeason, 3> kRealSeasons = {
    RealSeason{1986, 28, 16}, RealSeason{1995, 30, 17}, RealSeason{2014, 32, 17}};

// Every week of the real scores typed, from every team at 10 in week one,
// leaves the very bytes the replay of the season's results file leaves: the season's ratings,
// statistics and results, and the next season's first ratings; shown on the screen, or printed in a
// named copy, which the replay prints alike.
TEST(EverySeason, TypedWeekByWeekEqualsReplayedByteForByte) {
  for (const RealSeason& season : kRealSeasons) {
    for (const std::string copy : {"", "Smith"}) {
      SCOPED_TRACE(std::to_string(season.year) + (copy.empty() ? " shown" : " printed"));
      MemoryFileSystem typed;
      put_real_season(typed, season.year);
      const League league = league_in(typed, season.year);
      ASSERT_EQ(league.team_count(), season.teams);
      ASSERT_EQ(league.weeks, season.weeks);
      const SeasonResults results = real_season_results(league);
      std::string printed;
      for (const MemoryRun& week :
           type_league_weeks(league, typed, results, 1, league.weeks, 10.0f, copy)) {
        printed += week.printed;
      }
      EXPECT_EQ(printed.empty(), copy.empty());

      MemoryFileSystem replayed;
      put_real_season(replayed, season.year);
      replayed.put("IN.CSV", season_data_file(results_file(season.year)));
      std::vector<std::string> args = {"--season", std::to_string(season.year), "--first-rating",
                                       "10", "IN.CSV"};
      if (!copy.empty()) args.insert(args.begin(), {"--copy", copy});
      const ReplayRun run = replay(replayed, args);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(split(run.out, '\n').size(), static_cast<size_t>(league.weeks) + 1) << run.out;
      EXPECT_EQ(run.printed, printed);

      std::map<std::string, std::string> typed_files = season_files_of(typed, season.year);
      std::map<std::string, std::string> replayed_files = season_files_of(replayed, season.year);
      replayed_files.erase("IN.CSV");
      for (const std::string& name : {ratings_file(season.year), statistics_file(season.year),
                                      ratings_file(season.year + 1), results_file(season.year)}) {
        EXPECT_TRUE(typed_files.contains(name)) << name;
      }
      EXPECT_EQ(typed_files, replayed_files);
      // The games saved are those of the season's results file.
      EXPECT_EQ(games_of(league, typed_files[results_file(season.year)]),
                games_of(league, results));
      // The ratings file holds a record for every week but the last, whose
      // ratings go into the next season's record 1 alone; the statistics
      // file has six lines a team.
      const std::string& ratings = typed_files[ratings_file(season.year)];
      EXPECT_EQ(saved_record_count(ratings, league.team_count()), league.weeks);
      EXPECT_EQ(saved_record_count(typed_files[ratings_file(season.year + 1)], league.team_count()),
                1);
      const std::string& statistics = typed_files[statistics_file(season.year)];
      EXPECT_EQ(split(statistics.substr(0, statistics.find('\x1a')), '\n').size(),
                static_cast<size_t>(6 * league.team_count()) + 1);
    }
  }
}

// "No game: A, B" for the teams the schedule gives no game in `week`, in
// league order; "" when every team plays.
std::string no_game_line(const League& league, int week) {
  std::string line;
  for (int team = 1; team <= league.team_count(); ++team) {
    if (league.schedule[team][week] != 0) continue;
    line += (line.empty() ? "No game: " : ", ") + league.team(team).name;
  }
  return line;
}

// The screens of 2014, a league of 32 teams with byes and three games at a
// neutral ground, every week of it: every page of the reports fits the 25
// rows of the screen (its first line is still on row 1 when it pauses); the
// byes are told; the ratings listing puts ranks 17 to 32 beside 1 to 16; a
// game at a neutral ground is predicted without the home advantage, and the
// share of winners called is that of the week's games.
TEST(EverySeason, ScreensOfALeagueOfThirtyTwoTeamsWithByesAndNeutralGrounds) {
  MemoryFileSystem files;
  put_real_season(files, 2014);
  const League league = league_in(files, 2014);
  const SeasonResults results = real_season_results(league);
  const std::vector<MemoryRun> runs = type_league_weeks(league, files, results, 1, league.weeks);
  ASSERT_EQ(runs.size(), static_cast<size_t>(league.weeks));
  const float home_advantage = parameters_for(2014).home_advantage;

  int weeks_with_byes = 0;
  int neutral_games = 0;
  for (int week = 1; week <= league.weeks; ++week) {
    SCOPED_TRACE("week " + std::to_string(week));
    const std::vector<std::string> pages = pause_screens(runs[week - 1], week, league.weeks);
    // Each page's own first line on row 1: nothing has scrolled off.
    const std::vector<std::string> first_rows = {
        "Results for week",         "Averages after week",  "Team            Pts Sc",
        "Team            Pts Sc",   "Team             Won", "Team             Won",
        "Wins and Loses vs Spread", "Team             Won", "Prediction for week"};
    for (size_t page = 0; page < pages.size(); ++page) {
      EXPECT_TRUE(row_of(pages[page], 1).starts_with(first_rows[page])) << pages[page];
      EXPECT_LE(split(pages[page], '\n').size(), 25u) << pages[page];
    }

    // The ratings going into the week, and those it ends with.
    const std::optional<TeamTable> before =
        ratings_record(files.contents(ratings_file(2014)), week, league.team_count());
    const std::optional<TeamTable> after =
        week < league.weeks
            ? ratings_record(files.contents(ratings_file(2014)), week + 1, league.team_count())
            : ratings_record(files.contents(ratings_file(2015)), 1, league.team_count());
    ASSERT_TRUE(before && after);

    // The results page: each game's predicted margin, the visitor's, with
    // the home advantage only away from a neutral ground; the byes; the share
    // of the week's games whose winner was called.
    const std::string& results_page = pages[0];
    const std::vector<Fixture> games = week_fixtures(league, week);
    int called = 0;
    for (const Fixture& game : games) {
      float predicted = (*before)[game.away()] - (*before)[game.home()];
      if (!game.neutral) predicted = predicted - home_advantage;
      const std::string line = line_starting(results_page, game_line_start(league, game));
      ASSERT_NE(line, "") << results_page;
      EXPECT_EQ(line.substr(34, 6), format_masked("###.##", {predicted})) << line;
      const float actual = std::stof(line.substr(40));
      if ((actual > 0 && predicted > 0) || (actual < 0 && predicted < 0)) ++called;
      neutral_games += game.neutral;
    }
    const std::string no_game = no_game_line(league, week);
    weeks_with_byes += !no_game.empty();
    EXPECT_EQ(line_starting(results_page, "No game:"), no_game) << results_page;
    const float percent = static_cast<float>(called) * 100.0f / static_cast<float>(games.size());
    EXPECT_NE(line_starting(results_page, format_masked("###.##", {percent}) + " % correct"), "")
        << results_page;

    // The ratings listing: ranks 1 to 16 on rows 3 to 18 at the left, 17 to
    // 32 on the same rows from column 28, each the rating the week saved,
    // highest first.
    const std::string& listing = pages[1];
    float previous = 1e9f;
    std::array<bool, kMaxTeams + 1> listed{};
    for (int rank = 1; rank <= league.team_count(); ++rank) {
      const std::string row = row_of(listing, rank <= 16 ? rank + 2 : rank - 16 + 2);
      const size_t at = rank <= 16 ? 0 : 27;
      ASSERT_GE(row.size(), at + 24) << listing;
      EXPECT_EQ(row.substr(at, 3), format_masked("##", {static_cast<float>(rank)}) + " ") << row;
      const int team = team_named(league, row.substr(at + 3, kNameWidth));
      ASSERT_NE(team, 0) << row;
      EXPECT_FALSE(listed[team]) << row;
      listed[team] = true;
      EXPECT_EQ(row.substr(at + 18, 6), format_masked("###.##", {(*after)[team]})) << row;
      EXPECT_LE((*after)[team], previous) << row;
      previous = (*after)[team];
    }
    EXPECT_EQ(row_of(listing, 19), "") << listing;

    // The predictions of the next week, from the ratings the week ends with.
    if (week == league.weeks) continue;
    const std::string& predictions = pages[8];
    for (const Fixture& game : week_fixtures(league, week + 1)) {
      float spread = (*after)[game.away()] - (*after)[game.home()];
      if (!game.neutral) spread = spread - home_advantage;
      const std::string line = line_starting(predictions, game_line_start(league, game));
      ASSERT_NE(line, "") << predictions;
      EXPECT_EQ(line.substr(34, 6), format_masked("###.##", {spread})) << line;
    }
    EXPECT_EQ(line_starting(predictions, "No game:"), no_game_line(league, week + 1))
        << predictions;
  }
  // The season has what these checks are for.
  EXPECT_GE(weeks_with_byes, 8);
  EXPECT_EQ(neutral_games, 3);
}

// A made-up league at the edges the real seasons do not reach: five teams
// (an odd count: three ranks at the left of the listing, two at the right),
// a week without any game between two with a bye, and a neutral ground.
// Typed week by week it runs past the week without games, shows that week
// with every team idle and no winner to call, and leaves what the replay
// of its scores leaves.
TEST(EverySeason, AWeekWithoutGamesInASmallOddLeague) {
  const std::string teams =
      "team,conference,division,last_season\nAlphas,,,\nBetas,,,\nGammas,,,\nDeltas,,,\n"
      "Epsilons,,,\n";
  const std::string schedule =
      "week,home,away,site\n1,Alphas,Betas,\n1,Gammas,Deltas,\n3,Alphas,Epsilons,neutral\n"
      "3,Betas,Gammas,\n";
  MemoryFileSystem typed;
  MemoryFileSystem replayed;
  for (MemoryFileSystem* files : {&typed, &replayed}) {
    files->put(teams_file(2030), teams);
    files->put(schedule_file(2030), schedule);
  }
  const League league = league_in(typed, 2030);
  ASSERT_EQ(league.weeks, 3);
  const SeasonResults results = made_up_results(league);
  const std::vector<MemoryRun> runs = type_league_weeks(league, typed, results, 1, 3);
  ASSERT_EQ(runs.size(), 3u);

  const std::vector<std::string> week_two = pause_screens(runs[1], 2, 3);
  EXPECT_EQ(line_starting(week_two[0], "No game:"),
            "No game: Alphas, Betas, Gammas, Deltas, Epsilons");
  EXPECT_NE(line_starting(week_two[0], "  0.00 % correct for week  2"), "") << week_two[0];
  EXPECT_EQ(line_starting(pause_screens(runs[0], 1, 3)[8], "No game:"),
            "No game: Alphas, Betas, Gammas, Deltas, Epsilons");
  // The listing: ranks 1 to 3 on rows 3 to 5, 4 and 5 from column 28 of
  // rows 3 and 4.
  const std::string& listing = week_two[1];
  for (const auto& [rank, row, column] :
       {std::tuple{1, 3, 0}, {2, 4, 0}, {3, 5, 0}, {4, 3, 27}, {5, 4, 27}}) {
    EXPECT_EQ(row_of(listing, row).substr(static_cast<size_t>(column), 2),
              format_masked("##", {static_cast<float>(rank)}))
        << listing;
  }
  EXPECT_EQ(row_of(listing, 5).size(), 24u) << listing;

  replayed.put("IN.CSV", results_file_text(league, results));
  const ReplayRun run = replay(replayed, {"--season", "2030", "--first-rating", "10", "IN.CSV"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = split(run.out, '\n');
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[1], "week 2: 0 of 0 winners called, saved");
  EXPECT_TRUE(lines[2].starts_with("week 3: ")) << run.out;
  std::map<std::string, std::string> replayed_files = season_files_of(replayed, 2030);
  replayed_files.erase("IN.CSV");
  EXPECT_EQ(season_files_of(typed, 2030), replayed_files);
}

// A season of one week: its only save is the last week's, which writes no
// statistics, and the season can still be opened and its week run again.
TEST(EverySeason, ASeasonOfOneWeekOpensAgainAfterItsSave) {
  MemoryFileSystem files;
  files.put(teams_file(2031), "team,conference,division,last_season\nAlphas,,,\nBetas,,,\n");
  files.put(schedule_file(2031), "week,home,away,site\n1,Alphas,Betas,\n");
  const League league = league_in(files, 2031);
  const SeasonResults results = made_up_results(league);
  type_league_weeks(league, files, results, 1, 1);
  EXPECT_FALSE(files.contents(statistics_file(2031)));
  const TypedWeek again{.week = 1, .first_rating = 10.0f, .results = &results, .run_again = true};
  const MemoryRun run = run_in_memory(week_typed(league, again), files, league);
  EXPECT_EQ(run.status, kExitNormal) << run.transcript << run.cause;
  EXPECT_EQ(run.replies_left, 0u);
}

}  // namespace
}  // namespace football
