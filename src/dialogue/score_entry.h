#pragma once

#include "league/parameters.h"
#include "league/results.h"
#include "league/schedule.h"
#include "league/season.h"

namespace football {

class Console;

// Asks both scores of every game of `week`, in the order of their lower team
// number, and processes each game as soon as its scores are in. A game whose
// values go beyond single precision ends the run ("Overflow"). Returns the
// week's games as typed, in the order asked.
SeasonResults enter_week_scores(SeasonState& s, const League& league, int week, const Parameters& p,
                                Console& con);

}  // namespace football
