#pragma once
// The 28 teams in league order and their 15-character names.

#include <array>
#include <string_view>

#include "flow/season_state.h"

namespace football {

class Console;

// Slot 0 is empty; slots 1..28 are exactly 15 characters each.
extern const std::array<std::string_view, kTeams + 1> team_names;

// Writes the name of team k (rounded) on the screen, and on the printer while
// printer_on holds "Y"; no blank and no line end after it. 29..255 write
// nothing; 0 or below and 256 or above are fatal ("Illegal function call",
// "Overflow" beyond the 16-bit range).
void write_team_name(SeasonState& s, Console& con, float k);

}  // namespace football
