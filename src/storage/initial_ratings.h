#pragma once

#include "flow/season_state.h"

namespace football {

class Console;
class FileOps;

// Asks every team's rating until the list is confirmed, then saves it as
// record 1 of the season's ratings file.
void enter_initial_ratings(SeasonState& s, Console& con, FileOps& files);

}  // namespace football
