#pragma once

#include "league/schedule.h"

namespace football {

class Console;

// Lists every schedule entry whose game is not recorded from both sides with
// one team at home, on the screen and, when printouts are wanted, on the
// printer. True when there is none ("Everything is perfect").
bool check_schedule(const Schedule& schedule, bool printouts_wanted, Console& con);

}  // namespace football
