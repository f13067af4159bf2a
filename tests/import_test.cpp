// The import of results in their public form: real seasons against the
// season files made from them, the league it makes (order, schedule, byes,
// neutral grounds, names of the season before), every refusal, and the tool
// on the in-memory file system.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "csv_parse.h"
#include "import/import_tool.h"
#include "import/public_results.h"
#include "league/league.h"
#include "storage/league_files.h"
#include "storage/memory_file_system.h"
#include "storage/results_file.h"
#include "temp_dir.h"

namespace football {
namespace {

// Text goes through read_public_results into ImportedSeason values, whose leagues and games are
// checked directly or by the bytes of the season files made from them. Two helpers split that
// path: imported expects the text to be read, refusal expects a message and no change to the
// seasons. The tool tests go one layer up, through run_import on a MemoryFileSystem that a test
// fills first and inspects afterwards. Team numbers start at 1 and follow the league's order, so
// expected numbers hold only for the league as it then stands, and change when
// carry_from_season_before reorders it.
const std::string kSeasons = std::string(FOOTBALL_SOURCE_DIR) + "/tests/data/seasons/";

// A failed read is recorded with its message but does not stop the test, because EXPECT lets the
// function go on to its return. Callers therefore assert the number of seasons before they index
// the vector.
std::vector<ImportedSeason> imported(std::string_view text, ImportRules rules = {}) {
  std::vector<ImportedSeason> seasons;
  const Status read = read_public_results(text, "nfl.csv", rules, seasons);
  EXPECT_TRUE(read.ok()) << read.message();
  return seasons;
}

// The vector starts with one empty season as a marker: still finding exactly one after a refusal
// shows that the reader neither added the seasons it had got through nor cleared what the caller
// held. Text that is read after all gives "(read)", which matches no expected message.
std::string refusal(std::string_view text, ImportRules rules = {}) {
  std::vector<ImportedSeason> seasons(1);
  const Status read = read_public_results(text, "nfl.csv", rules, seasons);
  EXPECT_EQ(seasons.size(), 1u) << "seasons were kept from a file that failed";
  return read.ok() ? "(read)" : read.message();
}

// Names come in league order, so the name at index i belongs to team number i + 1 in the schedule
// and the results.
std::vector<std::string> names_of(const League& league) {
  std::vector<std::string> names;
  for (const Team& team : league.teams) names.push_back(team.name);
  return names;
}

// ---------------------------------------------------------------------------
// The real seasons: the source with its playoffs cut gives the games of the
// season's results file, row by row and point by point, and its teams.

TEST(ImportRealSeasons, GiveTheGamesAndTeamsOfTheSeasonsFiles) {
  struct Case {
    int year;
    int last_week;
    int teams;
    int games;
  };
  // The counts check each other: 28 teams playing 16 games each make 28 * 16 / 2 = 224, and 30
  // teams playing 16 make 240. In 1995 those games spread over 17 weeks, which leaves 30 * 17 -
  // 480 = 30 places in the schedule without a game.
  for (const Case c : {Case{1986, 16, 28, 224}, Case{1995, 17, 30, 240}}) {
    SCOPED_TRACE(c.year);
    const std::string year = std::to_string(c.year);
    const std::vector<ImportedSeason> seasons =
        imported(read_bytes(kSeasons + "source/nfl" + year + ".csv"), {.last_week = c.last_week});
    ASSERT_EQ(seasons.size(), 1u);
    const ImportedSeason& season = seasons[0];
    EXPECT_EQ(season.league.year, c.year);
    EXPECT_EQ(season.league.team_count(), c.teams);
    EXPECT_EQ(season.first_week, 1);
    EXPECT_EQ(season.league.weeks, c.last_week);

    // The season's own results file read against the imported league.
    std::vector<ResultRow> rows;
    // Reading against the imported league turns the names in the file into that league's team
    // numbers, so home and away can be compared as numbers below. A team the import had missed or
    // misspelt would show up here.
    const Status read = read_results(read_bytes(kSeasons + "SCOR" + year + ".CSV"),
                                     "SCOR" + year + ".CSV", season.league, rows);
    ASSERT_TRUE(read.ok()) << read.message();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.games));
    // Equal sizes must be settled before the loop, which uses one index for both vectors.
    ASSERT_EQ(season.results.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i + 1));
      // Rows are matched by position and not looked up, so a right set of games in a wrong order
      // fails too.
      const GameResult& want = rows[i].game;
      const GameResult& got = season.results[i];
      EXPECT_EQ(got.week, want.week);
      EXPECT_EQ(got.home, want.home);
      EXPECT_EQ(got.away, want.away);
      EXPECT_EQ(got.home_points, want.home_points);
      EXPECT_EQ(got.away_points, want.away_points);
      // Every game is in the schedule, both ways.
      EXPECT_EQ(season.league.schedule[got.home][got.week], got.away);
      // A schedule entry is the opponent's number, positive for the team at home and negative for
      // the visitor; 0 means no game that week. Both entries have to agree, since each game is
      // held once under either team.
      EXPECT_EQ(season.league.schedule[got.away][got.week], -got.home);
    }

    const std::optional<CsvRows> teams = parse_csv(read_bytes(kSeasons + "TEAM" + year + ".CSV"));
    ASSERT_TRUE(teams);
    std::set<std::string> want_names;
    // Row 0 is the header, and the first field of each later row is the team's name.
    for (std::size_t i = 1; i < teams->size(); ++i) want_names.insert((*teams)[i][0]);
    const std::vector<std::string> names = names_of(season.league);
    // Sets are compared because the orders differ: an import with no season before sorts by name,
    // while the season's own file may follow its divisions. A set would hide a repeated name, but
    // the team count checked above would not.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), want_names);

    // One schedule row per game: a team without a game (1995's byes) has none.
    const std::optional<CsvRows> schedule = parse_csv(schedule_file_bytes(season.league));
    ASSERT_TRUE(schedule);
    // The extra row is the header, so 1986 must give 225. Writing a game from both teams' entries
    // would nearly double the count.
    EXPECT_EQ(schedule->size(), static_cast<std::size_t>(c.games) + 1);
  }
}

