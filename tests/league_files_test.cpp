/*
 * Checks the reading of a season's teams and schedule from CSV text, first as strings in memory,
 * then as season data for real years, then as named files in an in-memory file system. Teams are
 * numbered from 1 in the order of their rows, and a game is stored twice, once in the week of each
 * of its two teams. Readers fill a league passed by reference and return a status, so the refusal
 * tests start from a known league and check that it comes back unchanged. The small texts and
 * builders at the top give rows whose line numbers are easy to count, because the expected
 * messages name the file and the line.
 */
#include "storage/league_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "league/league.h"
#include "season_data.h"
#include "storage/csv_reader.h"
#include "storage/memory_file_system.h"

namespace football {
namespace {

// Four teams, one of them with a comma in its name, and a schedule of two
// weeks.
constexpr std::string_view kTeams =
    "team,conference,division,last_season\r\n"
    "Bears,NFC,NFC Central,Bears\r\n"
    "Lions,NFC,NFC Central,\r\n"
    "Colts,AFC,AFC East,Baltimore\r\n"
    "\"Jets, NY\",AFC,AFC East,Jets\r\n";
// Between them the three games cover a home and an away entry, a quoted name that has to match the
// team with the comma, a neutral game, and two teams without a game in week 2.
constexpr std::string_view kSchedule =
    "week,home,away,site\r\n"
    "1,Bears,Lions,\r\n"
    "1,Colts,\"Jets, NY\",\r\n"
    "2,Lions,Colts,neutral\r\n";

// A league that no read can give, to see that a refusal leaves it alone.
League untouched_league() {
  // The values are chosen to stand out: one team where a teams file needs two, and an opponent
  // numbered 5 that the league does not have. A reader that wrote into its output before finding
  // the fault would replace some of them.
  League league;
  league.year = 7;
  league.teams = {Team{.name = "Kept", .conference = {}, .division = {}, .last_season = {}}};
  league.weeks = 3;
  league.schedule[1][3] = 5;
  return league;
}

// Runs one read that is expected to fail and returns its message for comparison. The league checks
// sit here so that each refusal is also tested for leaving its output alone, not just for its
// wording.
std::string read_error(std::string_view teams, std::string_view schedule) {
  League league = untouched_league();
  const Status read = read_league(1995, teams, "T.CSV", schedule, "S.CSV", league);
  EXPECT_EQ(league.year, 7) << "a refused read changed the league";
  EXPECT_EQ(league.team_count(), 1);
  EXPECT_EQ(league.weeks, 3);
  // An accepted read gives a text that matches none of the expected messages, so a fault that goes
  // unnoticed fails the comparison and shows why.
  return read.ok() ? "(read)" : read.message();
}

std::string with_teams_header(std::string_view rows) {
  return "team,conference,division,last_season\n" + std::string(rows);
}
std::string with_schedule_header(std::string_view rows) {
  return "week,home,away,site\n" + std::string(rows);
}

std::string many_teams(int count) {
  std::string rows;
  for (int k = 1; k <= count; ++k) rows += "Team " + std::to_string(k) + ",,,\n";
  return with_teams_header(rows);
}

TEST(LeagueFiles, RefusesEachFaultWithItsFileAndLine) {
  // The two file texts are owned strings because many are built by the header helpers and would
  // not outlive the initialiser as views. The messages are literals, so a view is enough.
  struct Case {
    std::string teams;
    std::string schedule;
    std::string_view message;
  };
  const std::string teams(kTeams);
  const std::string schedule(kSchedule);
  const Case cases[] = {
      // The teams file.
      {"", schedule,
       "T.CSV:1: not a teams file: it is empty, and its first line must be "
       "team,conference,division,last_season"},
      {"\r\n\r\n", schedule,
       "T.CSV:1: not a teams file: it is empty, and its first line must be "
       "team,conference,division,last_season"},
      {"team,conference,division\nBears,,\nLions,,\n", schedule,
       "T.CSV:1: not a teams file: its first line must be team,conference,division,last_season"},
      {"Bears,NFC,NFC Central,\n", schedule,
       "T.CSV:1: not a teams file: its first line must be team,conference,division,last_season"},
      {with_teams_header("Bears,,,\nLions,,,\n Team , CONFERENCE,Division,last_season\n"), schedule,
       "T.CSV:4: a second header line: a file has one, its first"},
      {with_teams_header("Bears,,,\nLions,NFC,\n"), schedule,
       "T.CSV:3: a row has 4 fields (team,conference,division,last_season), this one has 3"},
      {with_teams_header("Bears,,,\nLions,,,,\n"), schedule,
       "T.CSV:3: a row has 4 fields (team,conference,division,last_season), this one has 5"},
      {with_teams_header("Bears,,,\n\" \t\",,,\n"), schedule, "T.CSV:3: a team without a name"},
      {with_teams_header("Bears,,,\nSixteen letters,,,\nSixteen letters!,,,\n"), schedule,
       "T.CSV:4: the name 'Sixteen letters!' is longer than 15 characters"},
      {with_teams_header("Bears,,,\n\"Li\tons\",,,\n"), schedule,
       "T.CSV:3: the name 'Li?ons' has a character other than printable ASCII"},
      {with_teams_header("Bears,,,\n\"Li\nons\",,,\n"), schedule,
       "T.CSV:3: the name 'Li?ons' has a character other than printable ASCII"},
      {with_teams_header("Bears,,,\nLi\xC3\xB6ns,,,\n"), schedule,
       "T.CSV:3: the name 'Li\xC3\xB6ns' has a character other than printable ASCII"},
      {with_teams_header("Bears,,,\n12,,,\n"), schedule,
       "T.CSV:3: the name '12' would be taken for a team's number"},
      {with_teams_header("Bears,,,\nLions,,,\n bears ,,,\n"), schedule,
       "T.CSV:4: the team 'bears' is listed twice (first on line 2)"},
      {with_teams_header("Bears,\"N\tFC\",,\nLions,,,\n"), schedule,
       "T.CSV:2: the conference 'N?FC' has a character other than printable ASCII"},
      {with_teams_header("Bears,,\"NFC\x7f\",\nLions,,,\n"), schedule,
       "T.CSV:2: the division 'NFC?' has a character other than printable ASCII"},
      {with_teams_header("Bears,,,Sixteen letters!\nLions,,,\n"), schedule,
       "T.CSV:2: the name of the season before, 'Sixteen letters!', is longer than 15 "
       "characters"},
      {with_teams_header("Bears,,,\"Be\tars\"\nLions,,,\n"), schedule,
       "T.CSV:2: the name of the season before, 'Be?ars', has a character other than "
       "printable ASCII"},
      {many_teams(33), schedule, "T.CSV:34: more than 32 teams: a league holds at most 32"},
      {with_teams_header("Bears,,,\n"), schedule,
       "T.CSV:2: a league has at least 2 teams, this file lists 1"},
      {with_teams_header(""), schedule,
       "T.CSV:1: a league has at least 2 teams, this file lists 0"},
      {with_teams_header("Bears,,,\n\"Lions,,,\n"), schedule,
       "T.CSV:3: a quoted field that is never closed"},
      // The schedule file.
      {teams, "",
       "S.CSV:1: not a schedule file: it is empty, and its first line must be "
       "week,home,away,site"},
      {teams, "week,home,away\n1,Bears,Lions\n",
       "S.CSV:1: not a schedule file: its first line must be week,home,away,site"},
      {teams, with_schedule_header("1,Bears,Lions,\n\nWEEK, Home ,away,site\n"),
       "S.CSV:4: a second header line: a file has one, its first"},
      {teams, with_schedule_header("1,Bears,Lions,\n2,Bears,Lions\n"),
       "S.CSV:3: a row has 4 fields (week,home,away,site), this one has 3"},
      {teams, with_schedule_header("1,Bares,Lions,\n"), "S.CSV:2: unknown team 'Bares'"},
      {teams, with_schedule_header("1,Bears,5,\n"), "S.CSV:2: unknown team '5'"},
      {teams, with_schedule_header("1,Bears,\"Jets\",\n"), "S.CSV:2: unknown team 'Jets'"},
      {teams, with_schedule_header("3,Bears,Lions,\n3,Colts,BEARS,\n"),
       "S.CSV:3: the Bears play twice in week 3"},
      {teams, with_schedule_header("3,Bears,Lions,\n3,Lions,Colts,\n"),
       "S.CSV:3: the Lions play twice in week 3"},
      {teams, with_schedule_header("1,Bears,1,\n"), "S.CSV:2: the Bears play against themselves"},
      {teams, with_schedule_header("0,Bears,Lions,\n"),
       "S.CSV:2: week '0' is not a week from 1 to 30"},
      {teams, with_schedule_header("31,Bears,Lions,\n"),
       "S.CSV:2: week '31' is not a week from 1 to 30"},
      {teams, with_schedule_header("1.5,Bears,Lions,\n"),
       "S.CSV:2: week '1.5' is not a week from 1 to 30"},
      {teams, with_schedule_header("-1,Bears,Lions,\n"),
       "S.CSV:2: week '-1' is not a week from 1 to 30"},
      {teams, with_schedule_header(",Bears,Lions,\n"),
       "S.CSV:2: week '' is not a week from 1 to 30"},
      {teams, with_schedule_header("1,Bears,Lions,home\n"),
       "S.CSV:2: site 'home' is neither empty nor neutral"},
      {teams, with_schedule_header(""), "S.CSV:1: no game at all: a schedule lists at least one"},
      {teams, with_schedule_header("\n\n"),
       "S.CSV:1: no game at all: a schedule lists at least one"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_error(c.teams, c.schedule), c.message) << c.teams << "\n" << c.schedule;
  }
  // The files above are refused only for their faults.
  League league;
  EXPECT_TRUE(read_league(1995, kTeams, "T.CSV", kSchedule, "S.CSV", league).ok());
}

// Follows the sample files into the arrays. An entry holds the opponent's number, positive for the
// home team and negative for the away team, and 0 for a week without a game. Bears (1) against
// Lions (2) in week 1 thus gives 2 in the Bears' row and -1 in the Lions' row.
TEST(LeagueFiles, ReadsTheTeamsInOrderAndEachGameIntoBothTeamsWeeks) {
  League league;
  const Status read = read_league(1995, kTeams, "T.CSV", kSchedule, "S.CSV", league);
  ASSERT_TRUE(read.ok()) << read.message();
  EXPECT_EQ(league.year, 1995);
  ASSERT_EQ(league.team_count(), 4);
  EXPECT_EQ(league.team(4).name, "Jets, NY");
  EXPECT_EQ(league.team(3).conference, "AFC");
  EXPECT_EQ(league.team(3).division, "AFC East");
  EXPECT_EQ(league.team(3).last_season, "Baltimore");
  EXPECT_EQ(league.team(2).last_season, "");
  EXPECT_EQ(league.weeks, 2);
  EXPECT_EQ(league.schedule[1][1], 2);
  EXPECT_EQ(league.schedule[2][1], -1);
  EXPECT_EQ(league.schedule[3][1], 4);
  EXPECT_EQ(league.schedule[4][1], -3);
  EXPECT_FALSE(league.neutral[1][1] || league.neutral[3][1]);
  // Week 2: the neutral game keeps the home team as listed; the other two
  // teams have a bye.
  EXPECT_EQ(league.schedule[2][2], 3);
  EXPECT_EQ(league.schedule[3][2], -2);
  EXPECT_TRUE(league.neutral[2][2] && league.neutral[3][2]);
  EXPECT_EQ(league.schedule[1][2], 0);
  EXPECT_EQ(league.schedule[4][2], 0);
  EXPECT_FALSE(league.neutral[1][2] || league.neutral[4][2]);
}

// What a person writes by hand: a spreadsheet's mark, LF line ends, blank
// lines, blanks around fields, names in any case or by their number, a site
// in capitals, and weeks without a game before the last.
TEST(LeagueFiles, ReadsTheFormsAPersonWrites) {
  League league;
  // The week 1 row names its home team in lower case and its away team by number: 'lions' is team
  // 2 and '1' is the Bears. The week is written ' 01 ', so blanks and a leading zero must both be
  // accepted.
  const Status read = read_league(2001,
                                  "\xEF\xBB\xBF Team ,CONFERENCE,division , Last_Season\n"
                                  "\n"
                                  "  Bears ,,,\n"
                                  "Lions\t,\" NFC \",,\n",
                                  "T.CSV",
                                  "WEEK,Home,Away,Site\n"
                                  " 01 ,lions,1, NEUTRAL \n"
                                  "\n"
                                  "4,\"BEARS\",2,\n",
                                  "S.CSV", league);
  ASSERT_TRUE(read.ok()) << read.message();
  ASSERT_EQ(league.team_count(), 2);
  EXPECT_EQ(league.team(1).name, "Bears");
  EXPECT_EQ(league.team(2).name, "Lions");
  // Blanks are dropped inside quotes too: the file gives this conference as a quoted field with a
  // blank on either side.
  EXPECT_EQ(league.team(2).conference, "NFC");
  EXPECT_EQ(league.team(1).conference, "");
  // The season's length is the highest week that has a game, not the number of weeks listed: games
  // in weeks 1 and 4 make four weeks.
  EXPECT_EQ(league.weeks, 4);
  EXPECT_EQ(league.schedule[2][1], 1);
  EXPECT_EQ(league.schedule[1][1], -2);
  EXPECT_TRUE(league.neutral[1][1] && league.neutral[2][1]);
  // The bitwise OR of two entries is 0 just when both are 0, so one comparison checks that neither
  // team has a game, whatever the signs.
  for (int week : {2, 3}) EXPECT_EQ(league.schedule[1][week] | league.schedule[2][week], 0);
  EXPECT_EQ(league.schedule[1][4], 2);
  EXPECT_FALSE(league.neutral[1][4]);
}

// Both upper limits in one read, with the game placed in the last team's row and the last week,
// where an array one element too short would show.
TEST(LeagueFiles, HoldsThirtyTwoTeamsAndThirtyWeeks) {
  League league;
  const Status read = read_league(2030, many_teams(32), "T.CSV",
                                  with_schedule_header("30,Team 32,Team 31,\n"), "S.CSV", league);
  ASSERT_TRUE(read.ok()) << read.message();
  EXPECT_EQ(league.team_count(), 32);
  EXPECT_EQ(league.weeks, 30);
  EXPECT_EQ(league.schedule[32][30], 31);
  EXPECT_EQ(league.schedule[31][30], -32);
}

// Counts positive entries, which belong to home teams, so a game stored in two rows is counted
// once. The sample schedule at the top would give 3: two games in week 1 and the neutral one in
// week 2.
int games_of(const League& league) {
  int games = 0;
  for (int team = 1; team <= league.team_count(); ++team) {
    for (int week = 1; week <= league.weeks; ++week) games += league.schedule[team][week] > 0;
  }
  return games;
}

TEST(LeagueFiles, ReadsTheRealSeasons) {
  struct Case {
    int year;
    int teams;
    int weeks;
    int games;
  };
  // The game counts follow from 16 games a team, halved because two teams share a game: 28 * 16 /
  // 2 = 224, 30 * 16 / 2 = 240 and 32 * 16 / 2 = 256. A season of 17 weeks therefore leaves room
  // for a bye.
  for (const Case& c :
       {Case{1986, 28, 16, 224}, Case{1995, 30, 17, 240}, Case{2014, 32, 17, 256}}) {
    const League league = season_data_league(c.year);
    EXPECT_EQ(league.year, c.year);
    EXPECT_EQ(league.team_count(), c.teams) << c.year;
    EXPECT_EQ(league.weeks, c.weeks) << c.year;
    EXPECT_EQ(games_of(league), c.games) << c.year;
  }
}

TEST(LeagueFiles, The1986TeamsComeFromTheBuiltInOnesInTheirOrder) {
  const League league = season_data_league(1986);
  // The loop below uses the same number in both leagues, so the counts must agree before it
  // starts.
  ASSERT_EQ(league.team_count(), built_in_league().team_count());
  for (int k = 1; k <= league.team_count(); ++k) {
    EXPECT_EQ(league.team(k).last_season, built_in_league().team(k).name) << k;
  }
}

// Each of the 30 teams of 1995 plays 16 games in 17 weeks: one bye, in a
// week from 4 to 11; the two new teams have no name of the season before.
TEST(LeagueFiles, The1995TeamsHaveOneByeEachAndTwoAreNew) {
  const League league = season_data_league(1995);
  for (int team = 1; team <= league.team_count(); ++team) {
    std::vector<int> byes;
    for (int week = 1; week <= league.weeks; ++week) {
      if (league.schedule[team][week] == 0) byes.push_back(week);
    }
    // Has to stop the test on failure, since the next lines read the first element of the list.
    ASSERT_EQ(byes.size(), 1u) << league.team(team).name;
    EXPECT_GE(byes[0], 4) << league.team(team).name;
    EXPECT_LE(byes[0], 11) << league.team(team).name;
  }
  for (const char* name : {"Jaguars", "Panthers"}) {
    EXPECT_EQ(league.team(team_named(league, name)).last_season, "") << name;
  }
}

TEST(LeagueFiles, The2014LondonGamesAreAtANeutralGround) {
  const League league = season_data_league(2014);
  struct Game {
    int week;
    const char* home;
    const char* away;
  };
  // The home team is the one the schedule file lists first, even though neither side plays on its
  // own ground, so the signs are checked as for an ordinary game.
  for (const Game& g : {Game{4, "Raiders", "Dolphins"}, Game{8, "Falcons", "Lions"},
                        Game{10, "Jaguars", "Cowboys"}}) {
    const int home = team_named(league, g.home);
    const int away = team_named(league, g.away);
    // Team numbers start at 1, and 0 stands for a name the league does not have. Stopping here
    // keeps a misspelt name from being used as an index.
    ASSERT_NE(home, 0) << g.home;
    ASSERT_NE(away, 0) << g.away;
    EXPECT_EQ(league.schedule[home][g.week], away) << g.home;
    EXPECT_EQ(league.schedule[away][g.week], -home) << g.away;
    EXPECT_TRUE(league.neutral[home][g.week]) << g.home;
    EXPECT_TRUE(league.neutral[away][g.week]) << g.away;
  }
  int neutral = 0;
  for (int team = 1; team <= league.team_count(); ++team) {
    // Goes on to the last week the arrays can hold, not just the last week of the season, so that
    // a stray mark beyond the schedule would be counted as well.
    for (int week = 1; week <= kMaxWeeks; ++week) neutral += league.neutral[team][week];
  }
  // Three games with a mark for each of their two teams make 6, so no game besides those listed
  // above is marked neutral.
  EXPECT_EQ(neutral, 6);
}

// A teams file beside the built-in season: its rows in the built-in order,
// in any case; the conferences and divisions it gives are not the league's.
std::string built_in_teams_file(int changed_row, std::string_view changed_name) {
  // Row k is written on line k + 1 and gives 'Old k' as the name of the season before, so a value
  // that lands on the wrong team can be seen. A changed_row of 0 matches no row and leaves the
  // built-in names as they are.
  std::string text = "team,conference,division,last_season\r\n";
  for (int k = 1; k <= built_in_league().team_count(); ++k) {
    const std::string name =
        k == changed_row ? std::string(changed_name) : built_in_league().team(k).name;
    text += csv_field(name) + ",X,Y,Old " + std::to_string(k) + "\r\n";
  }
  return text;
}

TEST(LeagueFiles, ABuiltInTeamsFileAddsOnlyTheNamesOfTheSeasonBefore) {
  League league = built_in_league();
  // The capitals in row 2 must still match the built-in New England, and the league must keep its
  // own spelling, as checked after the loop.
  const Status read = read_built_in_teams(built_in_teams_file(2, "NEW ENGLAND"), "T.CSV", league);
  ASSERT_TRUE(read.ok()) << read.message();
  for (int k = 1; k <= league.team_count(); ++k) {
    EXPECT_EQ(league.team(k).last_season, "Old " + std::to_string(k));
    EXPECT_EQ(league.team(k).name, built_in_league().team(k).name);
    EXPECT_EQ(league.team(k).conference, built_in_league().team(k).conference);
    EXPECT_EQ(league.team(k).division, built_in_league().team(k).division);
  }
  EXPECT_EQ(league.team(2).name, "New England");
  EXPECT_EQ(league.schedule, built_in_league().schedule);
}

TEST(LeagueFiles, RefusesABuiltInTeamsFileOfOtherTeams) {
  const std::string full = built_in_teams_file(0, "");
  const std::string missing_last = full.substr(0, full.rfind("San Francisco"));
  const std::pair<std::string, std::string_view> cases[] = {
      {built_in_teams_file(4, "Bills"), "T.CSV:5: team 4 of 1985 is Buffalo, not 'Bills'"},
      {built_in_teams_file(28, "Frisco"),
       "T.CSV:29: team 28 of 1985 is San Francisco, not 'Frisco'"},
      {missing_last, "T.CSV:28: the 1985 season has 28 teams, this file lists 27"},
      {full + "Ravens,,,\r\n", "T.CSV:30: the 1985 season has 28 teams, this file lists more"},
      {full + "Miami,,,\r\n", "T.CSV:30: the team 'Miami' is listed twice (first on line 4)"},
      {"",
       "T.CSV:1: not a teams file: it is empty, and its first line must be "
       "team,conference,division,last_season"},
  };
  for (const auto& [text, message] : cases) {
    League league = built_in_league();
    const Status read = read_built_in_teams(text, "T.CSV", league);
    EXPECT_EQ(read.ok() ? "(read)" : read.message(), message);
    // Looks at each team and not just the faulty row: in the case of row 28, the 27 rows before it
    // are good, and their names must not have been stored either.
    for (const Team& team : league.teams) EXPECT_EQ(team.last_season, "") << message;
  }
}

TEST(LeagueFiles, LoadsTheBuiltInSeasonWithOrWithoutItsTeamsFile) {
  MemoryFileSystem files;
  League league = untouched_league();
  // With no file put in place yet, 1985 still loads, since its teams file is optional. The names
  // of the season before then stay empty.
  ASSERT_TRUE(load_league(files, 1985, league).ok());
  EXPECT_EQ(league.year, 1985);
  EXPECT_EQ(league.team_count(), 28);
  EXPECT_EQ(league.weeks, 16);
  EXPECT_EQ(league.schedule, built_in_league().schedule);
  EXPECT_EQ(league.team(1).last_season, "");

  files.put("TEAM1985.CSV", built_in_teams_file(0, ""));
  ASSERT_TRUE(load_league(files, 1985, league).ok());
  EXPECT_EQ(league.team(28).last_season, "Old 28");

  files.put("TEAM1985.CSV", built_in_teams_file(3, "Dolphins"));
  // The loads above have left the 1985 season in this variable, which would hide a partial change,
  // so the marked league is put back before the refusal.
  league = untouched_league();
  EXPECT_EQ(load_league(files, 1985, league).message(),
            "TEAM1985.CSV:4: team 3 of 1985 is Miami, not 'Dolphins'");
  EXPECT_EQ(league.year, 7);
}

TEST(LeagueFiles, LoadsAnotherSeasonFromBothFilesAndNamesAMissingOne) {
  MemoryFileSystem files;
  League league = untouched_league();
  // Both files are absent here and the teams file is the one named. Once it is put in place, the
  // next load names the schedule.
  EXPECT_EQ(load_league(files, 1995, league).message(),
            "TEAM1995.CSV: not found: a season other than 1985 needs its teams file");
  files.put("TEAM1995.CSV", std::string(kTeams));
  EXPECT_EQ(load_league(files, 1995, league).message(),
            "SCHD1995.CSV: not found: a season other than 1985 needs its schedule file");
  EXPECT_EQ(league.year, 7);

  files.put("SCHD1995.CSV", "week,home,away,site\n1,Bears,Bares,\n");
  EXPECT_EQ(load_league(files, 1995, league).message(), "SCHD1995.CSV:2: unknown team 'Bares'");
  // The teams file was good this time and the fault was in the schedule, so this shows that teams
  // already read are not handed over before the schedule has passed.
  EXPECT_EQ(league.year, 7);

  files.put("SCHD1995.CSV", std::string(kSchedule));
  ASSERT_TRUE(load_league(files, 1995, league).ok());
  EXPECT_EQ(league.year, 1995);
  EXPECT_EQ(league.team_count(), 4);
  EXPECT_EQ(league.weeks, 2);
  // Only 1985 has a league of its own: another year's teams file stays
  // that year's.
  EXPECT_EQ(league.team(3).last_season, "Baltimore");
}

TEST(LeagueFiles, KeepsTheStatusOfAFileThatCannotBeRead) {
  MemoryFileSystem files;
  files.put("TEAM1995.CSV", std::string(kTeams));
  files.put("SCHD1995.CSV", std::string(kSchedule));
  // Makes the second open fail. The teams file is opened first, so the failure falls on the
  // schedule, as the cause checked below confirms.
  files.fail_call(FileCall::open, 2, EACCES);
  League league = untouched_league();
  const Status read = load_league(files, 1995, league);
  // Unlike a fault in a file's contents, a failed open gives a general message without the file's
  // name, and the name is found in the cause instead.
  EXPECT_EQ(read.message(), "Permission Denied");
  EXPECT_NE(read.cause().find("SCHD1995.CSV"), std::string::npos) << read.cause();
  EXPECT_EQ(league.year, 7);
}

}  // namespace
}  // namespace football
