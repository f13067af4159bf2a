#pragma once

namespace football {

class Console;

// "Week number", asked until the reply is a whole week of the season, 1 to
// its last week (16 in 1985): the schedule has a column, and the ratings
// file a record, only for those.
int ask_week(Console& con, int last_week);

// A week whose ratings are not saved: "No ratings are saved for week 5: the
// next week to run is 3", after which the week is asked again.
void show_week_not_saved(Console& con, int week, int next_week);

// A finished season, its last week saved: "Every week of the season is
// saved.", shown before the week is asked; any week typed then is one run
// before.
void show_season_finished(Console& con);

// A week run before (the season's next week is `next_week`, the last week
// for a finished season): says what running it again does and asks; only a
// yes runs it.
bool confirm_run_again(Console& con, int week, int next_week, int last_week);

}  // namespace football
