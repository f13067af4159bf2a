#include "weekly/score_entry.h"

#include <cmath>

#include "console/console.h"
#include "league/teams.h"
#include "weekly/game.h"
#include "weekly/home_away_statistics.h"
#include "weekly/rating_update.h"
#include "weekly/spread_evaluation.h"

namespace football {

void prepare_week(SeasonState& s, Console& con) {
  const long week = whole(s.week);
  for (int t = 1; t <= kTeams; ++t) s.week_margin[t] = not_entered;
  for (int t = 1; t <= kTeams; ++t) {
    s.adjusted_rating[t] = s.schedule[t][week] >= 0 ? s.rating[t] + s.home_advantage : s.rating[t];
  }
  con.clear_screen();
}

namespace {

float ask_points(SeasonState& s, Console& con, int team) {
  con.write_text(Channel::screen, "Enter points scored by ");
  write_team_name(s, con, static_cast<float>(team));
  return con.ask_number("");
}

// Points may be any typed number, and the statistics come from a file, so a
// margin, a sum or a rating of a game can go beyond single precision. That is
// an overflow, as it would be at the operation itself: nothing is shown
// between a game's last reply and the end of its processing, so looking once
// the game is done stops the run at the same point, before a value that is
// no number reaches the reports or the save.
bool game_values_finite(const SeasonState& s, const Game& game) {
  for (const int t : {game.team, game.opponent}) {
    if (!std::isfinite(s.week_margin[t]) || !std::isfinite(s.predicted_margin[t]) ||
        !std::isfinite(s.rating[t])) {
      return false;
    }
    for (int c = 1; c <= kColumns; ++c) {
      if (!std::isfinite(s.points_table[t][c]) || !std::isfinite(s.record_table[t][c]) ||
          !std::isfinite(s.spread_table[t][c])) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

void enter_week_scores(SeasonState& s, Console& con) {
  const long week = whole(s.week);
  Game game;
  for (int team = 1; team <= kTeams; ++team) {
    if (s.week_margin[team] != not_entered) continue;  // entered as an opponent

    con.clear_screen();
    game.team = team;
    game.team_points = ask_points(s, con, team);
    const float entry = s.schedule[team][week];
    game.team_at_home = entry > 0 ? 1 : 0;
    game.opponent = static_cast<int>(whole(std::fabs(entry)));
    game.opponent_points = ask_points(s, con, game.opponent);

    s.week_margin[team] = game.team_points - game.opponent_points;
    record_home_away_statistics(s, game);
    predict_game(s, game);
    evaluate_against_spread(s, game);
    update_ratings(s, game);
    if (!game_values_finite(s, game)) con.fatal_error("Overflow");
  }
}

}  // namespace football
