#pragma once
// The built-in season schedule and the games of a week.

#include <array>
#include <vector>

#include "league/league.h"
#include "league/teams.h"

namespace football {

constexpr int kBuiltInWeeks = 16;

// Whether the team's rating takes the home advantage in `week`: it plays at
// home, and not at a neutral ground.
bool takes_home_advantage(const League& league, int team, int week);

// One game of a week as the program reaches it: at its lower-numbered team.
struct Fixture {
  int team = 0;      // the lower team number of the two
  int opponent = 0;  // from the team's schedule entry
  bool team_at_home = false;
  bool neutral = false;  // at a neutral ground: no home advantage

  int home() const { return team_at_home ? team : opponent; }
  int away() const { return team_at_home ? opponent : team; }
};

// The games of `week` in the order the program asks, lists and predicts
// them: by their lower team number; a team without a game that week has
// none. The built-in schedule has 14 games every week.
std::vector<Fixture> week_fixtures(const League& league, int week);

// The teams without a game in `week`, in league order.
std::vector<int> teams_without_game(const League& league, int week);

}  // namespace football
