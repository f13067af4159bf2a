#pragma once
// The ratings a season starts from when they come from the season before.

#include <array>
#include <optional>

#include "console/status.h"
#include "league/league.h"
#include "league/season.h"

namespace football {

// The ratings `now` starts from, carried from `before_ratings`: the record
// the season before's last week wrote, in the order of `before`'s league.
// Each team of `now` takes the rating of the team of `before` that its
// last_season names (ignoring case); a new team (last_season empty) starts
// at `new_team_rating` when given, else at the mean of the carried ratings
// (summed in single precision in `now`'s league order, then divided by
// their count). Entries past now.team_count() are 0.
//
// A season is carried when some team of it has a name of the season
// before; the caller decides that, and calls this only then. Refused,
// leaving `ratings` as it was: a last_season that is no team of `before`,
// two teams naming the same team of `before`, no team naming any (nothing
// to carry), and a league with more teams than a TeamTable holds.
Status carry_ratings(const League& before, const TeamTable& before_ratings, const League& now,
                     std::optional<float> new_team_rating, TeamTable& ratings);

// Each team k of `now`'s team of `before` whose rating it carries, by its
// last_season (1 to before.team_count()), or 0 for a new team; entries past
// now.team_count() are 0. The refusals of carry_ratings for the names,
// leaving `from` as it was; carry_ratings takes its teams from here.
using CarriedTeams = std::array<int, kMaxTeams + 1>;
Status carried_teams(const League& before, const League& now, CarriedTeams& from);

}  // namespace football