// ---------------------------------------------------------------------------
// The league an import makes.

TEST(ImportLeague, OrdersTeamsByNameIgnoringCaseAndKeepsTheFilesOrderOfGamesByWeek) {
  // The header mixes case, pads a name with spaces, uses Visitor for the away team and has a
  // column the import does not use. The rows start with week 2, so the order by week has to be
  // made by the import.
  const std::vector<ImportedSeason> seasons = imported(
      "Season , WEEK,Home,home_score,Visitor,away_score,kickoff\n"
      "2001,2,bears,7,ZEBRAS,3,x\n"
      "2001,1,Ants,10,bears,17,x\n"
      "2001,1,ZEBRAS,0,Cats,0,x\n"
      "2001,2,Cats,1.5,Ants,&H10,x\n");
  ASSERT_EQ(seasons.size(), 1u);
  const League& league = seasons[0].league;
  // A plain byte comparison would put "bears" last, after "ZEBRAS", because lower-case letters
  // follow capitals in ASCII.
  EXPECT_EQ(names_of(league), (std::vector<std::string>{"Ants", "bears", "Cats", "ZEBRAS"}));
  EXPECT_EQ(league.weeks, 2);
  EXPECT_EQ(seasons[0].first_week, 1);
  // Sorting by week must be stable: Ants stay before ZEBRAS in week 1 and bears before Cats in
  // week 2, as in the text. Points may have a fraction, 0 to 0 is a result like another, and &H10
  // is read as hexadecimal, 16.
  EXPECT_EQ(results_file_bytes(league, seasons[0].results),
            "week,home,home_points,away,away_points\r\n"
            "1,Ants,10,bears,17\r\n"
            "1,ZEBRAS,0,Cats,0\r\n"
            "2,bears,7,ZEBRAS,3\r\n"
            "2,Cats,1.5,Ants,16\r\n");
  for (const Team& team : league.teams) {
    EXPECT_EQ(team.conference, "");
    EXPECT_EQ(team.division, "");
    EXPECT_EQ(team.last_season, "");
  }
}

