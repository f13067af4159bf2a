#include "charts/team_lines.h"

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
  svg += "points=\"";
  bool first = true;
  for (const ChartPoint& p : line.points) {
    if (!first) svg += ' ';
    first = false;
    svg += svg_number(p.x) + "," + svg_number(p.y);
  }
  svg += "\" fill=\"none\" stroke=\"" + line.colour +
         "\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n";
  if (!look.dot_radius.empty()) {
    for (const ChartPoint& p : line.points) {
      svg += "<circle cx=\"" + svg_number(p.x) + "\" cy=\"" + svg_number(p.y) + "\" r=\"";
      svg += look.dot_radius;
      svg += "\" fill=\"" + line.colour + "\"/>\n";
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
