#pragma once

#include "flow/season_state.h"

namespace football {

class Console;

// Marks every margin not entered and fixes the week's adjusted ratings.
void prepare_week(SeasonState& s, Console& con);
// Asks both scores of every game of `week` and processes each game at once.
void enter_week_scores(SeasonState& s, Console& con);

}  // namespace football
