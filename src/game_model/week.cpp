#include "game_model/week.h"

#include <cmath>

#include "game_model/home_away_statistics.h"
#include "game_model/rating_update.h"
#include "game_model/spread_evaluation.h"

namespace football {

namespace {

// Points may be any typed number, and the statistics come from a file, so a
// margin, a sum or a rating of a game can go beyond single precision. That is
// an overflow, as it would be at the operation itself: nothing is shown
// between a game's last reply and the end of its processing, so looking once
// the game is done stops the run at the same point, before a value that is
// no number reaches the reports or the save.
bool game_values_finite(const SeasonState& s, const Game& game) {
  const SeasonStatistics& st = s.statistics;
  for (const int t : {game.team, game.opponent}) {
    if (!std::isfinite(s.week_margin[t]) || !std::isfinite(s.predicted_margin[t]) ||
        !std::isfinite(s.rating[t])) {
      return false;
    }
    for (int c = 1; c <= kColumns; ++c) {
      if (!std::isfinite(st.points_table[t][c]) || !std::isfinite(st.record_table[t][c]) ||
          !std::isfinite(st.spread_table[t][c])) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

void begin_week(SeasonState& s, const League& league, int week, const Parameters& p) {
  for (int t = 1; t <= league.team_count(); ++t) s.week_margin[t] = not_entered;
  for (int t = 1; t <= league.team_count(); ++t) {
    s.adjusted_rating[t] =
        takes_home_advantage(league, t, week) ? s.rating[t] + p.home_advantage : s.rating[t];
  }
  s.correct_count = 0;
}

bool play_game(SeasonState& s, Game& g, const Parameters& p) {
  s.week_margin[g.team] = g.team_points - g.opponent_points;
  record_home_away_statistics(s, g);
  predict_game(s, g);
  evaluate_against_spread(s, g);
  update_ratings(s, g, p);
  return game_values_finite(s, g);
}

}  // namespace football
