#include "league/schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "flow/parameters.h"

namespace football {
namespace {

SeasonState loaded() {
  SeasonState s;
  load_schedule(s);
  return s;
}

TEST(Schedule, KnownEntries) {
  const SeasonState s = loaded();
  EXPECT_EQ(s.schedule[1][1], -6);  // Indianapolis plays at Pittsburgh
  EXPECT_EQ(s.schedule[6][1], 1);
  EXPECT_EQ(s.schedule[15][16], 6);
  EXPECT_EQ(s.schedule[6][16], -15);
  EXPECT_EQ(s.schedule[28][16], 16);
}

TEST(Schedule, EveryWeekPairsEveryTeamOnceWithOneSideAtHome) {
  const SeasonState s = loaded();
  for (int w = 1; w <= kWeeks; ++w) {
    std::set<int> seen;
    for (int t = 1; t <= kTeams; ++t) {
      const float e = s.schedule[t][w];
      const int o = static_cast<int>(std::fabs(e));
      seen.insert(o);
      ASSERT_GE(o, 1);
      ASSERT_LE(o, kTeams);
      EXPECT_EQ(s.schedule[o][w], e > 0 ? -t : t) << "team " << t << " week " << w;
    }
    EXPECT_EQ(seen.size(), 28u) << "week " << w;
  }
}

TEST(Schedule, EightHomeGamesAndTwoMeetingsWithEachBlockRival) {
  const SeasonState s = loaded();
  const int block_start[] = {1, 6, 10, 15, 20, 25, 29};
  for (int b = 0; b < 6; ++b) {
    for (int t = block_start[b]; t < block_start[b + 1]; ++t) {
      int home = 0;
      std::array<int, kTeams + 1> meetings{};
      for (int w = 1; w <= kWeeks; ++w) {
        if (s.schedule[t][w] > 0) ++home;
        ++meetings[static_cast<int>(std::fabs(s.schedule[t][w]))];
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

TEST(Parameters, BuiltInListFollowsTheScheduleAndFormsTheFileNames) {
  SeasonState s = loaded();
  s.season_rolled_over = 1;
  load_parameters(s);
  EXPECT_EQ(s.home_advantage, 1.5f);
  EXPECT_EQ(s.adjustment_rate, .05f);
  EXPECT_EQ(s.margin_limit, 20);
  EXPECT_EQ(s.season_year, 1985);
  EXPECT_EQ(s.season_tag, "1985");
  EXPECT_EQ(s.next_season_tag, "1986");
  EXPECT_EQ(s.ratings_prefix, "FOOT");
  EXPECT_EQ(s.cumulative_prefix, "CMLT");
  EXPECT_EQ(s.cumulative_file_name, "CMLT1985.DAT");
  EXPECT_EQ(s.ratings_file_name, "FOOT1985.DAT");
  EXPECT_EQ(s.next_ratings_file_name, "FOOT1986.DAT");
  EXPECT_EQ(s.season_rolled_over, 0);
}

}  // namespace
}  // namespace football
