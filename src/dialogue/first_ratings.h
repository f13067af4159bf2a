#pragma once

#include "league/season.h"

namespace football {

class Console;

// Asks every team's rating until the list is confirmed ("All Right"), then
// waits for Enter before the caller saves them.
void enter_initial_ratings(Console& con, const League& league, TeamTable& rating);

}  // namespace football
