#pragma once
// The arithmetic of one game in single precision, each step rounded where
// the weekly program rounds it: a team's adjusted rating for the week, the
// predicted margin from two of them, the real margin capped, and what the
// miss moves each rating by. The weekly run and the backtest's tuning grid
// both reckon a game with these, so that a tuned figure is what the weekly
// program would have predicted.

namespace football {

// The rating a team's games of the week are predicted from: with the home
// advantage added when it takes it (a home game not at a neutral ground).
inline float adjusted_rating(float rating, bool takes_home_advantage, float home_advantage) {
  return takes_home_advantage ? rating + home_advantage : rating;
}

// A team's predicted margin over its opponent, from both adjusted ratings.
inline float predicted_margin(float team_adjusted, float opponent_adjusted) {
  return team_adjusted - opponent_adjusted;
}

// The real margin counted up to `limit` points either way (the lower bound
// tried first, so that a negative limit gives -limit, as it always has).
inline float capped_margin(float margin, float limit) {
  float capped = margin;
  if (capped < -limit) capped = -limit;
  if (capped > limit) capped = limit;
  return capped;
}

// Whether the prediction called the winner: the real and the predicted
// margin of the same sign, a tie called only by a predicted tie.
inline bool winner_called(float margin, float predicted) {
  const auto sign = [](float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
  return sign(margin) == sign(predicted);
}

// What a game adds to each team's rating: the share `rate` of the miss,
// the capped margin less the predicted one for the team, the other way
// round for its opponent (a difference, then a product, each rounded).
struct RatingChanges {
  float team = 0;
  float opponent = 0;
};
inline RatingChanges rating_changes(float capped, float predicted, float rate) {
  return {(capped - predicted) * rate, (predicted - capped) * rate};
}

}  // namespace football
