#pragma once

#include "game_model/game.h"
#include "league/parameters.h"
#include "league/season.h"

namespace football {

// The game's predicted margin from the week's adjusted ratings, for both sides.
void predict_game(SeasonState& s, Game& g);
// Moves both ratings toward the capped result and counts a correct winner.
void update_ratings(SeasonState& s, Game& g, const Parameters& p);

}  // namespace football
