#pragma once

#include "reports/reports.h"

namespace football {

class Console;

// Printouts or not; if so, how many copies (at most 25) and a name for each.
Printouts ask_printouts(Console& con);

}  // namespace football
