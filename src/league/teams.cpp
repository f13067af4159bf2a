/*
 * Holds the division ranges of the built-in league, writes team names at a fixed width, and sorts
 * a league's teams into groups for charts. The writing and grouping work on whichever league is
 * passed in.
 */
#include "league/teams.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/output.h"
#include "console/run_end.h"
#include "league/league.h"

namespace football {

const std::array<Division, 6> divisions = {{
    {"AFC East", 1, 5},
    {"AFC Central", 6, 9},
    {"AFC West", 10, 14},
    {"NFC East", 15, 19},
    {"NFC Central", 20, 24},
    {"NFC West", 25, 28},
}};

// Slot 0 gives an empty name; a k below 0 or above 28 makes at() throw std::out_of_range.
std::string_view plain_team_name(int k) { return plain_team_names.at(static_cast<std::size_t>(k)); }

void write_team_name(Output& out, const League& league, int k) {
  constexpr int kNameSlots = 255;
  if (k <= 0 || k > kNameSlots) end_run("Illegal function call");
  if (k > league.team_count()) return;
  // One item of 15 characters, as the fit rule of the screen takes it.
  std::array<char, kNameWidth> padded;
  // copy() writes only the name's own characters, so the blanks must be there first: "Rams" leaves
  // 11 of them.
  padded.fill(' ');
  const std::string& name = league.team(k).name;
  name.copy(padded.data(), std::min<std::size_t>(name.size(), padded.size()));
  out.text(std::string_view(padded.data(), padded.size()));
}

std::vector<TeamGroup> team_groups(const League& league) {
  const auto every_team_has = [&](std::string Team::*field) {
    return std::all_of(league.teams.begin(), league.teams.end(),
                       [&](const Team& team) { return !(team.*field).empty(); });
  };
  // One key serves the whole league: a single team without a division moves all teams to
  // conferences, and a null key means one common group.
  std::string Team::*key = nullptr;
  if (every_team_has(&Team::division)) {
    key = &Team::division;
  } else if (every_team_has(&Team::conference)) {
    key = &Team::conference;
  }
  std::vector<TeamGroup> panels;
  for (int k = 1; k <= league.team_count(); ++k) {
    const std::string title = key != nullptr ? league.team(k).*key : "All teams";
    auto panel = std::find_if(panels.begin(), panels.end(),
                              [&](const TeamGroup& p) { return p.title == title; });
    // insert() may move the groups, so panel is taken again from its result.
    if (panel == panels.end()) panel = panels.insert(panels.end(), TeamGroup{title, {}});
    panel->teams.push_back(k);
  }
  return panels;
}

}  // namespace football
