/*
 * Checks the built-in season data: the signed schedule table, the fixtures week_fixtures derives
 * from it, and the parameters and file names. An entry s[team][week] holds the opponent's number,
 * positive when the team is at home and negative when it is away. Both indexes start at 1.
 */
#include "league/schedule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "league/parameters.h"
#include "text/reply.h"

namespace football {
namespace {

const Schedule& s = built_in_league().schedule;

TEST(Schedule, KnownEntries) {
  EXPECT_EQ(s[1][1], -6);  // Indianapolis plays at Pittsburgh
  EXPECT_EQ(s[6][1], 1);
  EXPECT_EQ(s[15][16], 6);
  EXPECT_EQ(s[6][16], -15);
  EXPECT_EQ(s[28][16], 16);
}

TEST(Schedule, EveryWeekPairsEveryTeamOnceWithOneSideAtHome) {
  for (int w = 1; w <= kBuiltInWeeks; ++w) {
    std::set<int> seen;
    for (int t = 1; t <= kBuiltInTeams; ++t) {
      const int e = s[t][w];
      const int o = std::abs(e);
      seen.insert(o);
      // These bounds are asserts because o indexes the table just below; a bad entry must end the
      // test first.
      ASSERT_GE(o, 1);
      ASSERT_LE(o, kBuiltInTeams);
      // The opponent's entry must point back with the opposite sign: s[1][1] is -6, so s[6][1]
      // must be 1.
      EXPECT_EQ(s[o][w], e > 0 ? -t : t) << "team " << t << " week " << w;
    }
    EXPECT_EQ(seen.size(), 28u) << "week " << w;
  }
}

TEST(Schedule, EightHomeGamesAndTwoMeetingsWithEachBlockRival) {
  // Each block runs up to the next start, so the first is teams 1 to 5; the final 29 only closes
  // the last block, 25 to 28.
  const int block_start[] = {1, 6, 10, 15, 20, 25, 29};
  for (int b = 0; b < 6; ++b) {
    for (int t = block_start[b]; t < block_start[b + 1]; ++t) {
      int home = 0;
      std::array<int, kBuiltInTeams + 1> meetings{};
      for (int w = 1; w <= kBuiltInWeeks; ++w) {
        if (takes_home_advantage(built_in_league(), t, w)) ++home;
        ++meetings[std::abs(s[t][w])];
      }
      EXPECT_EQ(home, 8) << t;
      for (int o = block_start[b]; o < block_start[b + 1]; ++o) {
        if (o != t) {
          EXPECT_EQ(meetings[o], 2) << t << " vs " << o;
        }
      }
    }
  }
}

TEST(Schedule, TheWeeksGamesComeInTheOrderOfTheirLowerTeam) {
  for (int w = 1; w <= kBuiltInWeeks; ++w) {
    const std::vector<Fixture> games = week_fixtures(built_in_league(), w);
    ASSERT_EQ(games.size(), 14u) << w;
    std::set<int> teams;
    int previous = 0;
    for (const Fixture& g : games) {
      // Strictly rising lower teams also rule out a game listed twice; starting from 0 lets team 1
      // come first.
      EXPECT_GT(g.team, previous) << w;
      EXPECT_LT(g.team, g.opponent) << w;
      previous = g.team;
      teams.insert({g.team, g.opponent});
      EXPECT_EQ(g.team_at_home, s[g.team][w] > 0);
      EXPECT_EQ(s[g.home()][w], g.away()) << w;
      EXPECT_EQ(s[g.away()][w], -g.home()) << w;
    }
    // 14 games naming 28 different teams means that no team plays twice in the week.
    EXPECT_EQ(teams.size(), 28u) << w;
  }
}

TEST(Parameters, BuiltInValuesAndFileNames) {
  const Parameters& p = kBuiltInParameters;
  EXPECT_EQ(p.home_advantage, 1.5f);
  // The rate is the single-precision value a typed ".05" gives.
  EXPECT_EQ(p.adjustment_rate, parse_number_reply(".05").value);
  EXPECT_EQ(p.margin_limit, 20);
  EXPECT_EQ(p.season_year, 1985);
  const SeasonFiles names = season_files();
  EXPECT_EQ(names.statistics, "CMLT1985.DAT");
  EXPECT_EQ(names.ratings, "FOOT1985.DAT");
  // The next ratings file carries the season year plus one, 1985 giving 1986.
  EXPECT_EQ(names.next_ratings, "FOOT1986.DAT");
  EXPECT_EQ(ratings_file_name("1984"), "FOOT1984.DAT");
  EXPECT_EQ(statistics_file_name("1984"), "CMLT1984.DAT");
}

}  // namespace
}  // namespace football
