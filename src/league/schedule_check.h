#pragma once

#include "flow/season_state.h"

namespace football {

class Console;

// Lists every schedule entry whose game is not recorded from both sides with
// one team at home. Returns only when there is none; otherwise ends the run
// (RunEnd with the fatal status, nothing written).
void check_schedule(SeasonState& s, Console& con);

}  // namespace football
