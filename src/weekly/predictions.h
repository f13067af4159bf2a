#pragma once
// The predicted spreads of next week's games, the last report of a pass.

#include "flow/season_state.h"

namespace football {

class Console;

void print_next_week_predictions(SeasonState& s, Console& con);

}  // namespace football
