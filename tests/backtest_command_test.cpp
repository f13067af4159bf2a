// football-backtest as a process: a typed season's results in, the table and
// the outputs out, the season's files untouched.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "csv_parse.h"
#include "data_files.h"
#include "league/league.h"
#include "made_up_chain.h"
#include "process_run.h"
#include "season_data.h"
#include "season_script.h"
#include "storage/ratings_file.h"
#include "temp_dir.h"

namespace football {
namespace {

namespace fs = std::filesystem;

// Weeks 1 to `weeks` typed into the program.
void type_season(const fs::path& dir, int weeks) {
  // Each week is typed into a new run of the program in the same directory, so a later week can
  // build only on what the runs before it left in files there. The second argument of week_options
  // is true for week 1 alone.
  for (int week = 1; week <= weeks; ++week) {
    const ProcessResult typed = run_football(dir, week_script(week_options(week, week == 1)));
    // ASSERT_EQ works here because the helper returns void. On a failure it leaves this helper and
    // not the test that called it; the program's error text goes into the message.
    ASSERT_EQ(typed.status, 0) << typed.err;
  }
}

// Four weeks of the built-in season are typed, the data files are read, one backtest writes all
// four kinds of output into the same directory, and the data files are read again to be compared.
// The rest checks the printed table and then each output file.
TEST(BacktestCommand, TellsTheFiguresAndWritesItsOutputsButNoDataFile) {
  ScratchDir dir;
  type_season(dir.path(), 4);
  // Read after the typing and before the backtest, so that a difference found later can come from
  // the backtest alone.
  const DataFiles before = read_data_files(dir.path());
  const ProcessResult run = run_process(
      backtest_command({"--tune", "--tune-home-advantage", "0:3:1", "--tune-rate", "0.02:0.08:0.02",
                        "--tune-cap", "10:20:10", "--csv", "games.csv", "--grid-csv", "grid.csv",
                        "--html", "page.html", "--svg", "charts.svg", "SCOR1985.CSV"}),
      "", dir.path());
  // A failed run would leave no outputs to read, so the test stops here and shows what the program
  // complained of.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with("Backtest of SCOR1985.CSV, weeks 1 to 4\n")) << run.out;
  // The standard deviation of the error is no point spread, and is not
  // called one.
  EXPECT_NE(
      run.out.find("\n  week  games  called   error  favourites  covered   Brier  error SD\n"),
      std::string::npos)
      << run.out;
  // Searches the whole output, not just the heading, so the word may not turn up in the tuning or
  // baseline text either.
  EXPECT_EQ(run.out.find("spread"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nseason    "), std::string::npos) << run.out;
  // The three ranges are first:last:step with both ends taken: home advantage 0, 1, 2, 3, rate
  // 0.02, 0.04, 0.06, 0.08 and cap 10, 20 give 4 x 4 x 2 = 32 settings, and the season is run at
  // each.
  EXPECT_NE(run.out.find("Tuning: 32 seasons"), std::string::npos) << run.out;
  EXPECT_EQ(read_data_files(dir.path()), before);

  const auto games = parse_csv(read_bytes(dir.path() / "games.csv"));
  ASSERT_TRUE(games.has_value());
  // A heading row and 14 games for each of the 4 weeks, 57 rows. A row count that is wrong must
  // stop the test, since the rows are indexed below.
  ASSERT_EQ(games->size(), 1u + 4 * 14);
  // The checks below pick columns by position, real_margin as 5 and home_called as 8, so a change
  // in this order has to be carried into them.
  EXPECT_EQ((*games)[0], (std::vector<std::string>{"week", "home", "away", "predicted_margin",
                                                   "home_win_probability", "real_margin", "called",
                                                   "covered", "home_called", "record_called",
                                                   "elo_called", "elo_probability"}));
  // Always the home team: called exactly when the home team won.
  for (std::size_t i = 1; i < games->size(); ++i) {
    const std::vector<std::string>& row = (*games)[i];
    ASSERT_EQ(row.size(), 12u);
    // The comparison is strict: a real margin of 3 expects "1", while -3 and a tie's 0 both expect
    // "0". Picking the home team is not counted as calling a tie.
    EXPECT_EQ(row[8], std::stod(row[5]) > 0 ? "1" : "0") << i;
  }
  EXPECT_NE(run.out.find("The model against baselines over the same 56 games"), std::string::npos);
  EXPECT_NE(run.out.find("\nCalibration: "), std::string::npos);
  EXPECT_NE(run.out.find("\nOut of sample: "), std::string::npos);
  const auto grid = parse_csv(read_bytes(dir.path() / "grid.csv"));
  ASSERT_TRUE(grid.has_value());
  // The heading and one row for each of the 32 settings counted above.
  EXPECT_EQ(grid->size(), 1u + 32);
  const std::string page = read_bytes(dir.path() / "page.html");
  EXPECT_NE(page.find("<html"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(read_bytes(dir.path() / "charts.svg").find("<svg"), std::string::npos);
}

// The page names the results file, the season, the directory and where the
// first ratings came from, each of the three ways they can.
TEST(BacktestCommand, ThePageNamesItsInputs) {
  ScratchDir dir;
  fs::create_directory(dir / "season");
  // The season lives in a subdirectory while the command starts in its parent. That tells apart
  // the paths taken from --dir and those taken from where the command runs.
  type_season(dir / "season", 1);
  std::string first = "team,rating\r\n";
  // Teams are numbered from 1, and each is rated by its own number. The names come from the league
  // itself, so every team of it has a row in the file.
  for (int k = 1; k <= built_in_league().team_count(); ++k) {
    first += built_in_league().team(k).name + "," + std::to_string(k) + "\r\n";
  }
  write_bytes(dir / "first.csv", first);
  // With no option the ratings come from the season's own ratings file; the two options replace
  // that source, and the page has to say which was used.
  const struct {
    std::vector<std::string> args;
    std::string first_ratings;
  } cases[] = {
      {{}, "record 1 of FOOT1985.DAT in season"},
      {{"--first-rating", "12.5"}, "--first-rating 12.5 for every team"},
      {{"--first-ratings", "first.csv"}, "--first-ratings first.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_ratings);
    std::vector<std::string> args = {"--dir", "season", "--html", "page.html"};
    // The case's options go after the shared ones and before the results file, which stays the
    // last argument.
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("season/SCOR1985.CSV");
    const ProcessResult run = run_process(backtest_command(args), "", dir.path());
    // All the cases write the same page.html. Without this stop, a failed run would leave the page
    // of the case before to be read as its own.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string page = read_bytes(dir / "page.html");
    // The id ties a value to its field, and the closing tag makes it match to its end:
    // "season</dd>" is not satisfied by "season/SCOR1985.CSV</dd>".
    for (const std::string& shown : std::vector<std::string>{
             "id=\"input-results\">season/SCOR1985.CSV</dd>", "id=\"input-season\">1985</dd>",
             "id=\"input-directory\">season</dd>",
             "id=\"input-first-ratings\">" + c.first_ratings + "</dd>"}) {
      EXPECT_NE(page.find(shown), std::string::npos) << shown;
    }
  }
}

// Another season: its league files read in --dir, the results file and
// the outputs where the command was started.
TEST(BacktestCommand, RunsAnotherSeasonFromItsLeagueFiles) {
  ScratchDir dir;
  fs::create_directory(dir / "season");
  // Just the teams and the schedule are copied. No ratings file for 2014 is put there, which is
  // why the command below gives --first-rating.
  for (const std::string name : {"TEAM2014.CSV", "SCHD2014.CSV"}) {
    write_bytes(dir / "season" / name, season_data_file(name));
  }
  const League league = season_data_league(2014);
  // The results go beside the season's directory, not in it, and the command names them without a
  // path. Every week of the league gets made-up points.
  write_bytes(dir / "R.CSV", made_up_results_file(league, league.weeks, varied_points));
  const ProcessResult run =
      run_process(backtest_command({"--season", "2014", "--dir", "season", "--first-rating", "10",
                                    "--csv", "games.csv", "--html", "page.html", "R.CSV"}),
                  "", dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Backtest of R.CSV, weeks 1 to 17\n")) << run.out;
  EXPECT_NE(run.out.find("over the same 256 games"), std::string::npos) << run.out;
  const auto games = parse_csv(read_bytes(dir / "games.csv"));
  ASSERT_TRUE(games.has_value());
  ASSERT_EQ(games->size(), 1u + 256);
  // The first game row must be the first fixture of week 1, so the rows keep the schedule's order.
  EXPECT_EQ((*games)[1][1], league.team(week_fixtures(league, 1).front().home()).name);
  const std::string page = read_bytes(dir / "page.html");
  EXPECT_NE(page.find("<title>The 2014 season, backtested</title>"), std::string::npos);
  // Counts the division figures by searching again from one character past the last match;
  // starting at the match itself would find it for ever. The 2014 league is expected to give 8.
  size_t panels = 0;
  for (size_t at = page.find("<figure class=\"division\""); at != std::string::npos;
       at = page.find("<figure class=\"division\"", at + 1)) {
    ++panels;
  }
  EXPECT_EQ(panels, 8u);

  // The first two cases show that the limit of --through follows the season: 18 is past 2014's 17
  // weeks, and 17 is past the 16 of 1985, the season taken when none is given. A bad value exits
  // with 2, a missing file or directory with 1. The third case leaves out --dir, so the league
  // files are looked for where the command starts.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } refused[] = {
      {{"--season", "2014", "--dir", "season", "--first-rating", "1", "--through", "18", "R.CSV"},
       2,
       "football-backtest: --through wants a week from 1 to 17 (try --help)\n"},
      {{"--first-rating", "1", "--through", "17", "R.CSV"},
       2,
       "football-backtest: --through wants a week from 1 to 16 (try --help)\n"},
      {{"--season", "2014", "--first-rating", "1", "R.CSV"}, 1, "football-backtest: TEAM2014.CSV"},
      {{"--season", "2014", "--dir", "nowhere", "--first-rating", "1", "R.CSV"},
       1,
       "football-backtest: cannot use the directory nowhere: there is no such directory\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.err);
    const ProcessResult r = run_process(backtest_command(c.args), "", dir.path());
    EXPECT_EQ(r.status, c.status);
    // Compares just the start of the message, as long as the expected text, so a case may give the
    // opening alone, as the TEAM2014.CSV one does. A message that is too short still fails.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    EXPECT_EQ(r.out, "");
  }
}

// Record 1 written by the season before's roll-over is read through that
// season's league, by name: 1986's teams listed in another order still
// start from their own 1985 ratings.
TEST(BacktestCommand, FirstRatingsCarriedFromTheSeasonBeforeGoByName) {
  ScratchDir dir;
  std::string teams = season_data_file("TEAM1986.CSV");
  std::vector<std::string> rows;
  // Cuts the file into rows after its heading. Each row keeps its newline, so the rows can be
  // joined again in any order. The last row needs one too: find would give npos without it, and
  // npos + 1 wraps to 0.
  for (size_t at = teams.find('\n') + 1; at < teams.size();) {
    const size_t end = teams.find('\n', at) + 1;
    rows.push_back(teams.substr(at, end - at));
    at = end;
  }
  // Turning the rows round makes a carry by team number give different ratings from a carry by
  // name, so the margins checked below can tell the two apart.
  std::reverse(rows.begin(), rows.end());
  std::string reversed = teams.substr(0, teams.find('\n') + 1);
  for (const std::string& row : rows) reversed += row;
  write_bytes(dir / "TEAM1986.CSV", reversed);
  write_bytes(dir / "SCHD1986.CSV", season_data_file("SCHD1986.CSV"));
  // The 1985 league's team k rated k.
  TeamTable before{};
  // Slot 0 stays zero, since teams count from 1. A rating equal to the team's 1985 number lets a
  // predicted margin show which old team each side was matched to.
  for (int k = 1; k <= 28; ++k) before[k] = static_cast<float>(k);
  std::string record;
  ASSERT_TRUE(encode_ratings_record(record, 1, 28, before).ok());
  write_bytes(dir / "FOOT1986.DAT", record);
  // Read from the same reversed text that was written to disk, so that the results file and the
  // lookups below agree with the league the program reads.
  League league;
  ASSERT_TRUE(read_league(1986, reversed, "TEAM1986.CSV", season_data_file("SCHD1986.CSV"),
                          "SCHD1986.CSV", league)
                  .ok());
  write_bytes(dir / "R.CSV", made_up_results_file(league, 1, varied_points));

  // A 1986 team's number in 1985's league, by its name of the season before.
  const auto in_1985 = [&](const std::string& name) {
    // A name not in the league gives 0, which is passed on instead of being used as a team number.
    // The checks on home and away below then stop the test.
    const int k = team_named(league, name);
    return k == 0 ? 0 : team_named(built_in_league(), league.team(k).last_season);
  };
  // The second run adds a rating for new teams. Every team in the games has a 1985 forerunner, so
  // the predictions must be the same in both runs and just the wording on the page changes.
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, std::vector<std::string>{"--new-team-rating", "3"}}) {
    // With "-" the CSV goes to standard output, and run.out is parsed as CSV below, so no table
    // may be mixed into it.
    std::vector<std::string> args = {"--season", "1986", "--csv", "-", "--html", "p.html", "R.CSV"};
    args.insert(args.begin(), extra.begin(), extra.end());
    const ProcessResult run = run_process(backtest_command(args), "", dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        read_bytes(dir / "p.html")
            .find("id=\"input-first-ratings\">record 1 of FOOT1986.DAT in ., carried from "
                  "the season before" +
                  std::string(extra.empty() ? "" : ", a team new to the league at 3") + "</dd>"),
        std::string::npos);
    const auto games = parse_csv(run.out);
    ASSERT_TRUE(games.has_value());
    ASSERT_EQ(games->size(), 1u + 14);
    for (size_t i = 1; i < games->size(); ++i) {
      const int home = in_1985((*games)[i][1]);
      const int away = in_1985((*games)[i][2]);
      ASSERT_NE(home, 0);
      ASSERT_NE(away, 0);
      // Week 1 is the only week played, so no rating has moved yet and the margin is the
      // difference of the carried ratings plus the home advantage of 1.5. Old team 10 at home to
      // old team 4 gives 10 - 4 + 1.5 = 7.5.
      EXPECT_DOUBLE_EQ(std::stod((*games)[i][3]), home - away + 1.5) << i;
    }
  }
  // Once the season has saved a week, record 1 is its own: nothing to carry.
  write_bytes(dir / "SCOR1986.CSV", "week,home,home_points,away,away_points\r\n");
  // FOOT1986.DAT still holds the same bytes as in the runs above. The new SCOR1986.CSV, a heading
  // without a single game, is enough to have its record taken as the season's own and the option
  // refused.
  const ProcessResult refused = run_process(
      backtest_command({"--season", "1986", "--new-team-rating", "3", "R.CSV"}), "", dir.path());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "football-backtest: --new-team-rating is for a season whose first ratings are "
            "carried from the season before, and FOOT1986.DAT holds none of those\n");
}

// Two weeks are typed, then a list of commands is run that must each fail with its own message,
// print no table and leave the season's files as they were. The help text is checked last.
TEST(BacktestCommand, RefusesWhatCannotWork) {
  ScratchDir dir;
  type_season(dir.path(), 2);
  const DataFiles before = read_data_files(dir.path());
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // Status 2 is for a command line that cannot be understood, 1 for one that is well formed but
  // meets a file it cannot use. Two cases aim an output at the season's ratings file and at the
  // results being read. Another asks for week 3 when two weeks were typed.
  const Case cases[] = {
      {{"--x", "SCOR1985.CSV"}, 2, "football-backtest: unknown option '--x' (try --help)\n"},
      {{"--csv", "FOOT1985.DAT", "SCOR1985.CSV"},
       1,
       "football-backtest: --csv FOOT1985.DAT names the season's file FOOT1985.DAT\n"},
      {{"--html", "SCOR1985.CSV", "SCOR1985.CSV"},
       1,
       "football-backtest: will not write over SCOR1985.CSV (SCOR1985.CSV)\n"},
      {{"none.csv"}, 1, "football-backtest: cannot read none.csv: no such file\n"},
      {{"--dir", "elsewhere", "SCOR1985.CSV"},
       1,
       "football-backtest: no first ratings: elsewhere/FOOT1985.DAT: not found; give "
       "--first-rating R or --first-ratings FILE\n"},
      {{"--dir", "emptied", "SCOR1985.CSV"},
       1,
       "football-backtest: no first ratings: emptied/FOOT1985.DAT holds none; give "
       "--first-rating R or --first-ratings FILE\n"},
      {{"--through", "3", "SCOR1985.CSV"},
       1,
       "football-backtest: SCOR1985.CSV: week 3 has no row for the game "},
  };
  // Both directories have to exist, or --dir itself would be refused before any ratings were
  // looked for. One has no ratings file and the other an empty one, which are told apart in the
  // message.
  fs::create_directory(dir.path() / "elsewhere");
  fs::create_directory(dir.path() / "emptied");
  write_bytes(dir / "emptied" / "FOOT1985.DAT", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const ProcessResult run = run_process(backtest_command(c.args), "", dir.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
    EXPECT_EQ(run.out, "");
  }
  // Compared after all the cases, so it also covers those whose output named FOOT1985.DAT or
  // SCOR1985.CSV.
  EXPECT_EQ(read_data_files(dir.path()), before);
  const ProcessResult help = run_process(backtest_command({"--help"}), "", dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: football-backtest")) << help.out;
  // Walks the help line by line and holds each to 80 characters without its newline. The last line
  // must end in a newline as well; the ASSERT stops the walk otherwise, before end + 1 could wrap
  // to 0 and start it over.
  for (size_t at = 0, end; at < help.out.size(); at = end + 1) {
    end = help.out.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - at, 80u) << help.out.substr(at, end - at);
  }
}

// Many seasons in turn from their files in --dir: the table on standard
// output, a block per forecast and a row per season, and the CSV beside it.
TEST(BacktestCommand, RunsAChainOfSeasonsFromTheirFiles) {
  ScratchDir dir;
  fs::create_directory(dir / "chain");
  for (const auto& [name, bytes] : made_up_chain()) write_bytes(dir / "chain" / name, bytes);
  const ProcessResult run =
      run_process(backtest_command({"--dir", "chain", "--seasons", "2001-2003", "--first-rating",
                                    "10", "--carry", "0.5", "--csv", "seasons.csv"}),
                  "", dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(
      run.out.starts_with("Backtest of seasons 2001 to 2003 in chain, every week of each\n"
                          "home advantage 1.5, rate 0.05, cap 20; ratings carried 0.5\n"))
      << run.out;
  // The home win share of 2001 and 2002 as reckoned by hand: a tie at 1/2,
  // wins at 1/2 and 2/3; a win at 3/4, a loss at 4/5.
  EXPECT_NE(
      run.out.find("\nhome win share:\n"
                   "  season  games  called   error  favourites  covered   Brier  log loss\n"
                   "    2001      3       2       -           -        -   0.120     0.597\n"
                   "    2002      2       1       -           -        -   0.351     0.949\n"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\nhome team (its pick taken as certain)*:\n"), std::string::npos);
  // The table opens with the model against each baseline, then their
  // differences with intervals and the sign test.
  EXPECT_NE(run.out.find("\n\nThe model called 6 of 8 winners, 1 more than always picking the "
                         "home team (95%\ninterval 0 to 2): no better than the rule.\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n  home team:\n    called    +1 (0 to +2)\n"), std::string::npos);
  // The model and the home team rule differ on one game, so the test has a single trial. Its
  // two-sided p is 2 x 1/2 = 1: one game proves nothing.
  EXPECT_NE(run.out.find("\n    sign test, games just one called: model 1, home team 0 of 1, "
                         "p 1.0000\n"),
            std::string::npos);
  // The differences must come before the first forecast block. Were their heading missing, find
  // would give npos, the largest value, and this would fail too.
  EXPECT_LT(run.out.find("Differences from each baseline"), run.out.find("\nmodel ("));
  // The row for the whole chain: 3 games in 2001, 2 in 2002 and 3 in 2003.
  EXPECT_NE(run.out.find("\n     all      8 "), std::string::npos);
  // The calibrated model beside the model's own: 2001 before any fit,
  // its probabilities the model's, the tie at 1/2 not called.
  EXPECT_NE(
      run.out.find("\nmodel (its own probability, from a normal error of the margin):\n"
                   "  season  games  called   error  favourites  covered   Brier  log loss\n"
                   "    2001      3       3    8.33           2        2   0.003     0.277\n"),
      std::string::npos)
      << run.out;
  EXPECT_NE(
      run.out.find("\nmodel, calibrated (a logistic fit of the margin on the games before):\n"
                   "  season  games  called   error  favourites  covered   Brier  log loss\n"
                   "    2001      3       2       -           -        -   0.003     0.277\n"),
      std::string::npos);
  EXPECT_LT(run.out.find("\nmodel, calibrated ("), run.out.find("\nhome team ("));
  // The 5 are the 3 games of 2001 and the 2 of 2002; the games of 2003 are the first to get a
  // fitted probability.
  EXPECT_NE(run.out.find("No fit stood for 5 of the 8 games, which took the model's own;"),
            std::string::npos);
  // The calibration over the chain: two blocks of two forecasts, and the
  // certain picks by their share won, 5 wins and a tie of 8 at home.
  EXPECT_NE(run.out.find("\n              ------- model -------    - model, calibrated -\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("\n              -------- Elo --------    -- home win share ---\n"),
            std::string::npos);
  // The tie counts as half a win: (5 + 0.5) / 8 = 0.6875, shown as 0.688.
  EXPECT_NE(run.out.find("\nTaken as certain: home team at 1 in 8 games, won 0.688, at 0 in none;"),
            std::string::npos);
  const auto rows = parse_csv(read_bytes(dir / "seasons.csv"));
  ASSERT_TRUE(rows.has_value());
  // Six forecasts for each of the three seasons and then for "all", under one heading. Forecast f
  // of block s, both from 0, is row 1 + 6s + f, so the last one, home_share of "all", is row 1 +
  // 18 + 5 = 24.
  ASSERT_EQ(rows->size(), 1u + 4 * 6);
  EXPECT_EQ((*rows)[0], (std::vector<std::string>{"season", "forecast", "games", "called",
                                                  "mean_absolute_error", "favourites", "covered",
                                                  "brier", "log_loss"}));
  EXPECT_EQ((*rows)[1][0], "2001");
  EXPECT_EQ((*rows)[1][1], "model");
  EXPECT_EQ((*rows)[2][1], "model_fit");
  // The fitted forecast calls 2 of 2001's games where the model calls 3, as the tie is not called
  // at 1/2. It has no margin error of its own, so that column is empty, and its Brier score equals
  // the model's while no fit stands.
  EXPECT_EQ((*rows)[2][3], "2");
  EXPECT_EQ((*rows)[2][4], "");
  EXPECT_EQ((*rows)[2][7], (*rows)[1][7]);
  EXPECT_EQ((*rows)[3][1], "home");
  // The home team is picked with certainty, and 2001 has a tie, so the log loss has no finite
  // value and is written as "inf".
  EXPECT_EQ((*rows)[3][8], "inf");
  EXPECT_EQ((*rows)[24][0], "all");
  EXPECT_EQ((*rows)[24][1], "home_share");
  EXPECT_EQ((*rows)[24][2], "8");

  // A season whose files are not there is refused by name, and nothing is
  // written.
  fs::remove(dir / "chain" / "SCOR2003.CSV");
  // The output has a name not used before, so that finding it afterwards could only mean that this
  // refused run wrote it.
  const ProcessResult missing =
      run_process(backtest_command({"--dir", "chain", "--seasons", "2001-2003", "--first-rating",
                                    "10", "--csv", "again.csv"}),
                  "", dir.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "football-backtest: SCOR2003.CSV: not found: every season of --seasons needs its "
            "results file\n");
  EXPECT_FALSE(fs::exists(dir / "again.csv"));

  // The page and the charts of the chain, beside the table.
  write_bytes(dir / "chain" / "SCOR2003.CSV", made_up_chain().at("SCOR2003.CSV"));
  const ProcessResult page =
      run_process(backtest_command({"--dir", "chain", "--seasons", "2001-2003", "--first-rating",
                                    "10", "--html", "p.html", "--svg", "c.svg"}),
                  "", dir.path());
  ASSERT_EQ(page.status, 0) << page.err;
  EXPECT_TRUE(page.out.starts_with("Backtest of seasons 2001 to 2003")) << page.out;
  const std::string html = read_bytes(dir / "p.html");
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n")) << html.substr(0, 80);
  EXPECT_NE(html.find("Seasons 2001 to 2003, backtested"), std::string::npos);
  // The same sentence as in the table, but unbroken: the table wraps it after "(95%". This run
  // leaves out --carry, and the winners called come out the same.
  EXPECT_NE(html.find("The model called 6 of 8 winners, 1 more than always picking the home "
                      "team (95% interval 0 to 2): no better than the rule."),
            std::string::npos);
  EXPECT_TRUE(read_bytes(dir / "c.svg").starts_with("<?xml")) << read_bytes(dir / "c.svg");
}

// The chain tuned on a small grid: the table's walk-forward after the
// chain's own blocks, the grid's CSV a row per point, the same on one thread
// and on three; a bad --tune-by is a bad command line.
TEST(BacktestCommand, TunesAChainAndWalksItForward) {
  ScratchDir dir;
  fs::create_directory(dir / "chain");
  for (const auto& [name, bytes] : made_up_chain()) write_bytes(dir / "chain" / name, bytes);
  // Rate 0.03, 0.05, 0.07, home advantage 0, 1.5, 3, cap 20 alone and carry 0.5, 1 make 3 x 3 x 1
  // x 2 = 18 points. A range whose ends are equal, 20:20:1, is one value.
  const std::vector<std::string> tuned = {
      "--dir",      "chain",   "--seasons",    "2001-2003",      "--first-rating",        "10",
      "--tune-by",  "winners", "--tune-rate",  "0.03:0.07:0.02", "--tune-home-advantage", "0:3:1.5",
      "--tune-cap", "20:20:1", "--tune-carry", "0.5:1:0.5"};
  std::vector<std::string> one = tuned;
  one.insert(one.end(), {"--threads", "1", "--grid-csv", "grid1.csv"});
  std::vector<std::string> three = tuned;
  three.insert(three.end(), {"--threads", "3", "--grid-csv", "grid3.csv"});
  const ProcessResult run1 = run_process(backtest_command(one), "", dir.path());
  const ProcessResult run3 = run_process(backtest_command(three), "", dir.path());
  ASSERT_EQ(run1.status, 0) << run1.err;
  ASSERT_EQ(run3.status, 0) << run3.err;
  EXPECT_EQ(run1.err, "");
  // The two commands differ in the thread count and the name of the grid file, so the order in
  // which threads finish must not show in the text.
  EXPECT_EQ(run1.out, run3.out);
  EXPECT_TRUE(run1.out.starts_with("Backtest of seasons 2001 to 2003 in chain")) << run1.out;
  // The position is kept so that the next search starts inside the tuning part; the forecast
  // blocks above it have rows for 2001 as well.
  const std::size_t walk = run1.out.find(
      "\nTuning of the chain: 18 points (home advantage x rate x cap x carry),\n"
      "the whole chain run at each; the best has the most winners called.\n");
  ASSERT_NE(walk, std::string::npos) << run1.out;
  EXPECT_LT(run1.out.find("\nmodel ("), walk);
  // With no season before it to choose on, 2001 stands at home advantage 1.5, rate 0.05, cap 20
  // and carry 1, followed by its 3 games.
  EXPECT_NE(run1.out.find("\n    2001    1.5   0.05    20      1      3 ", walk), std::string::npos)
      << run1.out;
  EXPECT_EQ(read_bytes(dir / "grid1.csv"), read_bytes(dir / "grid3.csv"));
  const auto grid = parse_csv(read_bytes(dir / "grid1.csv"));
  ASSERT_TRUE(grid.has_value());
  ASSERT_EQ(grid->size(), 1u + 18);
  EXPECT_EQ((*grid)[0],
            (std::vector<std::string>{"home_advantage", "rate", "cap", "carry", "games",
                                      "winners_called", "mean_absolute_error", "brier"}));
  // Every point runs the whole chain, so the first row already counts all 8 games.
  EXPECT_EQ((*grid)[1][4], "8");

  std::vector<std::string> bad = tuned;
  // Element 7 is the value after --tune-by. Adding or moving an argument before it in the list
  // above shifts this index.
  bad[7] = "most";
  const ProcessResult refused = run_process(backtest_command(bad), "", dir.path());
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "football-backtest: --tune-by wants error, brier or winners, not 'most' (try "
            "--help)\n");
  EXPECT_EQ(refused.out, "");
}

}  // namespace
}  // namespace football
