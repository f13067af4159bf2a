#pragma once
// A season's league: its teams in league order, with their conferences,
// divisions and names of the season before, and the schedule of its weeks.
// 1985's is built into the program; any other season's is read from its
// teams and schedule files (storage/league_files.h).

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace football {

// The layouts of the reports and files hold up to 32 teams; a schedule's
// weeks run from 1 to 30.
constexpr int kMaxTeams = 32;
constexpr int kMaxWeeks = 30;
// A team's name fills this many columns of every report and prompt.
constexpr int kNameWidth = 15;

struct Team {
  std::string name;         // 1 to 15 printable ASCII characters, unpadded ("Raiders")
  std::string conference;   // "AFC", or empty
  std::string division;     // "AFC East", or empty
  std::string last_season;  // the team's name in the season before; empty for a new team
};

// schedule[team][week]: the signed opponent of team 1..N in week 1..weeks,
// positive when the team plays at home (for a game at a neutral ground, the
// home team as the schedule lists it), 0 when the team has no game that week.
// Row and column 0 are never used.
using Schedule = std::array<std::array<int, kMaxWeeks + 1>, kMaxTeams + 1>;
// neutral[team][week]: the team's game of that week is at a neutral ground.
using NeutralGrounds = std::array<std::array<bool, kMaxWeeks + 1>, kMaxTeams + 1>;

struct League {
  int year = 0;
  std::vector<Team> teams;  // league order: team k is teams[k - 1]
  int weeks = 0;            // the schedule's last week: the season rolls over after it
  Schedule schedule{};
  NeutralGrounds neutral{};

  int team_count() const { return static_cast<int>(teams.size()); }
  const Team& team(int k) const { return teams[static_cast<std::size_t>(k - 1)]; }
};

// The league of 1985, built into the program: the 28 teams in their order,
// their conferences and divisions, and the 16 weeks of the built-in
// schedule; no team has a name of the season before.
const League& built_in_league();

// Teams a chart of the league draws together, in league order: a division,
// a conference or the whole league.
struct TeamGroup {
  std::string title;  // "AFC East"
  std::vector<int> teams;
};

// A group per division, in the order the league first names each, holding
// the teams of that division. Where a team has no division, a group per
// conference instead; where a team has no conference either, one group of
// every team, titled "All teams".
std::vector<TeamGroup> team_groups(const League& league);

// The team a person means by `text`: a name of the league in any case, with
// blanks around it or not, or a team's number in league order. 0 when it
// names none.
int team_named(const League& league, std::string_view text);

}  // namespace football
