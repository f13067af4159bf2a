#pragma once

#include "flow/season_state.h"

namespace football {

class Console;

// The page about the program, then the numbered team list on the screen or
// the printer if wanted.
void show_instructions(SeasonState& s, Console& con);

}  // namespace football
