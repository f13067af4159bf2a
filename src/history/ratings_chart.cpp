#include "history/ratings_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charts/label_placement.h"
#include "charts/scale.h"
#include "charts/svg.h"
#include "charts/team_lines.h"
#include "text/xml_text.h"

namespace football {

namespace {

// Geometry of the drawing, in SVG user units (pixels at 100%).
constexpr float kMargin = 20;
constexpr float kTitleHeight = 62;
// Two panels across keep the names and numbers legible where a window of
// 800 pixels shrinks the drawing; at three across its text came down to 6
// pixels high.
constexpr int kPanelColumns = 2;
constexpr float kPanelWidth = 430;
constexpr float kPanelHeight = 300;  // the least: a panel of many teams is taller
constexpr float kPanelGap = 16;
// Inside a panel: room for the tick labels on the left, the names on the
// right, the panel's title above and the week numbers below.
constexpr float kPlotLeft = 52;
constexpr float kPlotRight = 122;
constexpr float kPlotTop = 30;
constexpr float kPlotBottom = 42;
constexpr float kLabelGap = 13;  // least distance between two names' baselines
constexpr float kFontSize = 11;
constexpr int kMaxDottedWeeks = 40;  // beyond that the dots would only blur the line

// The teams' colours in a panel, in order: the chart kit's five, then three
// more of the same palette (orange, sky blue) and a wine apart from its
// reddish purple.
constexpr const char* kPanelColours[] = {kTeamColours[0], kTeamColours[1], kTeamColours[2],
                                         kTeamColours[3], kTeamColours[4], "#E69F00",
                                         "#56B4E9",       "#882255"};
static_assert(std::size(kTeamColours) == 5);

// A rating the chart can place: not NaN, not infinite.
bool drawable(float rating) { return std::isfinite(rating); }

// What the chart shows from left to right: the ratings of every saved week,
// then the final ratings of a finished season, one step after its last week as
// they are the ratings after its games.
std::vector<const TeamTable*> chart_columns(const RatingsHistory& history) {
  std::vector<const TeamTable*> columns;
  for (const TeamTable& week : history.weeks) columns.push_back(&week);
  if (history.final_ratings) columns.push_back(&*history.final_ratings);
  return columns;
}

// The rating axis, the same in every panel: about six steps over the range
// of the ratings that can be drawn.
Scale rating_scale(const RatingsHistory& history, const League& league) {
  double low = 0;
  double high = 0;
  bool first = true;
  for (const TeamTable* column : chart_columns(history)) {
    const TeamTable& week = *column;
    for (int k = 1; k <= league.team_count(); ++k) {
      if (!drawable(week[k])) continue;
      if (first || week[k] < low) low = week[k];
      if (first || week[k] > high) high = week[k];
      first = false;
    }
  }
  return nice_scale(low, high, 6, ScaleRounding::exact);
}

struct Panel {
  float x;  // top left corner of the panel
  float y;
  float height;
  float plot_width() const { return kPanelWidth - kPlotLeft - kPlotRight; }
  float plot_height() const { return height - kPlotTop - kPlotBottom; }
  float left() const { return x + kPlotLeft; }
  float right() const { return left() + plot_width(); }
  float top() const { return y + kPlotTop; }
  float bottom() const { return top() + plot_height(); }
};

// Where column c (from 1) of `columns` is across the plot.
double column_x(const Panel& p, int column, int columns) {
  if (columns <= 1) return p.left() + p.plot_width() / 2;
  return p.left() +
         p.plot_width() * static_cast<float>(column - 1) / static_cast<float>(columns - 1);
}

double rating_y(const Panel& p, const Scale& scale, double rating) {
  return p.bottom() - p.plot_height() * (rating - scale.low) / (scale.high - scale.low);
}

// `weeks` numbered columns, and a last one "Final" when `with_final`; the
// axis is named "rating" in the panels of the leftmost column only.
void draw_axes(std::string& svg, const Panel& p, const Scale& scale, int weeks, bool with_final,
               bool first_column) {
  const int columns = weeks + (with_final ? 1 : 0);
  svg += "<g class=\"axes\">\n";
  for (int i = 0; i <= scale.lines(); ++i) {
    const double value = scale.tick(i);
    const double y = rating_y(p, scale, value);
    svg_line(svg, p.left(), y, p.right(), y, value == 0 ? "#999999" : "#dddddd",
             "stroke-width=\"1\"");
    svg_text(svg, p.left() - 6, y + 4, any_range_tick_text(value, scale.step),
             "text-anchor=\"end\" fill=\"#555555\"");
  }
  // Week numbers, every week while they fit, else every few weeks: at most
  // 16, and never closer than the widest of them needs (about 6 units a
  // digit at size 10, and a gap).
  const float label_width = 6 * static_cast<float>(std::to_string(weeks).size()) + 4;
  const int every =
      std::max({1, (weeks + 15) / 16,
                static_cast<int>(
                    std::ceil(label_width * static_cast<float>(columns - 1) / p.plot_width()))});
  const auto tick = [&](double x, std::string_view anchor, double text_x, std::string_view text) {
    svg_line(svg, x, p.bottom(), x, p.bottom() + 4, "#555555");
    svg_text(svg, text_x, p.bottom() + 16, text,
             "text-anchor=\"" + std::string(anchor) + "\" font-size=\"10\" fill=\"#555555\"");
  };
  for (int w = 1; w <= weeks; w += every) {
    const double x = column_x(p, w, columns);
    tick(x, "middle", x, std::to_string(w));
  }
  // "Final" is wider than the step from the last week to it: it starts just
  // left of its tick and runs on under the names, clear of the week before.
  if (with_final) {
    const double x = column_x(p, columns, columns);
    tick(x, "start", x - 3, "Final");
  }
  svg_rect(svg, p.left(), p.top(), p.plot_width(), p.plot_height(), "none", "stroke=\"#888888\"");
  svg_text(svg, p.left() + p.plot_width() / 2, p.bottom() + 34, "week",
           "text-anchor=\"middle\" fill=\"#555555\"");
  if (first_column) {
    svg_upward_text(svg, p.x + 12, p.top() + p.plot_height() / 2, "rating", "fill=\"#555555\"");
  }
  svg += "</g>\n";
}

std::string name_attributes(std::string_view colour) {
  return "fill=\"" + std::string(colour) + "\" font-weight=\"bold\"";
}

void draw_panel(std::string& svg, const RatingsHistory& history, const League& league,
                const Scale& scale, const Panel& p, const TeamGroup& panel, bool first_column) {
  const int weeks = static_cast<int>(history.weeks.size());
  const std::vector<const TeamTable*> columns = chart_columns(history);
  const int count = static_cast<int>(columns.size());
  svg += "<g class=\"panel\">\n";
  svg += "<text class=\"panel-title\" x=\"" + svg_number(p.left()) + "\" y=\"" +
         svg_number(p.y + 18) + "\" font-size=\"13\" font-weight=\"bold\" fill=\"#222222\">" +
         xml_escaped(panel.title) + "</text>\n";
  draw_axes(svg, p, scale, weeks, history.final_ratings.has_value(), first_column);
  if (count == 0) {
    svg_text(svg, p.left() + p.plot_width() / 2, p.top() + p.plot_height() / 2 - 12,
             "no saved week", "text-anchor=\"middle\" fill=\"#555555\"");
    svg += "</g>\n";
    return;
  }
  // Each name goes beside the last point drawn of its team's line; a team
  // with none has its name at mid-height and no leader. A rating that
  // cannot be drawn is left out; the line joins the weeks on either side
  // of it.
  std::vector<TeamLine> lines;
  std::vector<float> ends;
  for (std::size_t t = 0; t < panel.teams.size(); ++t) {
    const int k = panel.teams[t];
    TeamLine line;
    line.team = k;
    line.name = league.team(k).name;
    line.colour = kPanelColours[t % std::size(kPanelColours)];
    for (int c = 1; c <= count; ++c) {
      const float rating = (*columns[c - 1])[k];
      if (drawable(rating))
        line.points.push_back({column_x(p, c, count), rating_y(p, scale, rating)});
    }
    // The names are placed in float, as the panel's geometry is reckoned.
    ends.push_back(line.points.empty() ? p.top() + p.plot_height() / 2
                                       : static_cast<float>(line.points.back().y));
    if (!line.points.empty()) line.end = ChartPoint{line.points.back().x, ends.back()};
    lines.push_back(std::move(line));
  }
  const std::vector<float> labels = label_positions(ends, p.top() + 4, p.bottom() + 4, kLabelGap);
  const TeamLineLook look{"rating-line", count <= kMaxDottedWeeks ? "2.5" : "",
                          "stroke-width=\"1\"", name_attributes};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].label = {p.right() + 12, labels[i]};
    draw_team_line(svg, lines[i], look);
  }
  svg += "</g>\n";
}

