#pragma once

#include "league/league.h"

namespace football {

class Console;

// Lists every schedule entry whose game is not recorded from both sides with
// one team at home, on the screen and, when printouts are wanted, on the
// printer. True when there is none ("Everything is perfect"). A team
// without a game, that no other team meets that week, has a bye: that is
// all right.
bool check_schedule(const League& league, bool printouts_wanted, Console& con);

}  // namespace football
