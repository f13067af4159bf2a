#pragma once

#include "flow/season_state.h"

namespace football {

class Console;
class FileOps;

// Saves the ratings as the record of the next week (after the last week, as
// record 1 of the next season's file) and the cumulative statistics.
void save_end_of_week(SeasonState& s, Console& con, FileOps& files);

}  // namespace football
