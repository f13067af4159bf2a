#pragma once
// A processed week 1 for the report tests: the built-in schedule, a few
// distinct ratings among many equal ones, and a handful of statistics.
// tests/golden/week1_*.txt hold what the reports make of it (golden.h).

#include "golden.h"
#include "league/league.h"
#include "league/parameters.h"
#include "league/schedule.h"
#include "league/season.h"
#include "reports/reports.h"

namespace football {

// The visitor's predicted margin and its actual margin; the home team holds
// the opposite values.
inline void set_game(SeasonState& s, int away, int home, float predicted, float actual) {
  s.predicted_margin[away] = predicted;
  s.predicted_margin[home] = -predicted;
  s.week_margin[away] = actual;
  s.week_margin[home] = -actual;
}

inline SeasonState week1_state() {
  SeasonState s;
  s.correct_count = 10;

  s.rating.fill(10);
  s.rating[1] = 7.3f;
  s.rating[2] = 11.2f;
  s.rating[5] = 200;
  s.rating[13] = 12.346f;
  s.rating[28] = -2.5f;

  for (int t = 1; t <= kBuiltInTeams; ++t) s.predicted_margin[t] = s.week_margin[t] = 0;
  set_game(s, 1, 6, 3.456f, -3);
  set_game(s, 21, 2, -1.5f, 7);
  set_game(s, 3, 7, 0, 0);
  set_game(s, 14, 4, 2, -14);
  set_game(s, 5, 10, -4.25f, 3);
  set_game(s, 28, 23, 0, -100);

  auto& points = s.statistics.points_table;
  auto& record = s.statistics.record_table;
  record[1][5] = 1, points[1][4] = 17, points[1][5] = 20;  // lost away 17-20
  record[2][1] = 1, record[2][2] = 1, points[2][1] = 45, points[2][2] = 30;
  record[3][1] = 3, points[3][1] = 50, points[3][2] = 49;
  record[4][3] = 1, points[4][3] = 17;  // a 17-17 tie at home
  record[15][4] = 10, points[15][4] = 255, points[15][5] = 100;
  record[15][6] = 2, points[15][6] = 27;

  s.statistics.spread_table[1][1] = 1;
  s.statistics.spread_table[15][4] = 12;
  return s;
}

// The reports' view of a state: week 1 of the built-in season.
inline PlayedWeek played_week(const SeasonState& s, int week = 1) {
  return PlayedWeek{s, built_in_league(), kBuiltInParameters, week};
}

}  // namespace football
