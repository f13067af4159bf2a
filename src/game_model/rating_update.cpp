#include "game_model/rating_update.h"

namespace football {

namespace {

float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

void predict_game(SeasonState& s, Game& g) {
  g.predicted = s.adjusted_rating[g.team] - s.adjusted_rating[g.opponent];
  s.predicted_margin[g.team] = g.predicted;
  s.predicted_margin[g.opponent] = -g.predicted;
}

void update_ratings(SeasonState& s, Game& g, const Parameters& p) {
  const float margin = s.week_margin[g.team];
  g.capped_margin = margin;
  if (g.capped_margin < -p.margin_limit) g.capped_margin = -p.margin_limit;
  if (g.capped_margin > p.margin_limit) g.capped_margin = p.margin_limit;

  s.week_margin[g.opponent] = -margin;
  if (sign(margin) == sign(g.predicted)) s.correct_count = s.correct_count + 1;

  // Each step is rounded to single precision: difference, product, sum.
  const float gain = (g.capped_margin - g.predicted) * p.adjustment_rate;
  const float loss = (g.predicted - g.capped_margin) * p.adjustment_rate;
  s.rating[g.team] = s.rating[g.team] + gain;
  s.rating[g.opponent] = s.rating[g.opponent] + loss;
}

}  // namespace football
