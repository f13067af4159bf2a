// The ratings by week: a panel per division, on one scale.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backtest/page_chart.h"
#include "backtest/page_html.h"
#include "backtest/page_sections.h"
#include "backtest/page_text.h"
#include "charts/label_placement.h"
#include "charts/scale.h"
#include "charts/svg.h"
#include "charts/team_lines.h"
#include "league/league.h"

namespace football::page {

namespace {

// The ratings by week: one small panel per group of team_groups (a division
// each), all on the same scale so that the panels compare.

Scale rating_scale(const Backtest& b) {
  double low = 0;
  double high = 0;
  bool first = true;
  for (const TeamTable& week : b.ratings) {
    for (int k = 1; k <= b.league->team_count(); ++k) {
      if (!std::isfinite(week[k])) continue;
      if (first || week[k] < low) low = week[k];
      if (first || week[k] > high) high = week[k];
      first = false;
    }
  }
  return nice_scale(low, high, 5, ScaleRounding::forgiving);
}

// Entry i of the ratings goes into week i + 1; with one entry more than the
// weeks, the last is the ratings after the last week.
std::string entry_label(const Backtest& b, std::size_t i) {
  if (i + 1 == b.ratings.size() && b.ratings.size() == b.weeks.size() + 1 && i > 0) return "end";
  return std::to_string(i + 1);
}

std::string name_attributes(std::string_view colour) {
  return "font-weight=\"600\" fill=\"" + std::string(colour) + "\"";
}

Chart division_chart(const Backtest& b, const TeamGroup& d, const Scale& scale) {
  // On the right, room for the longest name ("New York Giants").
  Chart c{std::string(d.title), 372, 262, {}};
  const Plot p{46, 36, 372 - 46 - 122, 262 - 36 - 44};
  std::string& s = c.body;
  const std::size_t n = b.ratings.size();

  svg_text(s, p.left, 22, d.title,
           "font-size=\"14\" font-weight=\"600\" fill=\"" + std::string(kInk) + "\"");
  horizontal_grid(s, p, scale);
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < n; ++i) entries.push_back(entry_label(b, i));
  point_labels(s, p, entries);
  svg_rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
  svg_text(s, p.left + p.width / 2, p.bottom() + 34, "week",
           "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  svg_upward_text(s, 13, p.top + p.height / 2, "rating", "fill=\"" + std::string(kMuted) + "\"");
  if (n == 0) {
    svg_text(s, p.left + p.width / 2, p.top + p.height / 2, "no ratings",
             "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
    return c;
  }

  // Each name beside the last drawable point of its team's line.
  std::vector<TeamLine> lines;
  std::vector<double> ends;
  for (std::size_t t = 0; t < d.teams.size(); ++t) {
    const int k = d.teams[t];
    TeamLine line;
    line.team = k;
    line.name = team_text(*b.league, k);
    line.colour = kTeamColours[t % std::size(kTeamColours)];
    for (std::size_t i = 0; i < n; ++i) {
      const float r = b.ratings[i][k];
      if (std::isfinite(r)) line.points.push_back({point_x(p, i, n), p.y_of(scale, r)});
    }
    if (!line.points.empty()) line.end = line.points.back();
    ends.push_back(line.end ? line.end->y : p.top + p.height / 2);
    lines.push_back(std::move(line));
  }
  const std::vector<double> labels = label_positions(ends, p.top + 4, p.bottom() + 4, kLabelGap);
  const TeamLineLook look{"", "2", "", name_attributes};
  for (std::size_t t = 0; t < lines.size(); ++t) {
    lines[t].label = {p.right() + 9, labels[t]};
    draw_team_line(s, lines[t], look);
  }
  return c;
}

}  // namespace

std::vector<Chart> division_charts(const Backtest& b) {
  const Scale scale = rating_scale(b);
  std::vector<Chart> charts;
  for (const TeamGroup& d : team_groups(*b.league)) charts.push_back(division_chart(b, d, scale));
  return charts;
}

void ratings_section(Html& h, const Backtest& b) {
  section_head(h, "ratings", "The ratings by week",
               "Each team's rating going into each week, and after the last (\u201cend\u201d), "
               "one panel a division, all on the same scale.");
  h.raw("<div class=\"panels\">\n");
  for (const Chart& c : division_charts(b)) figure(h, "class=\"division\"", c, "");
  h.raw("</div>\n</section>\n");
}

}  // namespace football::page
