#pragma once

namespace football {

class Console;

// "Week number", asked until the reply is a whole week of the season, 1 to
// 16: the schedule has a column, and the ratings file a record, only for
// those.
int ask_week(Console& con);

}  // namespace football
