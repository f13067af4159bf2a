#pragma once
// The teams of a division as lines across a panel, the way both tools draw
// their ratings by week: a line and its dots in the team's colour, and the
// team's name beside the line's end, moved apart from the others' names
// (label_placement.h) with a short leader.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace football {

// The colours of a division's teams, in order: distinct on white and for
// most colour-blind readers (after Okabe and Ito). A division has at most
// five teams.
inline constexpr const char* kTeamColours[] = {"#0072B2", "#D55E00", "#009E73", "#CC79A7",
                                               "#404040"};

struct ChartPoint {
  double x = 0;
  double y = 0;
};

struct TeamLine {
  int team = 0;      // its group's id is "team-K"
  std::string name;  // as the reader sees it; escaped when drawn
  std::string colour;
  std::vector<ChartPoint> points;  // left to right; the ratings not drawn left out
  std::optional<ChartPoint> end;   // where the leader starts: the last point; none without points
  ChartPoint label;                // where the name's baseline starts
};

// What differs between the tools' panels.
struct TeamLineLook {
  std::string_view line_class;         // the polyline's class, or empty for none
  std::string_view dot_radius;         // as written ("2.5"), or empty for no dots
  std::string_view leader_attributes;  // after its stroke, or empty
  // The name's attributes for a line of `colour`, after its position.
  std::string (*name_attributes)(std::string_view colour);
};

// Appends `line` as <g class="team" id="team-K"> holding its <title>, its
// <polyline>, its dots, its leader (when it has an end) and its name.
void draw_team_line(std::string& svg, const TeamLine& line, const TeamLineLook& look);

}  // namespace football
