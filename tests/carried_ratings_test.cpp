#include "league/carried_ratings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "league/league.h"
#include "league/season.h"

namespace football {
namespace {

// A league of the named teams, each with its name of the season before
// ("" for a new team). The carries below fit any TeamTable the program has
// had (28 teams and more).
League league_of(int year, std::initializer_list<std::pair<const char*, const char*>> teams) {
  League league;
  league.year = year;
  for (const auto& [name, last_season] : teams) {
    league.teams.push_back(
        Team{.name = name, .conference = {}, .division = {}, .last_season = last_season});
  }
  return league;
}

const League kBefore =
    league_of(1994, {{"Oilers", ""}, {"Browns", ""}, {"Rams", ""}, {"Bills", ""}});

TeamTable before_ratings() {
  TeamTable ratings{};
  ratings[1] = -2.61f;  // Oilers
  ratings[2] = 1.48f;   // Browns
  ratings[3] = -9.30f;  // Rams
  ratings[4] = 8.39f;   // Bills
  return ratings;
}

// 1995: a new order, the Browns renamed, one new team, names in any case.
const League kNow = league_of(1995, {{"Bills", "Bills"},
                                     {"Jaguars", ""},
                                     {"Ravens", "BROWNS"},
                                     {"Oilers", "oilers"},
                                     {"Rams", "Rams"}});

TEST(CarriedRatings, EachTeamTakesTheRatingOfItsNameOfTheSeasonBefore) {
  TeamTable ratings;
  ratings.fill(99.0f);
  ASSERT_TRUE(carry_ratings(kBefore, before_ratings(), kNow, std::nullopt, ratings).ok());
  EXPECT_EQ(ratings[1], 8.39f);
  EXPECT_EQ(ratings[3], 1.48f);
  EXPECT_EQ(ratings[4], -2.61f);
  EXPECT_EQ(ratings[5], -9.30f);
  // The new team starts at the mean of the carried four, summed in single
  // precision in 1995's order (Bills, Ravens, Oilers, Rams): summed in 1994's
  // order, or in double precision, the last bit differs.
  EXPECT_EQ(ratings[2], -0x1.051ebp-1f);
  EXPECT_EQ(ratings[0], 0.0f);
  for (std::size_t k = 6; k < ratings.size(); ++k) EXPECT_EQ(ratings[k], 0.0f) << k;
}

TEST(CarriedRatings, ANewTeamStartsAtTheRatingGivenForIt) {
  TeamTable ratings{};
  ASSERT_TRUE(carry_ratings(kBefore, before_ratings(), kNow, 2.5f, ratings).ok());
  EXPECT_EQ(ratings[2], 2.5f);
  EXPECT_EQ(ratings[3], 1.48f);
  // A team of the season before that no team carries (the Rams gone) counts
  // in no mean.
  const League without_rams =
      league_of(1995, {{"Bills", "Bills"}, {"Jaguars", ""}, {"Ravens", "Browns"}});
  ASSERT_TRUE(carry_ratings(kBefore, before_ratings(), without_rams, std::nullopt, ratings).ok());
  EXPECT_EQ(ratings[2], (8.39f + 1.48f) / 2);
  EXPECT_EQ(ratings[4], 0.0f);
}

TEST(CarriedRatings, RefusesNamesThatCarryNoTeamOnce) {
  const std::pair<League, std::string_view> cases[] = {
      {league_of(1995, {{"Ravens", "Brwns"}, {"Bills", "Bills"}}),
       "the Ravens' name of the season before, 'Brwns', is no team of 1994"},
      {league_of(1995, {{"Bills", "Bills"}, {"Miami", "Dolphins"}}),
       "the Miami's name of the season before, 'Dolphins', is no team of 1994"},
      {league_of(1995, {{"Browns", "Browns"}, {"Bills", "Bills"}, {"Ravens", "browns"}}),
       "the Browns and the Ravens both come from the Browns of 1994"},
      {league_of(1995, {{"Jaguars", ""}, {"Panthers", ""}}),
       "no team of 1995 names a team of 1994: there are no ratings to carry"},
  };
  for (const auto& [now, message] : cases) {
    TeamTable ratings;
    ratings.fill(99.0f);
    for (const std::optional<float> start : {std::optional<float>{}, std::optional<float>{1.0f}}) {
      const Status carried = carry_ratings(kBefore, before_ratings(), now, start, ratings);
      EXPECT_EQ(carried.ok() ? "(carried)" : carried.message(), message);
      for (const float r : ratings) EXPECT_EQ(r, 99.0f) << message;
    }
  }
}

}  // namespace
}  // namespace football
