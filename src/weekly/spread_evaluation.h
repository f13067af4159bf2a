#pragma once

#include "model/season.h"
#include "weekly/game.h"

namespace football {

// Counts the game against its predicted margin for both teams.
void evaluate_against_spread(SeasonState& s, const Game& g);

}  // namespace football
