#pragma once
// Seasons of results made up in a test, checked as the results file's rows
// are: each week's points, home and away, in the order the program asks
// for the games.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "league/league.h"
#include "league/schedule.h"
#include "league/season.h"
#include "replay/season_results.h"
#include "storage/results_file.h"

namespace football {

inline SeasonPlan plan_of(const std::vector<std::vector<std::pair<float, float>>>& weeks) {
  std::vector<ResultRow> rows;
  int line = 2;
  for (size_t w = 0; w < weeks.size(); ++w) {
    const int week = static_cast<int>(w) + 1;
    const std::vector<Fixture> fixtures = week_fixtures(built_in_league(), week);
    for (size_t i = 0; i < fixtures.size(); ++i) {
      rows.push_back(
          {{week, fixtures[i].home(), weeks[w][i].first, fixtures[i].away(), weeks[w][i].second},
           line++});
    }
  }
  SeasonPlan plan;
  EXPECT_TRUE(plan_season(rows, "T.CSV", built_in_league(), plan).ok());
  return plan;
}

// Every team of the built-in league rated `rating`.
inline TeamTable all(float rating) {
  TeamTable t{};
  for (int k = 1; k <= kBuiltInTeams; ++k) t[k] = rating;
  return t;
}

}  // namespace football