TEST(ImportLeague, TakesOneTeamForNamesThatDifferInCaseAloneAndKeepsItsFirstSpelling) {
  const std::vector<ImportedSeason> seasons = imported(
      "season,week,home_team,away_team,home_score,away_score\n"
      "2001,1,Bears,Ants,1,2\n"
      "2001,2,ants,BEARS,3,4\n");
  ASSERT_EQ(seasons.size(), 1u);
  EXPECT_EQ(names_of(seasons[0].league), (std::vector<std::string>{"Ants", "Bears"}));
  // Ants are team 1 and Bears team 2, so in week 2 the row "ants,BEARS" must put a positive 2
  // under team 1. Treating the new spellings as new teams would give four teams.
  EXPECT_EQ(seasons[0].league.schedule[1][2], 2);
}

TEST(ImportLeague, KeepsRegularGamesMarksNeutralGroundsAndCutsWeeksAfterTheLast) {
  // Of the five games only the POST one is dropped. " neutral " and "reg" show that both columns
  // are matched without regard to case, and the location without regard to spaces around it.
  const std::string text =
      "season,week,home_team,away_team,home_score,away_score,location,game_type\n"
      "2014,1,Bears,Ants,1,2,Home,REG\n"
      "2014,1,Cats,Dogs,1,2, neutral ,reg\n"
      "2014,2,Ants,Cats,1,2,Neutral,REG\n"
      "2014,3,Ants,Bears,1,2,Home,POST\n"
      "2014,4,Dogs,Bears,1,2,Home,REG\n";
  const std::vector<ImportedSeason> all = imported(text);
  ASSERT_EQ(all.size(), 1u);
  const League& league = all[0].league;  // Ants 1, Bears 2, Cats 3, Dogs 4
  // The number of weeks is the last week with a kept game, not a count of weeks that have games:
  // week 3 loses its only game and the season still has 4.
  EXPECT_EQ(league.weeks, 4);
  EXPECT_EQ(all[0].results.size(), 4u);
  EXPECT_EQ(league.schedule[2][3], 0) << "a POST game was kept";
  EXPECT_EQ(schedule_file_bytes(league),
            "week,home,away,site\r\n"
            "1,Bears,Ants,\r\n"
            "1,Cats,Dogs,neutral\r\n"
            "2,Ants,Cats,neutral\r\n"
            "4,Dogs,Bears,\r\n");

  // The limit includes its own week: two games of week 1 and one of week 2 stay, and weeks shrinks
  // to 2 with them.
  const std::vector<ImportedSeason> cut = imported(text, {.last_week = 2});
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].league.weeks, 2);
  EXPECT_EQ(cut[0].results.size(), 3u);
}

TEST(ImportLeague, ReadsEverySeasonOfAFileInYearOrderOrTheOneAskedFor) {
  // The two 2003 rows stand on either side of the 2002 one, so games must be gathered by season
  // rather than by runs of equal years.
  const std::string text =
      "season,week,home,visitor,home_score,visitors_score\n"
      "2003,1,Bears,Ants,1,2\n"
      "2002,3,Cats,Ants,1,2\n"
      "2003,2,Ants,Cats,1,2\n";
  const std::vector<ImportedSeason> all = imported(text);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].league.year, 2002);
  // Teams belong to their own season: Bears appear only in the 2003 rows and must not reach the
  // league of 2002.
  EXPECT_EQ(names_of(all[0].league), (std::vector<std::string>{"Ants", "Cats"}));
  // The first week is that of the earliest game, here 3, and not simply 1.
  EXPECT_EQ(all[0].first_week, 3);
  EXPECT_EQ(all[1].league.year, 2003);
  EXPECT_EQ(all[1].league.team_count(), 3);

  const std::vector<ImportedSeason> one = imported(text, {.season = 2003});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].league.year, 2003);
}

