#pragma once
// A game's result as the season keeps it: who played at whose ground in
// which week, and the points each side scored, exactly as they were typed.

#include <vector>

namespace football {

struct GameResult {
  int week = 0;
  int home = 0;  // team 1..28 at whose ground the game was played
  float home_points = 0;
  int away = 0;
  float away_points = 0;
};

using SeasonResults = std::vector<GameResult>;

}  // namespace football
