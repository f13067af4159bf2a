/*
 * Predicts a game from the adjusted ratings, then moves both stored ratings by the miss;
 * predict_game must come first, since update_ratings reads g.predicted.
 */
#include "game_model/rating_update.h"

#include "game_model/game_arithmetic.h"

namespace football {

void predict_game(SeasonState& s, Game& g) {
  g.predicted = predicted_margin(s.adjusted_rating[g.team], s.adjusted_rating[g.opponent]);
  s.predicted_margin[g.team] = g.predicted;
  s.predicted_margin[g.opponent] = -g.predicted;
}

void update_ratings(SeasonState& s, Game& g, const Parameters& p) {
  const float margin = s.week_margin[g.team];
  g.capped_margin = capped_margin(margin, p.margin_limit);

  s.week_margin[g.opponent] = -margin;
  if (winner_called(margin, g.predicted)) s.correct_count = s.correct_count + 1;

  // Each sum rounded to single precision as well.
  const RatingChanges change = rating_changes(g.capped_margin, g.predicted, p.adjustment_rate);
  // With a margin of 30 capped to 20, 5 predicted and a rate of 0.1, the team gains 1.5 and the
  // opponent loses 1.5.
  s.rating[g.team] = s.rating[g.team] + change.team;
  s.rating[g.opponent] = s.rating[g.opponent] + change.opponent;
}

}  // namespace football
