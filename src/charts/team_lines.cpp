#include "charts/team_lines.h"

#include <string>
#include <utility>
#include <vector>

#include "charts/svg.h"
#include "text/xml_text.h"

namespace football {

void draw_team_line(std::string& svg, const TeamLine& line, const TeamLineLook& look) {
  const std::string name = xml_escaped(line.name);
  svg += "<g class=\"team\" id=\"team-" + std::to_string(line.team) + "\">\n<title>" + name +
         "</title>\n";
  svg += "<polyline ";
  if (!look.line_class.empty()) {
    svg += "class=\"";
    svg += look.line_class;
    svg += "\" ";
  }
  // Each point's coordinates as written, for the line and its dot alike.
  std::vector<std::pair<std::string, std::string>> points;
  points.reserve(line.points.size());
  for (const ChartPoint& p : line.points) points.emplace_back(svg_number(p.x), svg_number(p.y));
  svg += "points=\"";
  bool first = true;
  for (const auto& [x, y] : points) {
    if (!first) svg += ' ';
    first = false;
    svg += x;
    svg += ',';
    svg += y;
  }
  svg += "\" fill=\"none\" stroke=\"";
  svg += line.colour;
  svg += "\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n";
  if (!look.dot_radius.empty()) {
    for (const auto& [x, y] : points) {
      svg += "<circle cx=\"";
      svg += x;
      svg += "\" cy=\"";
      svg += y;
      svg += "\" r=\"";
      svg += look.dot_radius;
      svg += "\" fill=\"";
      svg += line.colour;
      svg += "\"/>\n";
    }
  }
  // The leader runs from just right of the line's end to just left of the
  // name, at the height of its letters' middle.
  if (line.end) {
    svg_line(svg, line.end->x + 3, line.end->y, line.label.x - 3, line.label.y - 4, line.colour,
             look.leader_attributes);
  }
  svg_text(svg, line.label.x, line.label.y, line.name, look.name_attributes(line.colour));
  svg += "</g>\n";
}

}  // namespace football
