// The grid of parameters: its heat map, its best points, the built-in parameters' ranks, and
// the tuning judged out of sample.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "backtest/page_chart.h"
#include "backtest/page_html.h"
#include "backtest/page_sections.h"
#include "backtest/page_text.h"
#include "charts/scale.h"
#include "charts/svg.h"
#include "text/xml_text.h"

namespace football::page {

namespace {

// The grid as a heat map: home advantage across, rate up, each cell the
// lowest error over the caps tried there.

// Viridis, from dark purple to yellow, at nine even stops.
constexpr unsigned char kViridis[][3] = {{68, 1, 84},    {72, 36, 117},  {65, 68, 135},
                                         {53, 95, 141},  {42, 120, 142}, {33, 145, 140},
                                         {34, 168, 132}, {122, 209, 81}, {253, 231, 37}};

// Maps t from 0 (dark purple) to 1 (yellow) by mixing the two stops on either side of it; a t that
// is not finite counts as 0. At t = 0.3, at is 2.4, so stops 2 and 3 are mixed with f = 0.4, which
// gives #3c4f89.
std::string viridis(double t) {
  t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
  const double at = t * (std::size(kViridis) - 1);
  // At t = 1, at is 8, the last stop. Holding i to 7 keeps i + 1 inside the table, and f = 1 then
  // gives the last stop itself.
  const std::size_t i = std::min(static_cast<std::size_t>(at), std::size(kViridis) - 2);
  const double f = at - static_cast<double>(i);
  char buffer[8];
  int rgb[3];
  for (int j = 0; j < 3; ++j) {
    rgb[j] =
        static_cast<int>(std::lround(kViridis[i][j] + f * (kViridis[i + 1][j] - kViridis[i][j])));
  }
  // The seven characters and the closing null fill the buffer exactly, since each channel stays
  // between 0 and 255.
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  return buffer;
}

// The decimals that show each of `values` as parameter_text does, so that
// a column or an axis of them has the same number of decimals throughout:
// 1 for steps of 0.5, 2 for steps of 0.01.
int decimals_for(const std::vector<float>& values) {
  int most = 0;
  for (float v : values) {
    const std::string t = parameter_text(v);
    const std::size_t dot = t.find('.');
    // Whole numbers and texts with an exponent are passed over. For "0.05" the size is 4 and the
    // dot is at 1, which gives 2 decimals.
    if (dot == std::string::npos || t.find('e') != std::string::npos) continue;
    most = std::max(most, static_cast<int>(t.size() - dot - 1));
  }
  // A value such as 0.333333 would otherwise widen its whole column to six decimals.
  return std::min(most, 4);
}

struct GridDecimals {
  int home = 0;
  int rate = 0;
  int cap = 0;
};

// Counts over all the grid's points rather than the rows shown, so the ranking tables and the
// rolling ones write a parameter alike.
GridDecimals grid_decimals(const Tuning& t) {
  std::vector<float> homes, rates, caps;
  for (const GridPoint& g : t.points) {
    homes.push_back(g.parameters.home_advantage);
    rates.push_back(g.parameters.adjustment_rate);
    caps.push_back(g.parameters.margin_limit);
  }
  return {decimals_for(homes), decimals_for(rates), decimals_for(caps)};
}

// Sorts first because unique drops only equal neighbours. lower_bound in heat_map and the search
// in cell_position both rely on the ascending order, and cell_position divides by the gap between
// neighbours, which must not be 0.
std::vector<float> distinct(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// Where `v` falls among the ascending `values`, counted in cells from the
// first one's centre; negative when outside them.
double cell_position(const std::vector<float>& values, double v) {
  constexpr double tolerance = 1e-4;
  if (values.empty()) return -1;
  // Tested apart from the loop, which has no pair to try when there is a single value.
  if (std::fabs(v - values.front()) <= tolerance) return 0;
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    // The tolerance lets a v that differs a little from the stored float still count as inside,
    // and the clamp keeps that slack from moving the position beyond the pair. Among 1, 1.5 and 2,
    // a v of 1.75 gives i = 1 and 0.25 / 0.5, so 1.5.
    if (v >= values[i] - tolerance && v <= values[i + 1] + tolerance) {
      const double span = values[i + 1] - values[i];
      return static_cast<double>(i) + std::clamp((v - values[i]) / span, 0.0, 1.0);
    }
  }
  return -1;
}

// The entries of order are indices into t.points. A place past the end, or an index that names no
// point, gives null, which callers take as nothing to show. The pointer looks into t.points, so it
// must not outlive that vector or a change to it.
const GridPoint* point_at(const Tuning& t, const std::vector<int>& order, std::size_t i) {
  if (i >= order.size() || order[i] < 0 || static_cast<std::size_t>(order[i]) >= t.points.size()) {
    return nullptr;
  }
  return &t.points[static_cast<std::size_t>(order[i])];
}

// The caps of the grid, as the caption gives them: "5 to 40".
std::string caps_text(const Tuning& t) {
  std::vector<float> caps;
  for (const GridPoint& g : t.points) caps.push_back(g.parameters.margin_limit);
  // Once sorted, the first and the last are the lowest and the highest cap.
  caps = distinct(std::move(caps));
  if (caps.empty()) return kDash;
  if (caps.size() == 1) return parameter_text(caps.front());
  return parameter_text(caps.front()) + " to " + parameter_text(caps.back());
}

// The wide white circle goes down first and the narrower dark one on top, leaving a white rim of 1
// on each side, so the ring stands out on dark and bright cells alike.
void ring(std::string& s, double x, double y) {
  s += "<circle cx=\"" + svg_number(x) + "\" cy=\"" + svg_number(y) +
       "\" r=\"7\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"4\"/>\n";
  s += "<circle cx=\"" + svg_number(x) + "\" cy=\"" + svg_number(y) +
       "\" r=\"7\" fill=\"none\" stroke=\"" + kInk + "\" stroke-width=\"2\"/>\n";
}

// The reverse of ring: a dark stroke of 4.5 beneath a white one of 2. Both diagonals of one colour
// are drawn before the next colour, or the second dark line would cut across the first white one.
void cross(std::string& s, double x, double y) {
  for (const auto& [stroke, width] : {std::pair{kInk, "4.5"}, std::pair{"#ffffff", "2"}}) {
    const std::string attributes =
        std::string("stroke-width=\"") + width + "\" stroke-linecap=\"round\"";
    svg_line(s, x - 5, y - 5, x + 5, y + 5, stroke, attributes);
    svg_line(s, x - 5, y + 5, x + 5, y - 5, stroke, attributes);
  }
}

// Works in passes: the distinct axis values, the best point of each cell, the range of those
// errors, then the cells, axes, colour bar and marks. SVG paints in document order, so the marks
// must come after the cells they lie on.
Chart heat_map(const Tuning& t) {
  Chart c{"Lowest mean absolute error by home advantage and rate", 640, 500, {}};
  const Plot p{66, 16, 640 - 66 - 122, 400};
  std::string& s = c.body;

  std::vector<float> homes;
  std::vector<float> rates;
  for (const GridPoint& g : t.points) {
    homes.push_back(g.parameters.home_advantage);
    rates.push_back(g.parameters.adjustment_rate);
  }
  homes = distinct(std::move(homes));
  rates = distinct(std::move(rates));
  const std::size_t nx = homes.size();
  const std::size_t ny = rates.size();
  // Returns before cw and ch divide by the number of columns and rows.
  if (nx == 0 || ny == 0) {
    svg_rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
    svg_text(s, p.left + p.width / 2, p.top + p.height / 2, "the grid holds no point",
             "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
    return c;
  }

  // The best cap of each cell, among the points whose season ran through.
  std::vector<const GridPoint*> best(nx * ny, nullptr);
  // Row j is the rate and column i the home advantage. lower_bound lands on the exact value
  // because homes and rates were gathered from these same points. Points whose season failed are
  // passed over, so a cell with no other point stays null and is drawn grey.
  for (const GridPoint& g : t.points) {
    if (!g.score.ok || !std::isfinite(g.score.mean_absolute_error)) continue;
    const auto i = static_cast<std::size_t>(
        std::lower_bound(homes.begin(), homes.end(), g.parameters.home_advantage) - homes.begin());
    const auto j = static_cast<std::size_t>(
        std::lower_bound(rates.begin(), rates.end(), g.parameters.adjustment_rate) - rates.begin());
    // A reference to the slot, so assigning to cell writes into best. The strict comparison keeps
    // the earlier point on a tie.
    const GridPoint*& cell = best[j * nx + i];
    if (cell == nullptr || g.score.mean_absolute_error < cell->score.mean_absolute_error) cell = &g;
  }
  double low = 0;
  double high = 0;
  bool any = false;
  for (const GridPoint* g : best) {
    if (g == nullptr) continue;
    const double e = g->score.mean_absolute_error;
    if (!any || e < low) low = e;
    if (!any || e > high) high = e;
    any = true;
  }
  // With all errors equal, or no cell filled, the range would be 0 and the divisions by it below
  // would fail. Setting high one above low gives a single shared error t = 1, the brightest
  // colour.
  if (!(high > low)) high = low + 1;
  // The lowest error brightest.
  auto colour = [&](double e) { return viridis((high - e) / (high - low)); };

  const double cw = p.width / static_cast<double>(nx);
  const double ch = p.height / static_cast<double>(ny);
  for (std::size_t j = 0; j < ny; ++j) {
    for (std::size_t i = 0; i < nx; ++i) {
      const GridPoint* g = best[j * nx + i];
      const double x = p.left + cw * static_cast<double>(i);
      // SVG's y grows downwards, so row 0, the lowest rate, sits on the bottom edge; j + 1 gives
      // the cell's upper edge, where its rect starts.
      const double y = p.bottom() - ch * static_cast<double>(j + 1);
      const std::string where =
          "home " + parameter_text(homes[i]) + ", rate " + parameter_text(rates[j]) + ": ";
      // Browsers show the title of a group as its tooltip, so each cell gives its figures on
      // hover.
      s += "<g class=\"cell\"><title>" +
           xml_escaped(g != nullptr
                           ? where + fixed(g->score.mean_absolute_error, 3) + " points (cap " +
                                 parameter_text(g->parameters.margin_limit) + ")"
                           : where + "no season ran through") +
           "</title>";
      s += "<rect x=\"" + svg_number(x) + "\" y=\"" + svg_number(y) + "\" width=\"" +
           svg_number(cw) + "\" height=\"" + svg_number(ch) + "\" fill=\"" +
           (g != nullptr ? colour(g->score.mean_absolute_error) : std::string("#cbd2d9")) +
           "\" stroke=\"#ffffff\" stroke-width=\"0.6\"/></g>\n";
    }
  }
  svg_rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");

  // Axis values, as many as fit.
  const std::size_t x_every = static_cast<std::size_t>(std::max(1.0, std::ceil(30.0 / cw)));
  // x_every keeps the labels at least 30 units apart: 20 values across a width of 452 make cw
  // 22.6, so every second one is labelled.
  for (std::size_t i = 0; i < nx; i += x_every) {
    const double x = p.left + cw * (static_cast<double>(i) + 0.5);
    svg_line(s, x, p.bottom(), x, p.bottom() + 4, kZeroLine);
    svg_text(s, x, p.bottom() + 17, fixed(homes[i], decimals_for(homes)),
             "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  }
  // Labels stacked on this axis need only 14 units each: 40 rates over a height of 400 make ch 10,
  // so every second one is labelled.
  const std::size_t y_every = static_cast<std::size_t>(std::max(1.0, std::ceil(14.0 / ch)));
  for (std::size_t j = 0; j < ny; j += y_every) {
    const double y = p.bottom() - ch * (static_cast<double>(j) + 0.5);
    svg_line(s, p.left - 4, y, p.left, y, kZeroLine);
    svg_text(s, p.left - 7, y + 4, fixed(rates[j], decimals_for(rates)),
             "text-anchor=\"end\" fill=\"" + std::string(kMuted) + "\"");
  }
  svg_text(s, p.left + p.width / 2, p.bottom() + 40, "home advantage (points)",
           "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  svg_upward_text(s, 14, p.top + p.height / 2, "adjustment rate",
                  "fill=\"" + std::string(kMuted) + "\"");

  // The colour bar, lowest error at the bottom.
  const double bar_x = p.right() + 22;
  constexpr int strips = 64;
  for (int k = 0; k < strips; ++k) {
    const double e0 = low + (high - low) * k / strips;
    const double y = p.bottom() - p.height * (k + 1) / strips;
    // Each strip takes the colour of the error at its middle, half a strip above e0. The extra 0.5
    // of height overlaps the strip below, so no thin gap shows between them.
    svg_rect(s, bar_x, y, 14, p.height / strips + 0.5, colour(e0 + (high - low) / (2 * strips)));
  }
  svg_rect(s, bar_x, p.top, 14, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
  const Scale bar = nice_scale(low, high, 5, ScaleRounding::forgiving);
  for (int k = 0; k <= bar.lines(); ++k) {
    const double v = bar.tick(k);
    // The scale's round ticks may lie beyond the errors found, where the bar has no colour. The
    // slack of a thousandth of a step keeps a tick that misses an end only by rounding.
    if (v < low - bar.step / 1000 || v > high + bar.step / 1000) continue;
    // Placed by low and high, as the strips are, and not by the ends of the scale, so each tick
    // meets the colour of its own error.
    const double y = p.bottom() - p.height * (v - low) / (high - low);
    svg_line(s, bar_x + 14, y, bar_x + 18, y, kMuted);
    svg_text(s, bar_x + 21, y + 4, tick_text(v, bar.step), "fill=\"" + std::string(kMuted) + "\"");
  }
  svg_upward_text(s, c.width - 12, p.top + p.height / 2, "lowest mean absolute error (points)",
                  "fill=\"" + std::string(kMuted) + "\"");

  // The marks, and their legend below the axis.
  auto mark_at = [&](const Parameters& q, void (*mark)(std::string&, double, double)) {
    // Positions count from the centre of the first cell, hence the 0.5 added when drawing. With
    // homes 1, 1.5 and 2, a value of 1.25 gives 0.5 and lands on the border of the first two
    // cells. Outside the grid on either axis, nothing is drawn and the caller is told so.
    const double i = cell_position(homes, q.home_advantage);
    const double j = cell_position(rates, q.adjustment_rate);
    if (i < 0 || j < 0) return false;
    mark(s, p.left + cw * (i + 0.5), p.bottom() - ch * (j + 0.5));
    return true;
  };
  const double legend_y = p.bottom() + 70;
  double x = p.left;
  // The ring goes on the map and again in the legend, and x moves on to make room for the next
  // item. With no ranked point both are left out, and the cross's entry starts at the left edge.
  if (const GridPoint* top = point_at(t, t.by_error, 0)) {
    mark_at(top->parameters, ring);
    ring(s, x + 6, legend_y);
    x = legend_item(s, x + 4, legend_y, "",
                    "lowest error (" + parameters_text(top->parameters) + ")");
  }
  // Marked after the ring, so the cross lies on top when both fall on the same spot. The legend is
  // written even when the map has no cross, and then says why.
  const bool builtin_shown = mark_at(kBuiltInParameters, cross);
  cross(s, x + 6, legend_y);
  legend_item(s, x + 4, legend_y, "",
              std::string("built-in") + (builtin_shown ? "" : ", outside the grid") + " (" +
                  parameters_text(kBuiltInParameters) + ")");
  return c;
}

// Writes at most five rows in the ranking that order gives, and stops at the first place without a
// point, so a small grid makes a shorter table. The rank shown is the place in order, which is why
// equal points still get different numbers.
void ranking_table(Html& h, const Tuning& t, const std::vector<int>& order,
                   std::string_view heading, std::string_view id) {
  h.raw("<div class=\"table-wrap\" id=\"" + std::string(id) + "\">");
  h.element("h3", heading);
  table_head(h, {"#", "Home", "Rate", "Cap", "Error", "Called", "Brier"});
  const GridDecimals decimals = grid_decimals(t);
  for (std::size_t i = 0; i < 5; ++i) {
    const GridPoint* g = point_at(t, order, i);
    if (g == nullptr) break;
    h.raw("<tr>");
    h.element("td", std::to_string(i + 1));
    h.element("td", fixed(g->parameters.home_advantage, decimals.home));
    h.element("td", fixed(g->parameters.adjustment_rate, decimals.rate));
    h.element("td", fixed(g->parameters.margin_limit, decimals.cap));
    h.element("td", fixed(g->score.mean_absolute_error, 3));
    h.element("td", std::to_string(g->score.called));
    h.element("td", fixed(g->score.brier, 4));
    h.raw("</tr>\n");
  }
  h.raw("</tbody>\n</table></div>\n");
}

// A row of the figures beside the rolling ones: its parameters, or a
// cell across their three columns that says where they are.
void season_figures_row(Html& h, std::string_view name, const Parameters* p,
                        std::string_view instead, const GridDecimals& decimals, int games,
                        int called, double error, double brier) {
  h.raw("<tr>");
  h.element("th", name, "scope=\"row\"");
  // Both forms fill three columns, by three cells or by one spanning them, so the figures stay
  // under their headings.
  if (p != nullptr) {
    h.element("td", fixed(p->home_advantage, decimals.home));
    h.element("td", fixed(p->adjustment_rate, decimals.rate));
    h.element("td", fixed(p->margin_limit, decimals.cap));
  } else {
    h.element("td", instead, "colspan=\"3\"");
  }
  // With no games the figures would be made from nothing, so dashes stand in for all three, the
  // count of winners called included.
  const bool any = games > 0;
  h.element("td", any ? fixed(error, 3) : std::string(kDash));
  h.element("td", any ? std::to_string(called) : std::string(kDash));
  h.element("td", any ? fixed(brier, 4) : std::string(kDash));
  h.raw("</tr>\n");
}

// The tuning as a user could have had it, beside the grid's best point,
// which was chosen on the very games it is judged on.
void rolling_part(Html& h, const Tuning& t) {
  // Both tables here use the decimals of the grid, so that their parameters line up with those of
  // the ranking tables.
  const RollingTuning& r = t.rolling;
  const Figures& season = r.predictions.season;
  const GridDecimals decimals = grid_decimals(t);
  h.raw("<div id=\"rolling\" class=\"rolling\">\n");
  h.element("h3", "Judged on games it had not seen");
  std::string intro =
      "The grid's best point was chosen on the same season it is judged on, which flatters it. "
      "Out of sample, each week was predicted with the point of lowest error on the weeks "
      "before it, its ratings rebuilt from week 1 (week 1 with the built-in parameters): what a "
      "user could have had in real time.";
  if (!r.ok) {
    // used holds the parameters of each week predicted, from week 1 on, so with 6 entries the text
    // says that from week 7 on no point ran through.
    intro += r.used.empty() ? " No week could be predicted so."
                            : " From week " + std::to_string(r.used.size() + 1) +
                                  " on no point ran through: the figures are of the weeks "
                                  "before it.";
  }
  h.element("p", intro, "class=\"intro\"");
  h.raw("<div class=\"row\">\n<div class=\"wide tables\">\n");
  h.raw("<div class=\"table-wrap\" id=\"rolling-figures\">");
  h.element("h3", "The season's figures");
  table_head(h, {"Parameters", "Home", "Rate", "Cap", "Error", "Called", "Brier"});
  if (const GridPoint* best = point_at(t, t.by_error, 0)) {
    // The 1 passed as games only tells season_figures_row that there are figures to show; it is
    // not a count and never reaches the page.
    season_figures_row(h, "In sample, the lowest error", &best->parameters, "", decimals, 1,
                       best->score.called, best->score.mean_absolute_error, best->score.brier);
  }
  // Here the real number of games is passed, so a run that predicted none shows dashes. There is
  // no one set of parameters to give, as they may change from week to week.
  season_figures_row(h, "Out of sample, week by week", nullptr, "each week's own", decimals,
                     season.games, season.called, season.mean_absolute_error, season.brier);
  season_figures_row(h, "Built-in", &kBuiltInParameters, "", decimals, 1, t.builtin.called,
                     t.builtin.mean_absolute_error, t.builtin.brier);
  h.raw("</tbody>\n</table></div>\n</div>\n<div class=\"narrow tables\">\n");
  h.raw("<div class=\"table-wrap\" id=\"rolling-weeks\">");
  h.element("h3", "The parameters each week used");
  table_head(h, {"Week", "Home", "Rate", "Cap", "Error", "Called", "Brier"});
  // Entry w of used and entry w of weeks are read as the same week. Stopping at the shorter of the
  // two keeps both lookups in range.
  for (std::size_t w = 0; w < r.used.size() && w < r.predictions.weeks.size(); ++w) {
    const Parameters& p = r.used[w];
    const Figures& f = r.predictions.weeks[w];
    h.raw("<tr>");
    h.element("th", std::to_string(f.week), "scope=\"row\"");
    h.element("td", fixed(p.home_advantage, decimals.home));
    h.element("td", fixed(p.adjustment_rate, decimals.rate));
    h.element("td", fixed(p.margin_limit, decimals.cap));
    h.element("td", fixed(f.mean_absolute_error, 2));
    h.element("td", std::to_string(f.called));
    h.element("td", fixed(f.brier, 3));
    h.raw("</tr>\n");
  }
  // Closes, from the inside out, the table's wrapper, the narrow column, the row and the rolling
  // part.
  h.raw("</tbody>\n</table></div>\n</div>\n</div>\n</div>\n");
}

}  // namespace

// Writes the heat map beside the two rankings and the built-in parameters' ranks, then the rolling
// part below them, all within one section. The joined strings passed as views last until each call
// returns, which is long enough since the text is copied into h.
void tuning_section(Html& h, const Tuning& t) {
  section_head(h, "tuning", "The grid of parameters",
               "The whole season backtested at each of the grid's " +
                   std::to_string(t.points.size()) +
                   " points of home advantage, adjustment rate and margin cap.");
  h.raw("<div class=\"row\">\n");
  figure(h, "id=\"heat-map\" class=\"wide\"", heat_map(t),
         "Colour: for each home advantage and adjustment rate, the lowest mean absolute error "
         "over the margin caps tried (" +
             caps_text(t) +
             "); the brighter, the lower. Ring: the point of lowest error. Cross: the built-in "
             "parameters, whose cell shows the best cap there, which need not be theirs.");
  h.raw("<div class=\"narrow tables\">\n");
  ranking_table(h, t, t.by_error, "Lowest mean absolute error", "best-by-error");
  ranking_table(h, t, t.by_called, "Most winners called", "best-by-called");
  const std::string total = std::to_string(t.points.size());
  h.raw("<div class=\"ranks\" id=\"builtin-ranks\">");
  h.element("h3", "The built-in parameters (" + parameters_text(kBuiltInParameters) + ")");
  // Built as one raw string because the ranks sit in nested strong elements, which element would
  // escape. Only the error goes through xml_escaped here; the other values are plain whole
  // numbers.
  h.raw("<p>Rank <strong id=\"builtin-rank-by-error\">" + std::to_string(t.builtin_rank_by_error) +
        "</strong> of " + total + " by error (" +
        xml_escaped(fixed(t.builtin.mean_absolute_error, 3)) +
        " points), rank <strong id=\"builtin-rank-by-called\">" +
        std::to_string(t.builtin_rank_by_called) + "</strong> of " + total +
        " by winners called (" + std::to_string(t.builtin.called) + ").</p>");
  // Closes the ranks, the narrow column and the row, so that rolling_part starts at the full width
  // of the section.
  h.raw("</div>\n</div>\n</div>\n");
  rolling_part(h, t);
  h.raw("</section>\n");
}

}  // namespace football::page
