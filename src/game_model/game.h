#pragma once
// The working values of the game being processed; each game overwrites them.

namespace football {

struct Game {
  int team = 0;  // asked first: the lower team number of the two
  int opponent = 0;
  bool team_at_home = false;
  float team_points = 0;
  float opponent_points = 0;
  float predicted = 0;      // `team`'s predicted margin
  float capped_margin = 0;  // its actual margin limited to +-margin_limit
};

}  // namespace football
