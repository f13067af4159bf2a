/*
 * Checks result rows one at a time against the league's schedule and puts each accepted game in
 * the slot its fixture has in week_fixtures. The plan's queries read those slots later, so both
 * sides must keep the same fixture order. The first bad row ends the check with a message.
 */
#include "replay/season_results.h"

#include <cstddef>

namespace football {

namespace {

// The game `t` plays in the week, as the schedule has it.
std::string scheduled_game(const League& league, int t, int week) {
  // The sign tells the ground: for team 3, an entry of 7 means team 7 visits, and -7 means team 3
  // travels to team 7.
  const int entry = league.schedule[t][week];
  if (entry == 0) return league.team(t).name + " without a game";
  return entry > 0 ? game_name(league, t, entry) : game_name(league, -entry, t);
}

}  // namespace

std::string game_name(const League& league, int home, int away) {
  return league.team(away).name + " at " + league.team(home).name;
}

int SeasonPlan::games_in(int week) const {
  int count = 0;
  for (const PlannedGame& g : weeks[week]) count += g.line != 0 ? 1 : 0;
  return count;
}

bool SeasonPlan::complete(int week) const {
  // Comparing counts is enough because plan_season fills only slots that match a fixture.
  return games_in(week) == static_cast<int>(week_fixtures(*league, week).size());
}

int SeasonPlan::last_complete_week() const {
  // Searching from the end ignores gaps further back: with weeks 1, 2 and 4 complete, the answer
  // is 4.
  for (int week = league->weeks; week >= 1; --week) {
    if (complete(week)) return week;
  }
  return 0;
}

SeasonResults SeasonPlan::results_of(int week) const {
  SeasonResults results;
  for (const PlannedGame& g : weeks[week]) {
    if (g.line != 0) results.push_back(g.game);
  }
  return results;
}

std::string SeasonPlan::missing_game(int week) const {
  const std::vector<Fixture> fixtures = week_fixtures(*league, week);
  for (std::size_t i = 0; i < fixtures.size() && i < weeks[week].size(); ++i) {
    if (weeks[week][i].line == 0) {
      return file + ": week " + std::to_string(week) + " has no row for the game " +
             game_name(*league, fixtures[i].home(), fixtures[i].away());
    }
  }
  return {};
}

Status plan_season(const std::vector<ResultRow>& rows, const std::string& file,
                   const League& league, SeasonPlan& plan) {
  SeasonPlan planned;
  planned.file = file;
  planned.league = &league;
  const Schedule& schedule = league.schedule;
  const auto team = [&league](int k) { return league.team(k).name; };
  // The line of the row that gave each team its game of each week.
  std::array<std::array<int, kMaxTeams + 1>, kMaxWeeks + 1> seen{};
  for (const ResultRow& row : rows) {
    const GameResult& g = row.game;
    const std::string where =
        file + ":" + std::to_string(row.line) + ": week " + std::to_string(g.week) + ": ";
    if (g.home == g.away) return Status::failure(where + team(g.home) + " cannot play itself");
    for (const int t : {g.home, g.away}) {
      // Zero means no row yet, so row line numbers must not be 0. Week and team index the table
      // directly and must already be in range.
      if (seen[g.week][t] != 0) {
        return Status::failure(where + team(t) + " already have a game, in line " +
                               std::to_string(seen[g.week][t]));
      }
    }
    // Swapped grounds would also fail the next test, so this one has to come first to give the
    // more exact message.
    if (schedule[g.home][g.week] == -g.away) {
      return Status::failure(where + "the game is at the other ground; the schedule has " +
                             game_name(league, g.away, g.home));
    }
    if (schedule[g.home][g.week] != g.away) {
      return Status::failure(where + team(g.home) + " and " + team(g.away) +
                             " do not meet; the schedule has " +
                             scheduled_game(league, g.home, g.week) + " and " +
                             scheduled_game(league, g.away, g.week));
    }
    seen[g.week][g.home] = row.line;
    seen[g.week][g.away] = row.line;
    const std::vector<Fixture> fixtures = week_fixtures(league, g.week);
    for (std::size_t i = 0; i < fixtures.size() && i < kMostGamesInWeek; ++i) {
      if (fixtures[i].home() == g.home && fixtures[i].away() == g.away) {
        planned.weeks[g.week][i] = PlannedGame{g, row.line};
      }
    }
  }
  // Assigned only after every row has passed, so a failure leaves the caller's plan as it was.
  plan = std::move(planned);
  return {};
}

}  // namespace football
