#pragma once
// The built-in season schedule and the games of a week.

#include <array>
#include <vector>

#include "league/league.h"
#include "league/teams.h"

namespace football {

constexpr int kWeeks = 16;

// The built-in league's schedule.
const Schedule& built_in_schedule();

// A positive entry is a home game; the schedule has no entry 0.
bool plays_at_home(const Schedule& schedule, int team, int week);

// One game of a week as the program reaches it: at its lower-numbered team.
struct Fixture {
  int team = 0;      // the lower team number of the two
  int opponent = 0;  // from the team's schedule entry
  bool team_at_home = false;

  int home() const { return team_at_home ? team : opponent; }
  int away() const { return team_at_home ? opponent : team; }
};

// The games of `week` in the order the program asks, lists and predicts
// them: by their lower team number. On a consistent schedule, 14 games.
std::vector<Fixture> week_fixtures(const Schedule& schedule, int week);

}  // namespace football
