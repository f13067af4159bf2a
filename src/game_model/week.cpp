#include "game_model/week.h"

#include <cmath>

#include "game_model/game_arithmetic.h"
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
  for (const int t : {game.team, game.opponent}) {
    if (!std::isfinite(s.predicted_margin[t]) || !std::isfinite(s.rating[t])) return false;
  }
  return points_values_finite(s, game);
}

}  // namespace

bool points_values_finite(const SeasonState& s, const Game& game) {
  const SeasonStatistics& st = s.statistics;
  for (const int t : {game.team, game.opponent}) {
    if (!std::isfinite(s.week_margin[t])) return false;
    for (int c = 1; c <= kColumns; ++c) {
      if (!std::isfinite(st.points_table[t][c]) || !std::isfinite(st.record_table[t][c]) ||
          !std::isfinite(st.spread_table[t][c])) {
        return false;
      }
    }
  }
  return true;
}

void begin_week(SeasonState& s, const League& league, int week, const Parameters& p) {
  for (int t = 1; t <= league.team_count(); ++t) s.week_margin[t] = not_entered;
  for (int t = 1; t <= league.team_count(); ++t) {
    s.adjusted_rating[t] =
        adjusted_rating(s.rating[t], takes_home_advantage(league, t, week), p.home_advantage);
  }
  s.correct_count = 0;
}

Game game_of(const Fixture& f, const GameResult& result) {
  Game game;
  game.team = f.team;
  game.opponent = f.opponent;
  game.team_at_home = f.team_at_home;
  game.team_points = f.team_at_home ? result.home_points : result.away_points;
  game.opponent_points = f.team_at_home ? result.away_points : result.home_points;
  return game;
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
