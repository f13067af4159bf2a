#pragma once
// The ratings of every saved week as an SVG chart for a browser.

#include <string>
#include <string_view>

#include "history/season_history.h"

namespace football {

// Six panels, one per block of the league order (teams 1-5, 6-9, 10-14,
// 15-19, 20-24, 25-28), in two rows of three. Each panel has the weeks
// across, the ratings up (the same scale in every panel, so that panels
// compare), gridlines at round values, one line of its own colour per team
// with a dot at each week, and the team's name at the line's end. Each team
// is a group <g class="team" id="team-K"> holding a <polyline
// class="rating-line">, its dots and its name.
std::string ratings_chart(const RatingsHistory& history, std::string_view title,
                          std::string_view subtitle);

// The blocks of consecutive teams the panels show: first and last team.
struct TeamBlock {
  int first;
  int last;
};
inline constexpr TeamBlock kTeamBlocks[] = {{1, 5}, {6, 9}, {10, 14}, {15, 19}, {20, 24}, {25, 28}};

}  // namespace football
