/*
 * Fits the rows of a results file into the schedule, one slot per fixture. plan_season stops at
 * the first row the schedule does not bear out and puts each accepted row in the slot
 * week_fixtures gives its game. The plan's methods then answer from those slots, where a line of 0
 * marks a game no row has given.
 */
#include "replay/season_results.h"

#include <cstddef>

namespace football {

namespace {

std::string team(int k) { return std::string(plain_team_name(k)); }

// The game `team` plays in the week, as the schedule has it.
std::string scheduled_game(const Schedule& schedule, int t, int week) {
  // A positive entry is the visitor to t, a negative one the host t travels to: for team 3, an
  // entry of 5 reads as team 5 at team 3, and -5 as team 3 at team 5.
  const int entry = schedule[t][week];
  return entry > 0 ? game_name(t, entry) : game_name(-entry, t);
}

}  // namespace

std::string game_name(int home, int away) { return team(away) + " at " + team(home); }

int SeasonPlan::games_in(int week) const {
  int count = 0;
  for (const PlannedGame& g : weeks[week]) count += g.line != 0 ? 1 : 0;
  return count;
}

int SeasonPlan::last_complete_week() const {
  // Counting down skips gaps: with weeks 1, 2 and 4 full, the answer is 4.
  for (int week = kWeeks; week >= 1; --week) {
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
  const std::vector<Fixture> fixtures = week_fixtures(built_in_schedule(), week);
  for (std::size_t i = 0; i < fixtures.size() && i < weeks[week].size(); ++i) {
    if (weeks[week][i].line == 0) {
      return file + ": week " + std::to_string(week) + " has no row for the game " +
             game_name(fixtures[i].home(), fixtures[i].away());
    }
  }
  return {};
}

Status plan_season(const std::vector<ResultRow>& rows, const std::string& file,
                   const Schedule& schedule, SeasonPlan& plan) {
  // Built aside and moved out at the end, so a failure leaves the caller's plan untouched.
  SeasonPlan planned;
  planned.file = file;
  // The line of the row that gave each team its game of each week.
  std::array<std::array<int, kTeams + 1>, kWeeks + 1> seen{};
  for (const ResultRow& row : rows) {
    // Week and team numbers index the tables directly, so they must already be in range.
    const GameResult& g = row.game;
    const std::string where = file + ":" + std::to_string(row.line) + ": week " +
                              std::to_string(g.week) + ": ";
    if (g.home == g.away) return Status::failure(where + team(g.home) + " cannot play itself");
    for (const int t : {g.home, g.away}) {
      if (seen[g.week][t] != 0) {
        return Status::failure(where + team(t) + " already have a game, in line " +
                               std::to_string(seen[g.week][t]));
      }
    }
    // Tested before the general mismatch below, which would also catch swapped grounds but with a
    // less exact message.
    if (schedule[g.home][g.week] == -g.away) {
      return Status::failure(where + "the game is at the other ground; the schedule has " +
                             game_name(g.away, g.home));
    }
    if (schedule[g.home][g.week] != g.away) {
      return Status::failure(where + team(g.home) + " and " + team(g.away) +
                             " do not meet; the schedule has " +
                             scheduled_game(schedule, g.home, g.week) + " and " +
                             scheduled_game(schedule, g.away, g.week));
    }
    seen[g.week][g.home] = row.line;
    seen[g.week][g.away] = row.line;
    const std::vector<Fixture> fixtures = week_fixtures(schedule, g.week);
    // The slot comes from the schedule, so the file's rows may stand in any order.
    for (std::size_t i = 0; i < fixtures.size() && i < kGamesPerWeek; ++i) {
      if (fixtures[i].home() == g.home && fixtures[i].away() == g.away) {
        planned.weeks[g.week][i] = PlannedGame{g, row.line};
      }
    }
  }
  plan = std::move(planned);
  return {};
}

}  // namespace football
