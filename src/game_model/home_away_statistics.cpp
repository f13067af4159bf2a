#include "game_model/home_away_statistics.h"

namespace football {

void record_home_away_statistics(SeasonState& s, const Game& g) {
  auto& points = s.statistics.points_table;
  auto& record = s.statistics.record_table;
  const int t = g.team;
  const int o = g.opponent;
  const float margin = s.week_margin[t];
  const bool home = g.team_at_home;

  if (margin == 0) {
    // Tied games keep their points apart from the won-or-lost averages.
    const int own = home ? 3 : 6;
    const int other = home ? 6 : 3;
    points[t][own] = points[t][own] + g.opponent_points;
    points[o][other] = points[o][other] + g.opponent_points;
    record[t][own] = record[t][own] + 1;
    record[o][other] = record[o][other] + 1;
    return;
  }

  // Columns 1-2 are a home team's scored and allowed, 4-5 an away team's.
  const int own = home ? 1 : 4;
  const int other = home ? 4 : 1;
  points[t][own] = points[t][own] + g.team_points;
  points[t][own + 1] = points[t][own + 1] + g.opponent_points;
  points[o][other] = points[o][other] + g.opponent_points;
  points[o][other + 1] = points[o][other + 1] + g.team_points;
  if (margin > 0) {
    record[t][own] = record[t][own] + 1;              // won
    record[o][other + 1] = record[o][other + 1] + 1;  // lost
  } else {
    record[t][own + 1] = record[t][own + 1] + 1;
    record[o][other] = record[o][other] + 1;
  }
}

}  // namespace football
