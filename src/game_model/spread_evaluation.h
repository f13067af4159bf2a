#pragma once

#include "game_model/game.h"
#include "league/season.h"

namespace football {

// Counts the game against its predicted margin for both teams.
void evaluate_against_spread(SeasonState& s, const Game& g);

}  // namespace football
