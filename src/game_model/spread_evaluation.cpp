#include "game_model/spread_evaluation.h"

namespace football {

void evaluate_against_spread(SeasonState& s, const Game& g) {
  auto& spread = s.statistics.spread_table;
  const float actual = s.week_margin[g.team];
  const float predicted = s.predicted_margin[g.team];
  const bool home = g.team_at_home;
  // Column layout as for won-lost-tied: +0 beat the prediction, +1 fell short,
  // +2 matched it exactly; home games from column 1, away games from 4.
  const int own = home ? 1 : 4;
  const int other = home ? 4 : 1;

  if (actual == predicted) {
    spread[g.team][own + 2] = spread[g.team][own + 2] + 1;
    spread[g.opponent][other + 2] = spread[g.opponent][other + 2] + 1;
    return;
  }
  if (actual > predicted) {
    spread[g.team][own] = spread[g.team][own] + 1;
    spread[g.opponent][other + 1] = spread[g.opponent][other + 1] + 1;
  } else {
    spread[g.team][own + 1] = spread[g.team][own + 1] + 1;
    spread[g.opponent][other] = spread[g.opponent][other] + 1;
  }
}

}  // namespace football
