#pragma once
// The weekly game model: a week begins, and each game, once both its scores
// are known, is processed completely.

#include "game_model/game.h"
#include "league/parameters.h"
#include "league/results.h"
#include "league/schedule.h"
#include "league/season.h"

namespace football {

// Marks every margin not entered and fixes the week's adjusted ratings: the
// rating, plus the home advantage for a team at home (none at a neutral
// ground; a team without a game keeps its rating as it is).
void begin_week(SeasonState& s, const League& league, int week, const Parameters& p);

// A fixture's game with the points of its result, as the weekly run asks
// them: at the fixture's team, the lower team number.
Game game_of(const Fixture& f, const GameResult& result);

// Processes the game whose points are in `g`: the statistics, the predicted
// margin, the result against it and the rating update. False when a value of
// the game went beyond single precision; the state is not to be used then.
bool play_game(SeasonState& s, Game& g, const Parameters& p);

// The part of play_game's check that the points alone decide: both teams'
// margins of the week and their statistics tables within single precision.
// Whatever the parameters, a game for which this is false ends the run.
bool points_values_finite(const SeasonState& s, const Game& g);

}  // namespace football
