#pragma once

#include "game_model/game.h"
#include "league/season.h"

namespace football {

// Adds the game to both teams' home and away points and won-lost-tied counts.
void record_home_away_statistics(SeasonState& s, const Game& g);

}  // namespace football
