// The teams and schedule files as bytes: league order, quoting, a week's
// games at their lower team number, a bye without a row, a neutral ground.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "csv_parse.h"
#include "league/league.h"
#include "storage/league_files.h"

namespace football {
namespace {

TEST(LeagueFileBytes, WriteTheTeamsInLeagueOrderAndTheGamesAtTheirLowerTeamNumber) {
  League league;
  league.year = 2014;
  league.teams = {Team{"Raiders", "AFC", "AFC West", "Raiders"},
                  Team{"Team, \"A\"", "NFC", "NFC East", ""}, Team{"Dolphins", "", "", "Fish"}};
  league.weeks = 3;
  // Week 1: team 1 at team 2, team 3 without a game; week 2: 3 at 2; week 3:
  // 3 the home team of its game with 1 at a neutral ground.
  league.schedule[1][1] = -2;
  league.schedule[2][1] = 1;
  league.schedule[2][2] = 3;
  league.schedule[3][2] = -2;
  league.schedule[3][3] = 1;
  league.schedule[1][3] = -3;
  league.neutral[3][3] = league.neutral[1][3] = true;
  EXPECT_EQ(teams_file_bytes(league),
            "team,conference,division,last_season\r\n"
            "Raiders,AFC,AFC West,Raiders\r\n"
            "\"Team, \"\"A\"\"\",NFC,NFC East,\r\n"
            "Dolphins,,,Fish\r\n");
  EXPECT_EQ(schedule_file_bytes(league),
            "week,home,away,site\r\n"
            "1,\"Team, \"\"A\"\"\",Raiders,\r\n"
            "2,\"Team, \"\"A\"\"\",Dolphins,\r\n"
            "3,Dolphins,Raiders,neutral\r\n");
}

TEST(LeagueFileBytes, WriteTheBuiltInLeague) {
  const std::string teams = teams_file_bytes(built_in_league());
  EXPECT_TRUE(
      teams.starts_with("team,conference,division,last_season\r\n"
                        "Indianapolis,AFC,AFC East,\r\n"))
      << teams;
  EXPECT_TRUE(teams.ends_with("San Francisco,NFC,NFC West,\r\n")) << teams;
  const std::optional<CsvRows> schedule = parse_csv(schedule_file_bytes(built_in_league()));
  ASSERT_TRUE(schedule);
  ASSERT_EQ(schedule->size(), 16u * 14u + 1u);
  // Week 1's first game is at team 1's: Indianapolis at Pittsburgh.
  EXPECT_EQ((*schedule)[1], (std::vector<std::string>{"1", "Pittsburgh", "Indianapolis", ""}));
}

}  // namespace
}  // namespace football
