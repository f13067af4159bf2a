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
  }
}

}  // namespace football