// The season before gives its teams' names (in their own spelling),
// conferences and divisions; the league follows its divisions and places,
// a new team after them, and the schedule and results follow the teams.
TEST(ImportLeague, TheSeasonBeforeGivesNamesDivisionsAndTheLeaguesOrder) {
  // By name the import first numbers these teams Bears 1, Colts 2, Jets 3, Texans 4. The numbers
  // expected below differ from those, so they can only come out right if the carry renumbers the
  // games as well as the teams.
  const std::vector<ImportedSeason> seasons = imported(
      "season,week,home_team,away_team,home_score,away_score\n"
      "2002,1,Bears,Colts,10,7\n2002,1,Jets,Texans,3,6\n2002,2,Colts,Jets,21,14\n");
  ASSERT_EQ(seasons.size(), 1u);
  // A copy is taken because carry_from_season_before changes the season in place and the vector is
  // const.
  ImportedSeason season = seasons[0];
  // "colts" tests matching without regard to case. Browns have no game in 2002, so they must be
  // passed over without leaving a gap in the numbers.
  const std::vector<Team> before = {
      Team{"colts", "AFC", "AFC South", ""}, Team{"Jets", "AFC", "AFC East", ""},
      Team{"Browns", "AFC", "AFC North", ""}, Team{"Bears", "NFC", "NFC North", ""}};
  carry_from_season_before(season, before);
  const League& league = season.league;
  ASSERT_EQ(league.team_count(), 4);
  // The team keeps its spelling from the new season, and the older spelling goes to last_season:
  // Colts with "colts". Texans match no team of the season before and keep three empty fields.
  const std::vector<Team> expected = {
      Team{"Colts", "AFC", "AFC South", "colts"}, Team{"Jets", "AFC", "AFC East", "Jets"},
      Team{"Bears", "NFC", "NFC North", "Bears"}, Team{"Texans", "", "", ""}};
  for (int k = 1; k <= 4; ++k) {
    const Team& got = league.team(k);
    // Team numbers start at 1, the vector of expected teams at 0.
    const Team& want = expected[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(std::tie(got.name, got.conference, got.division, got.last_season),
              std::tie(want.name, want.conference, want.division, want.last_season))
        << k;
  }
  // Bears (3) at home to the Colts (1) and the Jets (2) to the Texans (4) in
  // week 1; the Colts to the Jets in week 2, the Bears and Texans idle.
  EXPECT_EQ(league.schedule[3][1], 1);
  // Colts went from 2 to 1 and Bears from 1 to 3. The row index and the opponent in the entry must
  // both be renumbered, and the minus sign of the visitor kept: what was -1 under team 2 is now -3
  // under team 1.
  EXPECT_EQ(league.schedule[1][1], -3);
  EXPECT_EQ(league.schedule[2][1], 4);
  EXPECT_EQ(league.schedule[4][1], -2);
  EXPECT_EQ(league.schedule[1][2], 2);
  EXPECT_EQ(league.schedule[3][2], 0);
  ASSERT_EQ(season.results.size(), 3u);
  // Results hold team numbers of their own, so they need the same renumbering as the schedule:
  // this game was 1 against 2 and is now 3 against 1.
  EXPECT_EQ(std::pair(season.results[0].home, season.results[0].away), std::pair(3, 1));
  EXPECT_EQ(std::pair(season.results[2].home, season.results[2].away), std::pair(1, 2));
  // The second game is still Jets against Texans with its 3 points, so the games keep their order
  // and scores when the teams move.
  EXPECT_EQ(season.results[1].home_points, 3.0f);
}

// ---------------------------------------------------------------------------
// Every refusal names the file and the line.

TEST(ImportRefusals, NameTheFileTheLineAndTheCause) {
  const std::string header = "season,week,home_team,away_team,home_score,away_score\n";
  struct Case {
    std::string text;
    ImportRules rules;
    std::string message;
  };
  const Case cases[] = {
      {"", {}, "nfl.csv:1: not a results file: it is empty"},
      {"season,week,home_team,away_team,home_score\n",
       {},
       "nfl.csv:1: not a results file: its first line has no column away_score or visitors_score"},
      {"season,week,away_team,home_score,away_score\n",
       {},
       "nfl.csv:1: not a results file: its first line has no column home_team or home"},
      {"season,week,home,home_score,away_score\n",
       {},
       "nfl.csv:1: not a results file: its first line has no column away_team, visiting_team or "
       "visitor"},
      {"season,week,home_team,Home,away_team,home_score,away_score\n",
       {},
       "nfl.csv:1: 'home_team' and 'Home' are both the column of the home team"},
      {header + "2001,1,Bears,Ants,1\n", {}, "nfl.csv:2: a row has 5 fields, the header 6"},
      {header + "86,1,Bears,Ants,1,2\n", {}, "nfl.csv:2: season '86' is not a year of four digits"},
      {header + "2001,0,Bears,Ants,1,2\n", {}, "nfl.csv:2: week '0' is not a week from 1 to 30"},
      {header + "2001,31,Bears,Ants,1,2\n", {}, "nfl.csv:2: week '31' is not a week from 1 to 30"},
      {header + "2001,1.5,Bears,Ants,1,2\n",
       {},
       "nfl.csv:2: week '1.5' is not a week from 1 to 30"},
      {header + "2001,x,Bears,Ants,1,2\n",
       {.last_week = 16},
       "nfl.csv:2: week 'x' is not a week from 1 to 30"},
      {header + "2001,1,,Ants,1,2\n",
       {},
       "nfl.csv:2: team '' is not a name of 1 to 15 printable ASCII characters"},
      {header + "2001,1,Bears,San Francisco 49ers,1,2\n",
       {},
       "nfl.csv:2: team 'San Francisco 49ers' is not a name of 1 to 15 printable ASCII "
       "characters"},
      {header + "2001,1,Bears,Caf\xc3\xa9,1,2\n",
       {},
       "nfl.csv:2: team 'Caf\xc3\xa9' is not a name of 1 to 15 printable ASCII characters"},
      {header + "2001,1,Bears,12,1,2\n",
       {},
       "nfl.csv:2: team '12' is a number, which would name a team by its place"},
      {header + "2001,1,Bears,bears,1,2\n", {}, "nfl.csv:2: the Bears play themselves in week 1"},
      {header + "2001,1,Bears,Ants,1,2\n2001,2,Bears,Cats,1,2\n2001,1,Cats,Ants,1,2\n",
       {},
       "nfl.csv:4: the Ants play twice in week 1, here and at line 2"},
      {header + "2001,1,Bears,Ants,,2\n", {}, "nfl.csv:2: '' is not a number of points"},
      {header + "2001,1,Bears,Ants,1,-\n", {}, "nfl.csv:2: '-' is not a number of points"},
      {header + "1985,1,Bears,Ants,1,2\n",
       {},
       "nfl.csv:2: season 1985 is built into football: its league is not imported"},
      {header + "2001,1,\"Bears,Ants,1,2\n", {}, "nfl.csv:2: a quoted field that is never closed"},
      {header, {}, "nfl.csv: no game to import"},
      {header + "2001,1,Bears,Ants,1,2\n",
       {.season = 2002},
       "nfl.csv: no game of season 2002 to import"},
      {header + "2001,17,Bears,Ants,1,2\n", {.last_week = 16}, "nfl.csv: no game to import"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The whole message is compared, so the wording, the line number and the spelling quoted from
    // the file are all fixed here.
    EXPECT_EQ(refusal(c.text, c.rules), c.message);
  }
}

TEST(ImportRefusals, ASeasonHoldsAtMost32Teams) {
  std::string text = "season,week,home_team,away_team,home_score,away_score\n";
  for (int k = 0; k < 16; ++k) {
    text +=
        "2001,1,Team " + std::to_string(2 * k) + ",Team " + std::to_string(2 * k + 1) + ",1,2\n";
  }
  const std::vector<ImportedSeason> full = imported(text);
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].league.team_count(), 32);
  // The 33rd in a season of its own is fine; in the same season it is not.
  EXPECT_EQ(imported(text + "2002,2,Team 32,Team 0,1,2\n").size(), 2u);
  EXPECT_EQ(
      refusal(text + "2001,2,Team 0,Team 32,1,2\n"),
      "nfl.csv:18: team 'Team 32' would be the 33rd of season 2001, which can have at most 32");
}

