#pragma once

#include "flow/season_state.h"

namespace football {

// Reads the built-in parameter list into the eight parameters, forms the three
// file names and clears season_rolled_over.
void load_parameters(SeasonState& s);

}  // namespace football