// The subtitle names the ratings file by the path it was read from, which
// can be of any length, and a text past the drawing's right edge is cut off
// where the chart is shown on its own. A subtitle that might not fit, at a
// width per letter above that of the fonts asked for, gets the drawing's
// width as its length, so that the browser closes its letters up instead;
// a shorter one is left to its font.
std::string fitted_length(std::string_view text, float room) {
  constexpr float kLetterWidth = 0.66f * 13;  // the subtitle's font size
  std::size_t letters = 0;
  for (const char c : text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  if (static_cast<float>(letters) * kLetterWidth <= room) return "";
  return " textLength=\"" + svg_number(room) + "\" lengthAdjust=\"spacingAndGlyphs\"";
}

}  // namespace

std::size_t undrawable_ratings(const RatingsHistory& history, const League& league) {
  std::size_t count = 0;
  for (const TeamTable* week : chart_columns(history)) {
    for (int k = 1; k <= league.team_count(); ++k) count += drawable((*week)[k]) ? 0 : 1;
  }
  return count;
}

std::string undrawable_text(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " rating is" : " ratings are") +
         " not a finite number and not drawn";
}

std::string ratings_chart(const RatingsHistory& history, const League& league,
                          std::string_view title, std::string_view subtitle) {
  const std::vector<TeamGroup> panels = team_groups(league);
  const int panel_count = static_cast<int>(panels.size());
  const int columns = std::clamp(panel_count, 1, kPanelColumns);
  const int rows = (panel_count + columns - 1) / columns;
  // Every panel as tall as the one of most teams needs for its names.
  std::size_t most_teams = 0;
  for (const TeamGroup& panel : panels) most_teams = std::max(most_teams, panel.teams.size());
  const float panel_height =
      std::max(kPanelHeight, kPlotTop + kPlotBottom + kLabelGap * static_cast<float>(most_teams));
  const float width = 2 * kMargin + static_cast<float>(columns) * kPanelWidth +
                      static_cast<float>(columns - 1) * kPanelGap;
  const float height = kMargin + kTitleHeight + static_cast<float>(rows) * panel_height +
                       static_cast<float>(rows - 1) * kPanelGap + kMargin;
  const Scale scale = rating_scale(history, league);
  std::string full_subtitle(subtitle);
  if (const std::size_t left_out = undrawable_ratings(history, league); left_out > 0) {
    full_subtitle += "; " + undrawable_text(left_out);
  }

  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // No width or height of its own: the drawing takes the width of what it
  // is shown in (a browser window, a page it is put into), its height
  // following from the viewBox, so that a window narrower than the drawing
  // shrinks it instead of cutting its right-hand panels off. Where a page
  // gives it a box of other proportions it is drawn whole, at the top.
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " +
         svg_number(width) + " " + svg_number(height) +
         "\" preserveAspectRatio=\"xMidYMin meet\" style=\"width:100%;height:auto\""
         " font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\" font-size=\"" +
         svg_number(kFontSize) + "\">\n";
  svg += "<title>" + xml_escaped(title) + "</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg += "<text x=\"" + svg_number(kMargin) + "\" y=\"" + svg_number(kMargin + 20) +
         "\" font-size=\"20\" font-weight=\"bold\" fill=\"#222222\">" + xml_escaped(title) +
         "</text>\n";
  svg += "<text x=\"" + svg_number(kMargin) + "\" y=\"" + svg_number(kMargin + 42) +
         "\" font-size=\"13\" fill=\"#555555\"" +
         fitted_length(full_subtitle, width - 2 * kMargin) + ">" + xml_escaped(full_subtitle) +
         "</text>\n";
  for (int b = 0; b < panel_count; ++b) {
    const int column = b / rows;
    const int row = b % rows;
    const Panel panel{kMargin + static_cast<float>(column) * (kPanelWidth + kPanelGap),
                      kMargin + kTitleHeight + static_cast<float>(row) * (panel_height + kPanelGap),
                      panel_height};
    draw_panel(svg, history, league, scale, panel, panels[static_cast<std::size_t>(b)],
               column == 0);
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace football
