/*
 * Links the teams of one season to those of the season before through their last_season names, and
 * builds starting ratings from that link. carried_teams makes a table from a team's number now to
 * its number then, 0 where there is none, and carry_ratings uses it to copy ratings and fill the
 * gaps. Both work in a local table and assign it at the end, so a failure leaves the caller's
 * table as it was.
 */
#include "league/carried_ratings.h"

#include <cstddef>
#include <string>
#include <vector>

#include "text/ascii_case.h"

namespace football {

namespace {

// "the Ravens'", "the Dolphins'", "the Miami's".
std::string possessive(const Team& team) {
  return "the " + team.name + (team.name.ends_with('s') ? "'" : "'s");
}

// Team numbers start at 1, which leaves 0 free to mean that no team has the name.
int team_of_name(const League& league, std::string_view name) {
  for (int k = 1; k <= league.team_count(); ++k) {
    if (same_ignoring_case(league.team(k).name, name)) return k;
  }
  return 0;
}

bool fits(const League& league, const TeamTable& table) {
  // Strictly less, because slot 0 of the table belongs to no team: a table of 33 holds 32 teams.
  return static_cast<std::size_t>(league.team_count()) < table.size();
}

}  // namespace

Status carried_teams(const League& before, const League& now, CarriedTeams& from) {
  CarriedTeams found{};
  // taken_by[j]: the team of `now` that carries team j of `before`, or 0.
  std::vector<int> taken_by(static_cast<std::size_t>(before.team_count()) + 1, 0);
  const std::string before_year = std::to_string(before.year);
  int count = 0;
  for (int k = 1; k <= now.team_count(); ++k) {
    const Team& team = now.team(k);
    if (team.last_season.empty()) continue;
    const int j = team_of_name(before, team.last_season);
    if (j == 0) {
      return Status::failure(possessive(team) + " name of the season before, '" + team.last_season +
                             "', is no team of " + before_year);
    }
    int& taker = taken_by[static_cast<std::size_t>(j)];
    // An earlier team can be carried by one team alone; otherwise two teams would start from the
    // same rating.
    if (taker != 0) {
      return Status::failure("the " + now.team(taker).name + " and the " + team.name +
                             " both come from the " + before.team(j).name + " of " + before_year);
    }
    taker = k;
    found[static_cast<std::size_t>(k)] = j;
    ++count;
  }
  // carry_ratings relies on this refusal: it divides by the number of carried teams, which is then
  // at least 1.
  if (count == 0) {
    return Status::failure("no team of " + std::to_string(now.year) + " names a team of " +
                           before_year + ": there are no ratings to carry");
  }
  from = found;
  return {};
}

Status carry_ratings(const League& before, const TeamTable& before_ratings, const League& now,
                     std::optional<float> new_team_rating, TeamTable& ratings) {
  for (const League* league : {&before, &now}) {
    if (!fits(*league, before_ratings)) {
      return Status::failure("the " + std::to_string(league->year) + " season has " +
                             std::to_string(league->team_count()) + " teams, more than " +
                             std::to_string(before_ratings.size() - 1) + " ratings");
    }
  }
  CarriedTeams from{};
  if (Status found = carried_teams(before, now, from); !found.ok()) return found;
  TeamTable carried{};
  float sum = 0;
  int count = 0;
  for (int k = 1; k <= now.team_count(); ++k) {
    const int j = from[static_cast<std::size_t>(k)];
    if (j == 0) continue;
    carried[static_cast<std::size_t>(k)] = before_ratings[static_cast<std::size_t>(j)];
    sum += carried[static_cast<std::size_t>(k)];
    ++count;
  }
  // Without a given rating, new teams start at the mean of the carried ones: with 4 and 8 carried,
  // at 6. The sum covers carried teams alone, so the gaps are filled after it is complete.
  const float start = new_team_rating ? *new_team_rating : sum / static_cast<float>(count);
  for (int k = 1; k <= now.team_count(); ++k) {
    if (from[static_cast<std::size_t>(k)] == 0) carried[static_cast<std::size_t>(k)] = start;
  }
  ratings = carried;
  return {};
}

}  // namespace football