// Rows that are not imported are not checked beyond what tells them apart.
TEST(ImportRefusals, RowsLeftOutAreNotReadFurther) {
  // Only the first game is kept; each other row would be refused if it were read in full. The
  // second is left out by its type, the third by its season and the fourth by its week: 40 is past
  // the last week asked for, so the limit of 30 is not applied to it.
  const std::string text =
      "season,week,home_team,away_team,home_score,away_score,game_type\n"
      "2001,1,Bears,Ants,1,2,REG\n"
      "2001,19,Bears,Bears,x,y,POST\n"
      "2002,1,Bears,,x,y,REG\n"
      "2001,40,Bears,,x,y,REG\n";
  EXPECT_EQ(imported(text, {.season = 2001, .last_week = 16}).size(), 1u);
}

// ---------------------------------------------------------------------------
// The tool on the in-memory file system.

struct ToolRun {
  // The value -1 stands until run_import has returned its status.
  int status = -1;
  std::string out;
  std::string err;
};

// The file system is the caller's and outlives the run, so a test can run the tool again on what
// the first run left. The streams are new for each run, so the output of one does not mix with
// that of the next. The arguments do not include a program name.
ToolRun run_tool(MemoryFileSystem& files, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ImportIo io{files, out, err};
  ToolRun run;
  run.status = run_import(args, io);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Bears and Colts play in both years and Ravens only in 1991, so 1990 can serve as the season
// before 1991 with one team new to it.
const char kTwoSeasons[] =
    "season,week,home_team,away_team,home_score,away_score\n"
    "1990,1,Bears,Colts,1,2\n"
    "1991,1,Colts,Ravens,3,4\n"
    "1991,2,Bears,Ravens,5,6\n";

TEST(ImportTool, WritesEachSeasonsThreeFilesAndNamesTheSeasonBefore) {
  MemoryFileSystem files;
  files.put("in.csv", kTwoSeasons);
  // The lower-case "colts" must still match, Jets have no game in 1990 and must drop out, and
  // "Baltimore" must go no further: last_season names the team one season back, not two.
  files.put("TEAM1989.CSV",
            "team,conference,division,last_season\r\ncolts,AFC,AFC East,Baltimore\r\n"
            "Jets,AFC,AFC East,Jets\r\n");
  const ToolRun run = run_tool(files, {"in.csv"});
  EXPECT_EQ(run.status, kImportOk) << run.err;
  EXPECT_EQ(run.err, "");
  // One game in one week reads "1 game, week 1"; more take the plural and a range of weeks.
  EXPECT_EQ(run.out,
            "1990: 2 teams, 1 game, week 1: TEAM1990.CSV SCHD1990.CSV SCOR1990.CSV\n"
            "1991: 3 teams, 2 games, weeks 1 to 2: TEAM1991.CSV SCHD1991.CSV SCOR1991.CSV\n");
  // 1990's from the teams file of 1989, 1991's from 1990 in the same file:
  // a team with a division first, the others by name.
  EXPECT_EQ(files.contents("TEAM1990.CSV"),
            "team,conference,division,last_season\r\nColts,AFC,AFC East,colts\r\nBears,,,\r\n");
  // The division from 1989 reaches 1991 by way of 1990, while last_season now holds the 1990
  // spelling, "Colts". Bears were there in 1990 without a division, so they have a last_season but
  // are still placed with the teams ordered by name.
  EXPECT_EQ(files.contents("TEAM1991.CSV"),
            "team,conference,division,last_season\r\nColts,AFC,AFC East,Colts\r\n"
            "Bears,,,Bears\r\nRavens,,,\r\n");
  EXPECT_EQ(files.contents("SCHD1991.CSV"),
            "week,home,away,site\r\n1,Colts,Ravens,\r\n2,Bears,Ravens,\r\n");
  EXPECT_EQ(files.contents("SCOR1990.CSV"),
            "week,home,home_points,away,away_points\r\n1,Bears,1,Colts,2\r\n");
  // The contents of a file that is not there test as false, so a finished import must leave no
  // file under either of these names.
  EXPECT_FALSE(files.contents("FOOT1990.JNL"));
  EXPECT_FALSE(files.contents("FOOT1991.JNL"));

  // The same import again finds its own files and is done.
  const ToolRun again = run_tool(files, {"in.csv"});
  EXPECT_EQ(again.status, kImportOk) << again.err;
  EXPECT_EQ(again.out, run.out);
}

TEST(ImportTool, WritesNothingWhenAFileOfAnySeasonIsThereWithOtherBytes) {
  MemoryFileSystem files;
  files.put("in.csv", kTwoSeasons);
  // A header with no games differs from the file the import would make, which is enough to stop
  // it.
  files.put("SCOR1991.CSV", "week,home,home_points,away,away_points\r\n");
  const ToolRun run = run_tool(files, {"--season=1991", "in.csv"});
  EXPECT_EQ(run.status, kImportFailed);
  EXPECT_EQ(run.err,
            "football-import: SCOR1991.CSV exists and differs from the import; remove it first "
            "to import again\n");
  EXPECT_EQ(run.out, "");
  // Nor for 1990, whose files would have been new.
  const ToolRun both = run_tool(files, {"in.csv"});
  EXPECT_EQ(both.status, kImportFailed);
  // The conflict lies in the later season, yet the files of 1990 are not written either: the files
  // of both seasons must be compared before the first is saved.
  EXPECT_FALSE(files.contents("TEAM1990.CSV"));
  EXPECT_FALSE(files.contents("TEAM1991.CSV"));
  EXPECT_FALSE(files.contents("SCHD1991.CSV"));
  EXPECT_EQ(files.contents("SCOR1991.CSV"), "week,home,home_points,away,away_points\r\n");
}

TEST(ImportTool, RefusesABadCommandLineOrAFileThatCannotBeRead) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // Usage errors have their own status and end in a pointer to --help; failures over a file or
  // directory have neither. The week limits are tried once as a separate argument and once after
  // an equals sign, and both forms must reach the same check.
  const Case cases[] = {
      {{}, kImportUsage, "football-import: the results file is missing (try --help)\n"},
      {{"a.csv", "b.csv"},
       kImportUsage,
       "football-import: unexpected argument 'b.csv' (try --help)\n"},
      {{"--season", "86", "in.csv"},
       kImportUsage,
       "football-import: --season wants a year of four digits, not '86' (try --help)\n"},
      {{"--last-week", "31", "in.csv"},
       kImportUsage,
       "football-import: --last-week wants a week from 1 to 30 (try --help)\n"},
      {{"--last-week=0", "in.csv"},
       kImportUsage,
       "football-import: --last-week wants a week from 1 to 30 (try --help)\n"},
      {{"--year", "1990", "in.csv"},
       kImportUsage,
       "football-import: unknown option '--year' (try --help)\n"},
      {{"gone.csv"}, kImportFailed, "football-import: cannot read gone.csv: no such file\n"},
      {{"bad.csv"},
       kImportFailed,
       "football-import: bad.csv:2: week 'x' is not a week from 1 to 30\n"},
      {{"--dir", "no-such-dir", "in.csv"},
       kImportFailed,
       "football-import: cannot use the directory no-such-dir: there is no such directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    // Each case gets a new file system with a readable in.csv in it, so a usage error comes from
    // the arguments and not from a missing file, and no case sees what an earlier one left.
    MemoryFileSystem files;
    files.put("in.csv", kTwoSeasons);
    files.put("bad.csv", "season,week,home,visitor,home_score,away_score\n1990,x,A,B,1,2\n");
    const ToolRun run = run_tool(files, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
    // Both in.csv and bad.csv hold a 1990 season, so this is a file that a run going too far would
    // have made.
    EXPECT_FALSE(files.contents("SCOR1990.CSV"));
  }
}

// The real 1995 season imported beside a 1994 of the same teams but the two
// new ones, in the real 1995 league order with its divisions: the carried
// teams come in that order with those divisions, the Jaguars and Panthers
// after them by name.
TEST(ImportTool, TheRealSeasonFollowsTheDivisionsOfTheSeasonBefore) {
  const std::string teams_1995 = read_bytes(kSeasons + "TEAM1995.CSV");
  std::string teams_1994;
  std::string expected;
  std::string new_teams;
  std::istringstream lines(teams_1995);
  for (std::string line; std::getline(lines, line);) {
    // getline removes the "\n" and leaves the "\r", so a row ending in ",\r" has an empty
    // last_season: a team that was not there the year before. Such rows stay out of the 1994 file.
    if (line.ends_with(",\r") && line != "team,conference,division,last_season\r") {
      // Only the name is kept, because the source of results cannot supply a conference or
      // division for a team missing from the season before.
      new_teams += line.substr(0, line.find(',')) + ",,,\r\n";
      continue;
    }
    // The same row serves as the 1994 input and as the 1995 output. That works where its
    // last_season repeats its own name, since the tool writes the 1994 spelling into that column.
    teams_1994 += line + "\n";
    expected += line + "\n";
  }
  MemoryFileSystem files;
  files.put("nfl1995.csv", read_bytes(kSeasons + "source/nfl1995.csv"));
  files.put("TEAM1994.CSV", teams_1994);
  // Week 17 is the last of the 1995 regular season; the limit leaves out the playoff games in the
  // source.
  const ToolRun run = run_tool(files, {"--last-week", "17", "nfl1995.csv"});
  ASSERT_EQ(run.status, kImportOk) << run.err;
  // This checks the split made above: if no row had been taken for a new team, the comparison that
  // follows would not test where new teams are placed.
  EXPECT_EQ(new_teams, "Jaguars,,,\r\nPanthers,,,\r\n");
  EXPECT_EQ(files.contents("TEAM1995.CSV"), expected + new_teams);
}

TEST(ImportTool, RefusesATeamsFileOfTheSeasonBeforeThatIsNotOne) {
  MemoryFileSystem files;
  files.put("in.csv", kTwoSeasons);
  // This is the header of a schedule file under the name of a teams file. The season before may be
  // absent, but a file that is there must be a teams file, or the import stops before it writes
  // anything.
  files.put("TEAM1989.CSV", "week,home,away,site\r\n");
  const ToolRun run = run_tool(files, {"in.csv"});
  EXPECT_EQ(run.status, kImportFailed);
  EXPECT_EQ(run.err,
            "football-import: TEAM1989.CSV:1: not a teams file: its first line must be "
            "team,conference,division,last_season\n");
  EXPECT_FALSE(files.contents("TEAM1990.CSV"));
}

}  // namespace
}  // namespace football
